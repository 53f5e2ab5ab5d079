#pragma once
// KVAskBeforeAutosaveDialog: the question asked before an automatic save, held for one run.

#include <string>

#include "Common/Document/KVAskBeforeAutosaveDlgImp.h"
#include "Common/UI/KVModalDialog.h"

// Holder of the platform question dialog made by the auto-save dialog factory. Run it with
// GetImp()->DoModal(), then read the two check-box choices.
class KVAskBeforeAutosaveDialog : public KVModalDialog<KVAskBeforeAutosaveDlgImp> {
public:
    // Throws KVException when no dialog factory is installed or it makes no dialog.
    KVAskBeforeAutosaveDialog(const std::string& message, const std::string& title,
                              const std::string& saveButtonTitle);

    bool GetDontAskAgain() const { return GetImp()->GetDontAskAgain(); }
    bool GetTurnAutoSaveOff() const { return GetImp()->GetTurnAutoSaveOff(); }
};
