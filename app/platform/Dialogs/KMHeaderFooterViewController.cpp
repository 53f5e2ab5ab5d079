/*
 * Hosts one text view and routes commands between that text and the window around it. Validation
 * runs down an ordered chain: ruler and zoom ids are settled here, edit commands go to the view's
 * edit, and the rest is handed to the window. Running a command is narrower, since PerformCommand
 * acts on edit commands alone.
 */
#include "app/platform/Dialogs/KMHeaderFooterViewController.h"

#include <QVBoxLayout>

#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "app/platform/Views/KMFolioTextEditView.h"
#include "app/platform/Views/KMQtFolioTextEdit.h"
#include "app/platform/Views/KMTextCommandIDs.h"

namespace {

bool IsEditCommand(std::int32_t id) {
    return id == KMTextCommandIDs::kCut || id == KMTextCommandIDs::kCopy || id == KMTextCommandIDs::kPaste ||
           id == KMTextCommandIDs::kClear || id == KMTextCommandIDs::kSelectAll;
}

// Without a preferences factory nothing is read and the answer stays false, which gives the title
// "Show Ruler".
bool IsRulerShown() {
    bool shown = false;
    if (KVPreferencesFactory::TryGetInstance())
        KVPreferences().GetBool(KVPreferenceNames::kRulerShown, shown);
    return shown;
}

}  // namespace

KMHeaderFooterViewController::KMHeaderFooterViewController(std::shared_ptr<KVFolioText> text,
                                                           KMCommandValidator& window, QWidget* parent)
    : QWidget(parent), mWindow(window), mView(new KMFolioTextEditView(this, std::move(text))) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mView);
}

void KMHeaderFooterViewController::UpdateCommand(KVCommandUIObject& command) {
    const std::int32_t id = command.GetTag();
    if (id == kShowHideRulerCommand) {
        command.SetTitle(IsRulerShown() ? "Hide Ruler" : "Show Ruler");
        command.SetEnabled(false);
        command.SetState(KVCommandUIObjectImp::kStateOff);
    } else if (id >= kFirstZoomCommand && id <= kLastZoomCommand) {
        command.SetEnabled(false);
    } else if (IsEditCommand(id)) {
        mView->GetEdit().UpdateCommand(command);
    } else {
        // Undo and Redo arrive here because IsEditCommand leaves them out; listing them there
        // would bypass the window's history.
        mWindow.UpdateCommand(command);
    }
}

bool KMHeaderFooterViewController::PerformCommand(std::int32_t commandID) {
    if (!IsEditCommand(commandID)) return false;
    KMQtFolioTextEdit& edit = mView->GetEdit();
    // The surface is attached before the command runs, and the refresh comes last so that it shows
    // the result.
    edit.AttachPaintSurface();
    edit.DoCommand(commandID);
    edit.Refresh();
    return true;
}
