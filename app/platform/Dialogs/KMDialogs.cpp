#include "app/platform/Dialogs/KMDialogs.h"

#include "app/platform/Dialogs/KMElementsDialog.h"
#include "app/platform/Dialogs/KMFontDialog.h"
#include "app/platform/Dialogs/KMHeaderSheet.h"
#include "app/platform/Dialogs/KMReformatDialog.h"
#include "app/platform/Documents/KMDocumentDialogs.h"

namespace KMDialogs {

void Install() {
    KMFontDialog::Install();
    KMDocumentDialogs::SetOpener(KMDocumentDialogs::kReformat, &KMReformatDialog::DoReformatDialog);
    KMDocumentDialogs::SetOpener(KMDocumentDialogs::kElements, &KMElementsDialog::DoElementsDialog);
    KMDocumentDialogs::SetOpener(KMDocumentDialogs::kHeaderAndFooter, &KMHeaderSheet::DoHeaderDialog);
}

}  // namespace KMDialogs
