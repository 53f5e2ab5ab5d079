/*
 * Finds the nearest paragraph that has a style sheet's paragraph style, forwards or backwards from
 * a position. Two of the searches copy the document's paragraph runs into an ordered list and pick
 * the run that holds the position before moving along it; the third walks the style runs directly
 * and also hands back the paragraph's text. A run may span several paragraphs, so the searches ask
 * the text object for paragraph bounds inside it. Styles are compared by id without sign, and -1
 * reports that nothing was found.
 */
#include "FolioText/Text/KVStyleSheetParagraphs.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVStyleSheetID.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "FolioText/Text/detail/KVFolioTextMembers.h"
#include "engine/format/TERunWalker.h"

namespace {

// One paragraph run: the text from start to end has the paragraph record of one style sheet.
struct ParagraphRun {
    int start = 0;
    int end = 0;
    std::int32_t paragraphStyle = 0;  // without its sign
};

std::vector<ParagraphRun> ParagraphRunsOf(TextEngine::MemoryRef document, int textLength) {
    std::vector<ParagraphRun> runs;
    TextEngine::RunWalker walker;
    TextEngine::OpenRunWalker(document, 0, &walker, TextEngine::WalkerParagraphs::kWith);
    for (bool more = walker.paragraphRun != nullptr; more; more = TextEngine::NextParagraphRun(&walker)) {
        const auto start = static_cast<int>(walker.paragraphRunStart);
        // Stops at a run past the text or one that does not move forward. The list therefore has
        // strictly rising starts, which RunIndexAt depends on.
        if (start > textLength || (!runs.empty() && start <= runs.back().start)) break;
        // The last run has no successor to bound it and ends with the text. A run without a
        // paragraph record counts as style 0.
        const int end = walker.nextParagraphRun ? static_cast<int>(walker.nextParagraphRunStart) : textLength;
        const std::int64_t id = walker.paragraph ? walker.paragraph->namedParagraphStyleId : 0;
        runs.push_back({start, end, static_cast<std::int32_t>(std::llabs(id))});
    }
    TextEngine::CloseRunWalker(&walker);
    return runs;
}

bool HasStyleOf(const ParagraphRun& run, const KVStyleSheetID& sheet) {
    return run.paragraphStyle == std::abs(sheet.GetParagraphStyleID());
}

// The index of the run holding the offset (the last run at or before it).
std::size_t RunIndexAt(const std::vector<ParagraphRun>& runs, int offset) {
    // The list must not be empty, which the callers check. With runs starting at 0, 10 and 25,
    // offset 12 gives index 1; an offset before the first run gives 0.
    std::size_t index = 0;
    while (index + 1 < runs.size() && runs[index + 1].start <= offset) ++index;
    return index;
}

bool Holds(const ParagraphRun& run, int offset) {
    return run.start <= offset && offset < run.end;
}

}  // namespace

// Sets passedOther to true when a run of the other style is passed on the way, and never sets it
// to false, so the caller has to initialise it.
int KVStyleSheetParagraphs::FindParagraphByStyleSheet(const KVStyleSheetID& sheet, CurrentParagraph current,
                                                      const KVStyleSheetID& other, bool* passedOther,
                                                      const KVPositionSpec& position) {
    const int offset = mText.GetOffset(position);
    const int length = mText.GetTextLength();
    const std::vector<ParagraphRun> runs = ParagraphRunsOf(mText.GetEngineRef(), length);
    if (runs.empty()) return -1;
    std::size_t index = RunIndexAt(runs, offset);
    if (current == CurrentParagraph::kInclude) {
        const ParagraphRun& run = runs[index];
        const int end = mText.GetParagraphRange(offset).end;
        // If the paragraph ends before its run does, the next paragraph has the same style. In a
        // run 0..30, an offset in the paragraph 0..12 gives 12, the start of the next one.
        const bool endsInsideRun = end != length && end != run.end;
        if (HasStyleOf(run, sheet) && endsInsideRun) return end;
        if (HasStyleOf(run, other) && passedOther != nullptr && endsInsideRun) *passedOther = true;
        ++index;
    }
    for (; index < runs.size() && runs[index].start <= length; ++index) {
        const ParagraphRun& run = runs[index];
        // Without kInclude the search begins at the run that holds the offset. The answer is then
        // the start of the offset's own paragraph, since the run may have begun several paragraphs
        // earlier.
        if (HasStyleOf(run, sheet))
            return Holds(run, offset) ? mText.GetParagraphRange(offset).start : run.start;
        if (HasStyleOf(run, other) && passedOther != nullptr) *passedOther = true;
    }
    return -1;
}

// Returns the offset of the last character of the paragraph found, not of its start.
int KVStyleSheetParagraphs::FindPreviousParagraphByStyleSheet(const KVStyleSheetID& sheet,
                                                              const KVPositionSpec& position) {
    const int offset = mText.GetOffset(position);
    const std::vector<ParagraphRun> runs = ParagraphRunsOf(mText.GetEngineRef(), mText.GetTextLength());
    if (runs.empty()) return -1;
    const std::size_t index = RunIndexAt(runs, offset);
    const int paragraphStart = mText.GetParagraphRange(offset).start;
    // An earlier paragraph of the same run matches first: in a run from 0, a paragraph that starts
    // at 12 gives 11.
    if (HasStyleOf(runs[index], sheet) && paragraphStart > runs[index].start) return paragraphStart - 1;
    for (std::size_t earlier = index; earlier > 0; --earlier) {
        if (HasStyleOf(runs[earlier - 1], sheet)) return runs[earlier].start - 1;
    }
    return -1;
}

// Returns the end of the paragraph, so passing the result back as the position continues the
// search behind it. When nothing is found, text keeps its old value.
int KVStyleSheetParagraphs::FindNextParagraphWithText(const KVStyleSheetID& sheet, KVString& text,
                                                      const KVPositionSpec& position) {
    const int offset = mText.GetOffset(position);
    int found = -1;
    {
        KVStyleRunIterator runs(mText, KVRangeSpec(offset, mText.GetTextLength()),
                                TextEngine::WalkerParagraphs::kWith);
        for (const KVStyleRun* run = runs.Next(); run != nullptr && found < 0; run = runs.Next()) {
            const std::int64_t id = run->GetParagraph().namedParagraphStyleId;
            // A matching run that began before the offset counts from the offset, so the paragraph
            // holding the position can itself be the answer.
            if (std::llabs(id) == std::abs(sheet.GetParagraphStyleID()))
                found = static_cast<int>(std::max<std::int64_t>(run->GetStart(), offset));
        }
    }
    if (found < 0) return -1;
    const KVGenericRange<int> paragraph = mText.GetParagraphRange(found);
    // The closing break is left out of the text but stays within the returned end. The last
    // paragraph may have no break to drop.
    const int textEnd = paragraph.end > paragraph.start && mText.GetCharacter(paragraph.end - 1) == u'\r'
                            ? paragraph.end - 1
                            : paragraph.end;
    text = mText.GetText(KVRangeSpec(paragraph.start, textEnd), KVFolioText::CaseMapping::kAsStored,
                         KVFolioText::EmbeddedMarks::kKeep);
    return paragraph.end;
}

KVStyleSheetParagraphs& KVFolioText::GetStyleSheetParagraphs() {
    return mMembers->styleSheetParagraphs;
}
