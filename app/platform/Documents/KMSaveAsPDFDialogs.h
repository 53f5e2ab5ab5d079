#pragma once
// KMSaveScriptAsPDFDialog and KMSaveTextAsPDFDialog: the Linux save panels of Save As PDF.

#include <QCheckBox>
#include <QPointer>

#include <memory>
#include <string>

#include "platform/UI/KMSaveAsDialogBase.h"
#include "script/Print/KVSPToPDFExportObject.h"

// The panel offers PDF only (the format's description, extension "pdf"); the chosen file gets
// the extension. When the user confirms, the document is written there through the PDF export of
// its kind. Made per command by KMSaveAsPDFDialogImpFactory; main thread only.
class KMSavePDFDialog : public KMSaveAsDialogBase {
public:
    // An empty title and default name: no title and the document's window title.
    KMSavePDFDialog(KVDocument& document, const std::string& title, const std::string& defaultFileName,
                    QWidget* parent = nullptr);

protected:
    void PrepareAccessoryView(KMSavePanel& panel) override;
    // The PDF format's description.
    std::string GetSelectedFormatName() override;
};

// Adds the "Include title page" check box, set from the preference "Include title page in PDF"
// (default true); confirming stores its state there and exports with or without the title page.
class KMSaveScriptAsPDFDialog : public KMSavePDFDialog {
public:
    static constexpr const char* kIncludeTitlePagePreference =
        KVSPToPDFExportObject::kIncludeTitlePagePreference;
    static constexpr const char* kIncludeTitlePageTitle = "Include title page";

    using KMSavePDFDialog::KMSavePDFDialog;

    // The preference, true when not stored or when no preferences are available.
    static bool GetIncludeTitlePage();
    static void SetIncludeTitlePage(bool include);

    // The check box of the panel being run; null outside a run.
    QCheckBox* GetIncludeTitlePageBox() const { return mIncludeTitlePage.data(); }

protected:
    void PrepareAccessoryView(KMSavePanel& panel) override;
    std::string GetSelectedFormatName() override;
    bool SaveWithFormat(const KVFileSpec& file, const std::string& formatName, bool flag) override;
    // The screenplay export the choice makes.
    virtual std::unique_ptr<KVSPToPDFExportObject> MakeExport(bool includeTitlePage) const;

private:
    QPointer<QCheckBox> mIncludeTitlePage;  // owned by the panel
    // Read from the box once the user confirmed.
    bool mChosenIncludeTitlePage = true;
};

// Exports the rich text without further choices.
class KMSaveTextAsPDFDialog : public KMSavePDFDialog {
public:
    using KMSavePDFDialog::KMSavePDFDialog;

protected:
    bool SaveWithFormat(const KVFileSpec& file, const std::string& formatName, bool flag) override;
};
