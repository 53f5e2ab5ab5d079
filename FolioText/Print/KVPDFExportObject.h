#pragma once
// KVPDFExportObject: the export format that writes a document as a PDF file through printing.

#include <cstdint>
#include <functional>
#include <string>

#include "Common/Core/KVException.h"
#include "Common/Document/KVSaveAsFormatImp.h"

class KVMultiPageText;
class KVPrintContext;

// Makes a PDF print context for the target and prints the document into it with the job the
// document's kind prints with; the document's modified state is the same afterwards. The PDF is
// written beside the target and replaces it only once complete, so a failed export leaves an
// existing file as it was. A failure is told to the user and thrown as Failed: no context could
// be made for the target, the job failed (it told the user itself), no page was printed, or the
// file could not be completed. Made for one save.
class KVPDFExportObject : public KVSaveAsFormatImp {
public:
    // The string resource of the format's description.
    static constexpr std::int32_t kDescriptionResource = 227;
    static constexpr const char* kCannotCreateMessage = "The PDF file could not be created.";
    static constexpr const char* kNothingToExportMessage =
        "The PDF file was not written because no page was left to export.";
    static constexpr const char* kIncompleteMessage = "The PDF file could not be written completely.";

    // Thrown by Save once the user has been told why nothing was written.
    class Failed : public KVException {
    public:
        explicit Failed(const std::string& message) : KVException(message, 0) {}
    };

    // "pdf".
    std::string GetExtension() const override;
    // The text of string resource 227.
    std::string GetDescription() const override;
    // The flag is not used.
    void Save(KVDocument& document, const KVFileSpec& target, bool flag) override;
    // Prints the document into the context; nothing here.
    virtual void PrintToPDF(KVDocument& document, KVPrintContext& context);

protected:
    // What the kind's job answered: false when it failed and has told the user.
    void SetJobResult(bool printed) { mJobFailed = !printed; }
    // Sets the PDF paper to the text's page size, in whole points.
    static void UsePaperOf(KVPrintContext& context, const KVMultiPageText& text);
    // Runs the work and puts the document's modified state back to what it was before, also when
    // the work throws.
    static void KeepingModifiedState(KVDocument& document, const std::function<void()>& work);
    // Tells the user and throws Failed.
    [[noreturn]] static void Fail(const std::string& message);

private:
    void WritePDF(KVDocument& document, const KVFileSpec& target);

    bool mJobFailed = false;
};
