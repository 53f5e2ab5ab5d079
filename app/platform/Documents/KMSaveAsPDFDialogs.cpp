/*
 * Carries a Save As PDF from the panel to the written file, on top of KMSaveAsDialogBase. The
 * constructor hands the base a request that offers PDF alone, and PrepareAccessoryView then sets
 * up the panel, adding a check box for scripts. GetSelectedFormatName copies the state of that box
 * into a member, and SaveWithFormat works from the member, so the two must run in that order.
 * Scripts and rich text differ in the export object they create and both finish in SaveThrough.
 */
#include "app/platform/Documents/KMSaveAsPDFDialogs.h"

#include <QCheckBox>
#include <QGridLayout>

#include <memory>

#include "Common/Document/KVSaveAsFormat.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "FolioText/Print/KVTextToPDFExportObject.h"
#include "platform/UI/KMSavePanel.h"
#include "script/Print/KVSPToPDFExportObject.h"

namespace {

KVDocumentSaveAsDialog::Request PDFRequest(KVDocument& document, const std::string& title,
                                           const std::string& defaultFileName) {
    KVDocumentSaveAsDialog::Request request;
    // Only the address is stored, so the document has to outlive the request.
    request.document = &document;
    // Temporary export objects supply the description and the extension. The rich text dialog
    // shows these too, although it writes through KVTextToPDFExportObject.
    request.descriptions = {KVSPToPDFExportObject(true).GetDescription()};
    request.extensions = {KVSPToPDFExportObject(true).GetExtension()};
    request.title = title;
    request.defaultName = defaultFileName;
    return request;
}

// Writes the document through the format; false, writing nothing, for a format without an
// extension or a description. The format's failures are thrown on.
bool SaveThrough(KVSaveAsFormat format, KVDocument* document, const KVFileSpec& file, bool flag) {
    // A null document is refused here as well, because the next line dereferences it.
    if (!document || format.GetExtension().empty() || format.GetDescription().empty()) return false;
    format.Save(*document, file, flag);
    return true;
}

}  // namespace

// ---- KMSavePDFDialog ------------------------------------------------------------------------------

KMSavePDFDialog::KMSavePDFDialog(KVDocument& document, const std::string& title,
                                 const std::string& defaultFileName, QWidget* parent)
    : KMSaveAsDialogBase(PDFRequest(document, title, defaultFileName), parent) {}

void KMSavePDFDialog::PrepareAccessoryView(KMSavePanel& panel) {
    // Calling front() on an empty list is undefined, hence the test; without an extension the
    // panel keeps the file type it has.
    if (!GetExtensions().empty()) panel.SetRequiredFileType(GetExtensions().front());
}

std::string KMSavePDFDialog::GetSelectedFormatName() {
    return GetDescriptions().empty() ? std::string() : GetDescriptions().front();
}

// ---- KMSaveScriptAsPDFDialog ------------------------------------------------------------------------

bool KMSaveScriptAsPDFDialog::GetIncludeTitlePage() {
    return KVSPToPDFExportObject::IncludesTitlePageByPreference();
}

void KMSaveScriptAsPDFDialog::SetIncludeTitlePage(bool include) {
    // Without a preferences factory the choice is not stored. The current export still follows it,
    // because SaveWithFormat passes the member on instead of reading the preference back.
    if (KVPreferencesFactory::TryGetInstance()) KVPreferences().SetBool(kIncludeTitlePagePreference, include);
}

void KMSaveScriptAsPDFDialog::PrepareAccessoryView(KMSavePanel& panel) {
    KMSavePDFDialog::PrepareAccessoryView(panel);
    // The panel is the parent and deletes the box with itself; the QPointer then becomes null
    // without further work here.
    mIncludeTitlePage = new QCheckBox(QString::fromUtf8(kIncludeTitlePageTitle), &panel);
    mIncludeTitlePage->setObjectName(QStringLiteral("includeTitlePage"));
    mIncludeTitlePage->setChecked(GetIncludeTitlePage());
    // The panel's own widgets fill a grid; the box takes a row of its own below them.
    if (auto* grid = qobject_cast<QGridLayout*>(panel.layout()))
        grid->addWidget(mIncludeTitlePage, grid->rowCount(), 0, 1, grid->columnCount());
    else if (panel.layout())
        panel.layout()->addWidget(mIncludeTitlePage);
}

std::string KMSaveScriptAsPDFDialog::GetSelectedFormatName() {
    // The state is copied while the box exists, so that SaveWithFormat does not depend on the
    // panel still being there. Without a box the stored preference decides.
    mChosenIncludeTitlePage = mIncludeTitlePage ? mIncludeTitlePage->isChecked() : GetIncludeTitlePage();
    return KMSavePDFDialog::GetSelectedFormatName();
}

bool KMSaveScriptAsPDFDialog::SaveWithFormat(const KVFileSpec& file, const std::string&, bool flag) {
    // Stored before the export starts, so the choice is remembered even when the export throws or
    // is refused. The format name goes unused because the panel offers a single format.
    SetIncludeTitlePage(mChosenIncludeTitlePage);
    return SaveThrough(KVSaveAsFormat(MakeExport(mChosenIncludeTitlePage)), GetDocument(), file, flag);
}

std::unique_ptr<KVSPToPDFExportObject> KMSaveScriptAsPDFDialog::MakeExport(bool includeTitlePage) const {
    return std::make_unique<KVSPToPDFExportObject>(includeTitlePage);
}

// ---- KMSaveTextAsPDFDialog ----------------------------------------------------------------------------

bool KMSaveTextAsPDFDialog::SaveWithFormat(const KVFileSpec& file, const std::string&, bool flag) {
    // Nothing has to be read from the panel first, so unlike the script dialog this does not rely
    // on an earlier GetSelectedFormatName call.
    return SaveThrough(KVSaveAsFormat(std::make_unique<KVTextToPDFExportObject>()), GetDocument(), file,
                       flag);
}
