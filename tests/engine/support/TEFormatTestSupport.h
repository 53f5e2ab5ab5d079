#pragma once
// A started engine with one document whose style procedures are small fakes (init records the
// point size as the ascent; message procedures log their verbs) and whose font hook does no font
// lookup, plus helpers that lay out run lists directly and check the use counts the runs imply.

#include "engine/document/TEDocument.h"
#include "engine/format/detail/TERuns.h"
#include "tests/engine/support/TEEngineFixture.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace TextEngine::Testing {

struct RunSpec {
    std::int64_t offset;
    std::uint16_t index;
};

// What the fake procedures saw since the fixture's set-up.
std::vector<std::int64_t>& MessageVerbs();
int& InitCalls();

class FormatFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The document and its record (kept locked for the whole test, so the pointer stays valid).
    MemoryRef Doc() const { return mDoc; }
    Document* Locked() { return mLocked; }

    // Replaces a run list (a sentinel at textLength + 2 is appended, repeating the last run) and
    // sets the text length; then sets every use count to what the runs imply.
    void SetStyleRuns(std::int64_t textLength, const std::vector<RunSpec>& runs);
    void SetParagraphRuns(std::int64_t textLength, const std::vector<RunSpec>& runs);
    std::vector<RunSpec> StyleRuns();
    std::vector<RunSpec> ParagraphRuns();

    // Style record 0 with another point size, added to the table (no uses).
    std::int64_t AddSizedStyle(std::int64_t points);
    std::int64_t AddIndentedParagraph(std::int64_t leftIndent);
    StyleRecord Style(std::int64_t index);
    ParagraphRecord Paragraph(std::int64_t index);
    std::int64_t StyleCount();
    std::int64_t ParagraphCount();

    // Use counts that the runs, named records and small-capitals companions imply.
    std::vector<std::int64_t> ExpectedStyleUses();
    std::vector<std::int64_t> ExpectedParagraphUses();
    std::vector<std::int64_t> StyleUses();
    std::vector<std::int64_t> ParagraphUses();
    void RecountUses();
    // Tidy-run invariants: run 0 at 0, non-decreasing, no neighbours naming one record, sentinel
    // at length + 2 repeating the last real run, indexes inside the tables, uses as implied and
    // nonzero for every record.
    void ExpectTidy();

private:
    void SetRuns(MemoryRef runs, std::int64_t textLength, const std::vector<RunSpec>& specs);
    std::vector<RunSpec> Runs(MemoryRef runs);

    MemoryRef mDoc = nullptr;
    Document* mLocked = nullptr;
};

}  // namespace TextEngine::Testing
