#pragma once
// KMHeaderFooterViewController: one text tab of the header and footer window and the commands it
// answers while its text has the keyboard.

#include <QWidget>

#include <cstdint>
#include <memory>

#include "app/platform/Commands/KMCommandValidator.h"

class KMFolioTextEditView;
class KVFolioText;

// Holds the view of the header's or the footer's text. Its validation: the ruler item is named
// after the windows' ruler ("Hide Ruler" while the ruler preference shows it, else "Show Ruler")
// but disabled and unchecked, since this text has no ruler; the zoom commands 13119 to 13129 are
// disabled; Undo and Redo go to the window (its own history), the edit commands (Cut, Copy,
// Paste, Clear, Select All) to the text's edit, and any other command to the window, which blocks
// the document's commands while it is up. Main thread only.
class KMHeaderFooterViewController : public QWidget, public KMCommandValidator {
public:
    static constexpr std::int32_t kShowHideRulerCommand = 1300;
    static constexpr std::int32_t kFirstZoomCommand = 13119;
    static constexpr std::int32_t kLastZoomCommand = 13129;

    // The window answers what this does not (not owned; it outlives the tab).
    KMHeaderFooterViewController(std::shared_ptr<KVFolioText> text, KMCommandValidator& window,
                                 QWidget* parent = nullptr);

    KMFolioTextEditView& GetView() const { return *mView; }

    void UpdateCommand(KVCommandUIObject& command) override;
    // Runs an edit command on the text; false for any other.
    bool PerformCommand(std::int32_t commandID);

private:
    KMCommandValidator& mWindow;
    KMFolioTextEditView* mView;
};
