#pragma once
// KVFormatAssistantOptionsDialog: the format assistant's options, held for one run.

#include "Common/UI/KVModalDialog.h"
#include "script/FormatAssistant/KVFormatAssistantOptionsDialogImp.h"

// Holder of the platform options dialog made by the format assistant factory.
class KVFormatAssistantOptionsDialog : public KVModalDialog<KVFormatAssistantOptionsDialogImp> {
public:
    // Throws KVException when no factory is installed or it makes no dialog.
    KVFormatAssistantOptionsDialog();

    // Shows "Print Run Format Assistant" and "Print Run Format Assistant Ask" in the check boxes
    // and runs the dialog; OK stores both boxes back, Cancel leaves the settings as they were.
    // True for OK.
    bool Run();
};
