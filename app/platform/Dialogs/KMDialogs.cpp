/*
 * Connects the program's menu commands and shared hooks to the dialogs that serve them. Install
 * opens no window: it hands over functions, and each dialog is built when its function is called.
 * It has to run before the commands that depend on these hooks.
 */
#include "app/platform/Dialogs/KMDialogs.h"

#include <memory>

#include "app/platform/Colors/KMColorPanel.h"
#include "app/platform/Dialogs/KMCombineScriptsDialog.h"
#include "app/platform/Dialogs/KMElementsDialog.h"
#include "app/platform/Dialogs/KMFontDialog.h"
#include "app/platform/Dialogs/KMHeaderSheet.h"
#include "app/platform/Dialogs/KMPrintPreviewDialog.h"
#include "app/platform/Dialogs/KMReformatDialog.h"
#include "app/platform/Documents/KMDocumentDialogs.h"
#include "app/platform/Views/KMScriptPaneDialogs.h"
#include "dialogs/Font/KVFontDialogDataSource.h"
#include "script/Script/KVScript.h"

namespace KMDialogs {

void Install() {
    KMFontDialog::Install();
    KMColorPanel::AttachNamedColors();
    // The mores and continueds window's Font...: the font dialog over the markers' row alone.
    KMMoreContinuedWindow::SetFontChooser([](KVScript& script, KVFontDesc& font, QWidget* parent) {
        // The data source holds a pointer to the caller's font, so it must not be kept beyond this
        // call. The source and the dialog are both local, and the dialog's answer goes back to the
        // window that asked.
        auto source = std::make_shared<KVFontDialogDataSource>(
            script.GetOwner(), KVFontDialogIDs::kMoresAndContinueds, &font, nullptr, nullptr);
        KMFontDialog dialog(source, parent);
        return dialog.DoFontDialog();
    });
    // Each key is paired with a static function, so no dialog object has to exist beforehand.
    KMDocumentDialogs::SetOpener(KMDocumentDialogs::kReformat, &KMReformatDialog::DoReformatDialog);
    KMDocumentDialogs::SetOpener(KMDocumentDialogs::kElements, &KMElementsDialog::DoElementsDialog);
    KMDocumentDialogs::SetOpener(KMDocumentDialogs::kHeaderAndFooter, &KMHeaderSheet::DoHeaderDialog);
    KMDocumentDialogs::SetOpener(KMDocumentDialogs::kPrintPreview, &KMPrintPreviewDialog::DoPrintPreview);
    KMDocumentDialogs::SetOpener(KMDocumentDialogs::kCombineScripts,
                                 &KMCombineScriptsDialog::DoCombineScripts);
}

}  // namespace KMDialogs
