#include "app/platform/Dialogs/KMDocumentSettingsDialogs.h"

#include "app/platform/Dialogs/KMAdjustPageDialog.h"
#include "app/platform/Dialogs/KMPageLayoutWindow.h"
#include "app/platform/Dialogs/KMParagraphNumbersDialog.h"
#include "app/platform/Dialogs/KMWatermarkDialog.h"
#include "app/platform/Documents/KMDocumentDialogs.h"
#include "script/Document/KVLockedPageActions.h"

namespace KMDocumentSettingsDialogs {

void Install() {
    KMDocumentDialogs::SetOpener(KMDocumentDialogs::kPageLayout, &KMPageLayoutWindow::DoPageLayoutSheet);
    KMDocumentDialogs::SetOpener(KMDocumentDialogs::kSceneNumbers, &KMParagraphNumbersDialog::Run);
    KMWatermarkDialogFactory::Install();
    KVLockedPageActions::SetPageChooser(&KMAdjustPageDialog::Choose);
}

}  // namespace KMDocumentSettingsDialogs
