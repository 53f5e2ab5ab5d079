#pragma once
// KMSPPrintDialog: the print dialog of a screenplay document.

#include <memory>
#include <string>

#include "FolioText/Print/KVScreenplayPrintOptions.h"
#include "platform/UI/KMGenericPrintDialog.h"

class KVSPDocument;

// The generic print dialog with the screenplay options tab: it names the job after the document's
// file name without its extension, offers the script's characters and the revision sets from the
// last full revision on (the later of that set and the active one selected), starts from the last
// confirmed options and,
// when the user confirms, stores the options and the page range. A scene range that names no
// scene prints nothing: the user is told so and the dialog answers false.
class KMSPPrintDialog : public KMGenericPrintDialog {
public:
    // Over the document (not owned; it outlives the dialog).
    explicit KMSPPrintDialog(KVSPDocument& document, QWidget* parent = nullptr);
    ~KMSPPrintDialog() override;

    // The print document type of screenplays' print jobs.
    static constexpr const char* kScreenplayPrintDocumentType = "com.korvel.print.documenttype.screenplay";

    // Makes the common dialog factory give screenplay documents this dialog.
    static void Install();
    // The document's name as the print job is named: the file name cut before its last ".".
    static std::string JobNameOf(const std::string& fileName);

    const char* GetPrintDocumentType() const override { return kScreenplayPrintDocumentType; }

    // The options while the dialog runs; null before.
    KVScreenplayPrintOptions* GetOptions() const { return mOptions.get(); }

protected:
    void WillShowPanel(KVPrintSpec& spec) override;
    void PreparePanel(QPrintDialog& panel) override;
    // A scene range that names no scene is refused here, so nothing of the choice is taken.
    bool ConfirmChoice(KVPrintSpec& spec) override;
    bool DidShowPanel(KVPrintSpec& spec, bool accepted) override;

private:
    KVSPDocument& mDocument;
    std::unique_ptr<KVScreenplayPrintOptions> mOptions;
    // The page-range text of the confirmed options.
    std::string mPageRange;
};
