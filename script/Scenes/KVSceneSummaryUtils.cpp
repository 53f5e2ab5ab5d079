#include "script/Scenes/KVSceneSummaryUtils.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Common/Core/KVRestoreScope.h"
#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Scenes/KVSceneRangeSpec.h"
#include "script/Scenes/KVSceneSummaryEmbedRef.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

// Headings this short carry no summary reference.
constexpr int kShortestHeadingWithSummary = 3;

// One batched update with revision mode off; the selection and the mode come back at its end.
class SummaryMoveFrame {
public:
    explicit SummaryMoveFrame(KVSPText& text)
        : mText(text),
          mUpdate(text, false),
          mSelection(text.GetSelection()),
          mRevisionMode(text.GetTextData().GetRevisionMgr(), false) {}
    SummaryMoveFrame(const SummaryMoveFrame&) = delete;
    SummaryMoveFrame& operator=(const SummaryMoveFrame&) = delete;

    ~SummaryMoveFrame() {
        const int length = mText.GetTextLength();
        mText.SetSelection(
            KVRangeSpec(std::clamp(mSelection.start, 0, length), std::clamp(mSelection.end, 0, length)),
            KVFolioText::CaretDisplay::kHidden);
    }

private:
    KVSPText& mText;
    KVTextUpdateScope mUpdate;
    KVGenericRange<int> mSelection;
    // Last, so that the mode comes back once the selection is set again.
    const KVRestoreScope<&KVRevisionMgr::GetRevisionMode, &KVRevisionMgr::SetRevisionMode> mRevisionMode;
};

// The end of the paragraph's characters, before its break.
int TextEndOf(KVSPText& text, const KVGenericRange<int>& paragraph) {
    if (paragraph.end > paragraph.start && text.GetCharacter(paragraph.end - 1) == u'\r')
        return paragraph.end - 1;
    return paragraph.end;
}

// Puts the run's summary at the end of the paragraph that starts at the offset; answers the units
// put into the text.
int InsertSummaryRef(KVSPText& text, int offset) {
    const KVGenericRange<int> paragraph = text.GetParagraphRange(offset);
    const int end = TextEndOf(text, paragraph);
    if (end - paragraph.start < kShortestHeadingWithSummary) return 0;
    const KVSPParagraphRun* run = text.GetParagraphDataMgr()->GetRunAt(KVPositionSpec(paragraph.start));
    if (!run) return 0;
    KVSceneSummaryEmbedRef reference(run->GetSummaryText());
    text.InsertEmbeddedRef(reference, KVRangeSpec(end, end));
    return KVEmbeddedObjectRef::kUnits;
}

// A summary reference found in the text, read before anything changes; an object that holds no
// summary record has no summary to give.
struct FoundSummary {
    int offset;
    std::optional<std::string> summary;
};

std::optional<std::string> SummaryOf(const KVEmbeddedObjectRef& object) {
    const KVSceneSummaryEmbedRef reference(object.GetEngineObject());
    if (reference.GetType() != kSceneSummaryType) return std::nullopt;
    return reference.GetSummary();
}

std::vector<FoundSummary> CollectSummaryRefs(KVSPText& text) {
    std::vector<FoundSummary> found;
    text.FindEmbeddedRef(kSceneSummaryType, KVRangeSpec(0, text.GetTextLength()),
                         [&found](const KVEmbeddedObjectRef& object) {
                             found.push_back({object.GetOffset(), SummaryOf(object)});
                         });
    return found;
}

KVSPParagraphRun& RunForEdit(KVSPText& text, const KVGenericRange<int>& paragraph) {
    KVSPParagraphDataMgr& runs = *text.GetParagraphDataMgr();
    const KVPositionSpec start(paragraph.start);
    if (KVSPParagraphRun* run = runs.GetRunAt(start)) return *run;
    KVSPParagraphRun& run = *runs.InsertRunAt(start);
    runs.SnapRunToParagraph(run, KVAbstractParagraphDataMgr::SnapAt::kPosition, 0, paragraph.start);
    return run;
}

// The run takes the paragraph's range and the summary; the same words keep the run's formatted
// summary, which the reference cannot carry.
void GiveSummaryToRun(KVSPText& text, const KVGenericRange<int>& paragraph, const std::string& summary) {
    KVSPParagraphRun& run = RunForEdit(text, paragraph);
    run.SetRange(paragraph);
    if (run.GetSummaryText() != summary) run.SetSummaryText(summary);
}

// Gives the summary to the run of the reference's paragraph and removes the reference; answers
// the units taken out of the text.
int TakeOutSummaryRef(KVSPText& text, const FoundSummary& found) {
    const KVGenericRange<int> paragraph = text.GetParagraphRange(found.offset);
    if (found.summary) GiveSummaryToRun(text, paragraph, *found.summary);
    const int end = std::min(found.offset + KVEmbeddedObjectRef::kUnits, TextEndOf(text, paragraph));
    if (end <= found.offset) return 0;
    // The engine deletion alone: no undo step and no command, as the insertion made none.
    text.RemoveRange(KVRangeSpec(found.offset, end));
    return end - found.offset;
}

}  // namespace

namespace KVSceneSummaryUtils {

void SummariesToEmbeddedRefs(KVSPText& text) {
    const SummaryMoveFrame frame(text);
    for (int offset = 0; offset < text.GetTextLength();) {
        const KVGenericRange<int> scene =
            text.ResolveRange(KVSceneRangeSpec(KVPositionSpec(offset), KVSceneRangeSpec::Trim::kNo));
        if (scene.end <= offset) break;
        offset = scene.end + InsertSummaryRef(text, scene.start);
    }
}

void EmbeddedRefsToSummaries(KVSPText& text) {
    const std::vector<FoundSummary> found = CollectSummaryRefs(text);
    if (found.empty()) return;
    const SummaryMoveFrame frame(text);
    // In text order; each removal moves the references after it back.
    int removed = 0;
    for (const FoundSummary& summary : found)
        removed += TakeOutSummaryRef(text, {summary.offset - removed, summary.summary});
}

}  // namespace KVSceneSummaryUtils
