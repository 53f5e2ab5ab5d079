/*
 * Registers the page layout, scene number, watermark and title page header windows, and the two
 * locked-page choosers, with the code that calls for them. No window opens here; each is made when
 * its registered function runs.
 */
#include "app/platform/Dialogs/KMDocumentSettingsDialogs.h"

#include "app/platform/Dialogs/KMAdjustPageDialog.h"
#include "app/platform/Dialogs/KMHeaderSheet.h"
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
    // The title page window's Header and Footer...: the sheet over the title page's own text.
    KMDocumentDialogs::SetHeaderAndFooterOfText(
        [](KVFolioDocument& document, KVMultiPageText& text, QWidget* window) {
            // The sheet edits the text passed in, with the document given beside it, and Origin
            // tells it that the call came from the title page.
            KMHeaderSheet sheet(text, &document, window, KMHeaderSheet::Origin::kTitlePage);
            sheet.exec();
        });
    // Both choosers take the same labels and answer the same type, so swapping these two would
    // still compile but ask the wrong question.
    KVLockedPageActions::SetPageChooser(&KMAdjustPageDialog::Choose);
    KVLockedPageActions::SetRelockChooser(&KMRelockPageDialog::Choose);
}

}  // namespace KMDocumentSettingsDialogs
