#pragma once
// KVSPToPDFExportObject: a screenplay written as a PDF file, with or without its title page.

#include <string>

#include "FolioText/Print/KVPDFExportObject.h"

class KVMultiPageText;
class KVSPText;

// Prints every page the document's page range selects, in page view, with script notes and
// omitted scenes hidden, on paper of the text's page size, with the text drawing for file output
// (and not for a printer) under the printing colour theme; everything is put back afterwards and
// the window redrawn. A document that is no screenplay, or has no text, prints nothing. The title
// page goes first only when it is asked for and the writer has written one: a title page that is
// empty, or still holds only the new script's placeholders, is not printed.
class KVSPToPDFExportObject : public KVPDFExportObject {
public:
    // The writer's last choice of the PDF save panel, default true.
    static constexpr const char* kIncludeTitlePagePreference = "Include title page in PDF";
    // The preference; true when it is not stored or no preferences are available.
    static bool IncludesTitlePageByPreference();
    // Whether the title page's text holds anything the writer wrote: not blank and not the
    // new script's placeholders alone.
    static bool IsWrittenTitlePage(KVMultiPageText* titlePage);

    // What the screenplay's print job is given.
    struct ScriptJob {
        const KVPrintContext* context = nullptr;  // never null when run
        KVSPText* text = nullptr;                 // never null when run
        std::string title;
        KVMultiPageText* titlePage = nullptr;  // may be null
        std::string pageRange;
        bool includeTitlePage = false;
    };

    explicit KVSPToPDFExportObject(bool includeTitlePage) : mIncludeTitlePage(includeTitlePage) {}
    void PrintToPDF(KVDocument& document, KVPrintContext& context) override;

    bool IncludesTitlePage() const { return mIncludeTitlePage; }

protected:
    // Runs the screenplay's print job (KVPrintScript) while the text draws for file output;
    // false when it failed and told the user.
    virtual bool RunJob(const ScriptJob& job);

private:
    bool mIncludeTitlePage;
};
