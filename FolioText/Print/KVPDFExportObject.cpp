/*
 * Exports a document by printing it into a PDF context made for a temporary file, which then takes
 * the target's place. Save guards the modified state around WritePDF, which makes the context,
 * wraps it in a page counter and hands it to the virtual PrintToPDF. Afterwards the output is
 * finished and the job result, page count and completeness are checked in that order. Throwing
 * from any of these checks leaves the safe save before it can replace the target.
 */
#include "FolioText/Print/KVPDFExportObject.h"

#include <cmath>
#include <memory>
#include <optional>

#include "Common/Document/KVDocument.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Files/KVSafeSave.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintContext.h"
#include "Common/Print/KVPrintContextImp.h"
#include "Common/Print/KVPrintErrorReporter.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Print/KVPrintSpec.h"
#include "Common/Strings/KVStringResource.h"
#include "FolioText/Paged/KVMultiPageText.h"

namespace {

// Passes everything on to the PDF context and counts the pages begun, so that an export that
// printed nothing is told apart from one whose file could not be completed.
class PageCountingContext : public KVPrintContextImp {
public:
    explicit PageCountingContext(const KVPrintContext& target) : mTarget(target) {}

    int GetPagesBegun() const { return mPagesBegun; }

    bool BeginDocument(const std::string& title) override { return Imp().BeginDocument(title); }
    bool EndDocument() override { return Imp().EndDocument(); }
    // Counts only after the target's call returns, so a page whose start throws is not counted.
    void BeginPage() override {
        Imp().BeginPage();
        ++mPagesBegun;
    }
    void EndPage() override { Imp().EndPage(); }
    KVGraphics CreateGraphics() override { return Imp().CreateGraphics(); }
    Rect GetPaperRect() override { return Imp().GetPaperRect(); }
    Rect GetPageRect() override { return Imp().GetPageRect(); }
    Point GetPageOrigin() override { return Imp().GetPageOrigin(); }
    void SetPaperSize(const Rect& rect) override { Imp().SetPaperSize(rect); }
    bool PrintsToFile() override { return Imp().PrintsToFile(); }
    bool FinishOutput() override { return Imp().FinishOutput(); }

private:
    KVPrintContextImp& Imp() const { return *mTarget.GetImp(); }

    KVPrintContext mTarget;
    int mPagesBegun = 0;
};

}  // namespace

std::string KVPDFExportObject::GetExtension() const {
    return "pdf";
}

std::string KVPDFExportObject::GetDescription() const {
    return KVStringResource(kDescriptionResource).GetString();
}

void KVPDFExportObject::Save(KVDocument& document, const KVFileSpec& target, bool) {
    KeepingModifiedState(document, [&] { WritePDF(document, target); });
}

// A kind that does not override this begins no page, so WritePDF ends with the nothing-to-export
// message.
void KVPDFExportObject::PrintToPDF(KVDocument&, KVPrintContext&) {}

void KVPDFExportObject::WritePDF(KVDocument& document, const KVFileSpec& target) {
    KVPrintFactory* factory = KVPrintFactory::TryGetInstance();
    if (!factory) Fail(kCannotCreateMessage);
    const KVPrintSpec spec = document.GetPrintSpec();
    // Cleared for each write; a PrintToPDF that never calls SetJobResult therefore counts as
    // having succeeded.
    mJobFailed = false;
    // Failed is not a file exception, so a failure already reported inside the write passes
    // through and is not reported twice.
    try {
        KVSafeSave::Write(target, [&](KVFile& temporary) {
            std::optional<KVPrintContext> made = factory->CreatePDFContext(spec, temporary.GetFileSpec());
            if (!made) Fail(kCannotCreateMessage);
            // Shared with the context below, so that the count can still be read here once
            // printing is over.
            auto counter = std::make_shared<PageCountingContext>(*made);
            KVPrintContext context(counter);
            PrintToPDF(document, context);
            // Finished in every case, so that nothing is left to finish (and report) later.
            const bool complete = context.FinishOutput();
            // Thrown directly, not through Fail, because the job has told the user itself. It
            // comes before the page count so that a job that failed before its first page does not
            // bring up a second message.
            if (mJobFailed) throw Failed("The print job failed");
            if (counter->GetPagesBegun() == 0) Fail(kNothingToExportMessage);
            if (!complete) Fail(kIncompleteMessage);
        });
    } catch (const KVFileException&) {
        // The file beside the target could not be made or could not replace it.
        Fail(kCannotCreateMessage);
    }
}

void KVPDFExportObject::UsePaperOf(KVPrintContext& context, const KVMultiPageText& text) {
    constexpr double kPointsPerInch = 72.0;
    // The text gives its paper size in inches: 8.5 becomes 612 points, and 8.27 (595.44) rounds to
    // 595.
    const auto width = static_cast<int>(std::lround(text.GetPaperWidth() * kPointsPerInch));
    const auto height = static_cast<int>(std::lround(text.GetPaperHeight() * kPointsPerInch));
    context.SetPaperSize({0, 0, width, height});
}

void KVPDFExportObject::KeepingModifiedState(KVDocument& document, const std::function<void()>& work) {
    const bool wasModified = document.IsModified();
    try {
        work();
    } catch (...) {
        // Restored before rethrowing, so the caller handling the failure already sees the earlier
        // state.
        document.SetModified(wasModified);
        throw;
    }
    document.SetModified(wasModified);
}

void KVPDFExportObject::Fail(const std::string& message) {
    KVPrintErrorReporter::Report(message);
    throw Failed(message);
}
