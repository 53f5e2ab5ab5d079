#include "script/Commands/KVAutoContinuedsProcessor.h"

#include <algorithm>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringUtils.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"
#include "engine/document/TEDocumentSettings.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementParagraphs.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPParagraph.h"
#include "script/Text/KVSPText.h"

namespace {

using Range = KVTextProcessor::Range;

std::string UpperCase(const std::string& text) {
    KVString upper(text);
    upper.ToUpper();
    return upper.StdString();
}

// What a cue says: the name it is compared by, and whether its typed extension already holds
// the dialogue-top marker text.
struct Cue {
    std::string name;
    bool typedContinued = false;
};

Cue ReadCue(KVSPText& text, const KVGenericRange<int>& paragraph, const std::string& marker) {
    const std::string typed = KVSPParagraph::TextOf(text, paragraph).StdString();
    Cue cue{KVCastMemberList::ToUpperName(KVStringUtils::StripParentheses(typed))};
    const std::size_t extension = typed.find('(');
    if (!marker.empty() && extension != std::string::npos)
        cue.typedContinued = UpperCase(typed.substr(extension)).find(UpperCase(marker)) != std::string::npos;
    return cue;
}

// The paragraph holding the offset, with its carriage return.
Range ParagraphAt(KVSPText& text, int offset) {
    return KVSPParagraph(offset, &text).GetRange();
}

// A new run of the paragraph at the offset; null when the text keeps no screenplay runs.
KVSPParagraphRun* InsertRun(KVSPText& text, int start) {
    KVAbstractParagraphDataMgr* manager = text.GetParagraphDataMgr();
    if (!manager) return nullptr;
    auto* run = dynamic_cast<KVSPParagraphRun*>(manager->InsertRunAt(KVPositionSpec(start)));
    if (run) manager->SnapRunToParagraph(*run, KVAbstractParagraphDataMgr::SnapAt::kPosition, 0, start);
    return run;
}

KVElementTypeID TypeAt(KVSPText& text, int start) {
    return text.GetElementTypeAt(KVRangeSpec(start));
}

}  // namespace

struct KVAutoContinuedsProcessor::CueWalk {
    bool on = false;
    std::string marker;
    // The name of the last cue since the last Scene Heading.
    std::string previous;
    // When set, the cues to be marked that have no run yet: their runs are made after the walk,
    // in one insertion, rather than one by one in the middle of the runs.
    std::vector<int>* newRuns = nullptr;
};

KVAutoContinuedsProcessor::KVAutoContinuedsProcessor(KVScript& script)
    : KVTextProcessor(*script.GetText(), Registration::kRegistered), mScript(script) {
    // The marks matter beyond the visible text: pagination and printing draw them too.
    SetVisibleOnly(false);
    SetInvoker(KVPeriodicActionFactory::GetInstance().CreateWithFrequency(*this, kFrequency));
}

// The invoker goes first, so that no periodic call reaches a half-destroyed processor.
KVAutoContinuedsProcessor::~KVAutoContinuedsProcessor() {
    SetInvoker(nullptr);
}

KVSPText& KVAutoContinuedsProcessor::GetSPText() const {
    return *mScript.GetText();
}

void KVAutoContinuedsProcessor::ProcessText(Range* range, std::vector<Range>&) {
    Marks marks = Marks::kUnchanged;
    const int start = ParagraphAt(GetSPText(), range->start).start;
    const int end = UpdateCues(range->start, range->end, marks);
    *range = {start, end};
    if (marks == Marks::kChanged) NoteChangedRange(*range);
}

void KVAutoContinuedsProcessor::Process(int budget) {
    if (IsEnabled() && budget >= 1 && (mOwed || IsPendingWorkBroad())) {
        RunAll();
        return;
    }
    KVTextProcessor::Process(budget);
}

bool KVAutoContinuedsProcessor::IsReady() {
    return (mOwed && IsEnabled() && AreAllEnabled()) || KVTextProcessor::IsReady();
}

void KVAutoContinuedsProcessor::MarkOpenedText() {
    if (GetSPText().GetTextLength() <= kOpeningSpan) {
        RunAll();
        return;
    }
    mWholeRun.reset();
    mOwed = true;
    mMarkedThrough = 0;
    MarkThrough(0);
}

// The walk from the first cue not yet marked; the drawing that asks draws the marks itself, so
// nothing is redrawn.
void KVAutoContinuedsProcessor::MarkThrough(int offset) {
    if (!mOwed || offset < mMarkedThrough) return;
    const int length = GetSPText().GetTextLength();
    Marks marks = Marks::kUnchanged;
    const int to = std::min(length, std::max(offset + 1, mMarkedThrough + kOpeningSpan));
    // A paragraph walk kept of the text as it is serves; from the text's start, a walk of the span
    // and as much again beyond it, which holds where the walk stops unless the span ends in a
    // long stretch without a cue or heading (then the cues are looked up one by one after all).
    int end = 0;
    bool walked = false;
    if (const std::shared_ptr<const KVElementParagraphs> kept = KVElementParagraphs::IfKept(GetSPText())) {
        end = UpdateCuesIn(*kept, mMarkedThrough, to, marks);
        walked = true;
    } else if (mMarkedThrough == 0) {
        const KVElementParagraphs span(GetSPText(), 0, std::min(length, 2 * to));
        end = UpdateCuesIn(span, 0, to, marks, &walked);
    }
    if (!walked) end = UpdateCues(mMarkedThrough, to, marks);
    mMarkedThrough = std::max(mMarkedThrough, end);
}

// As UpdateCues, over the paragraphs of a walk made in the text's present state.
int KVAutoContinuedsProcessor::UpdateCuesIn(const KVElementParagraphs& walked, int from, int to, Marks& marks,
                                            bool* stopped) {
    const std::vector<KVElementParagraphs::Paragraph>& paragraphs = walked.GetParagraphs();
    const int first = std::max(0, walked.IndexAt(from));
    std::string previous;
    for (int back = first - 1; back >= 0; --back) {
        const KVElementParagraphs::Paragraph& paragraph = paragraphs[static_cast<std::size_t>(back)];
        if (paragraph.type == KVElementTypes::kSceneHeading) break;
        if (paragraph.type != KVElementTypes::kCharacter) continue;
        previous = ReadCue(GetSPText(), paragraph.range, {}).name;
        break;
    }
    CueWalk walk = StartWalk(std::move(previous));
    int end = from;
    for (std::size_t at = static_cast<std::size_t>(first); at < paragraphs.size(); ++at) {
        const KVElementParagraphs::Paragraph& paragraph = paragraphs[at];
        const Beyond beyond = paragraph.range.start >= to ? Beyond::kYes : Beyond::kNo;
        end = paragraph.range.end;
        if (Visit(walk, paragraph.range, paragraph.type, beyond, marks) == Step::kStop) {
            if (stopped) *stopped = true;
            break;
        }
    }
    return end;
}

void KVAutoContinuedsProcessor::DidChangeText(int offset, int) {
    if (mOwed && offset < mMarkedThrough) mMarkedThrough = offset;
}

// The same walk as UpdateCues over the whole text, its paragraphs and elements read in one pass.
void KVAutoContinuedsProcessor::RunAll() {
    KVSPText& text = GetSPText();
    const int length = text.GetTextLength();
    Marks marks = Marks::kUnchanged;
    CueWalk walk = StartWalk({});
    std::vector<int> newRuns;
    KVSPParagraphDataMgr* manager = text.GetParagraphDataMgr();
    if (manager) walk.newRuns = &newRuns;
    const std::shared_ptr<const KVElementParagraphs> paragraphs = KVElementParagraphs::Of(text);
    for (const KVElementParagraphs::Paragraph& paragraph : paragraphs->GetParagraphs()) {
        const Beyond beyond = paragraph.range.start >= length ? Beyond::kYes : Beyond::kNo;
        if (Visit(walk, paragraph.range, paragraph.type, beyond, marks) == Step::kStop) break;
    }
    if (manager)
        for (KVSPParagraphRun* run : manager->InsertRunsAt(newRuns)) run->SetContinuedMark(true);
    RedrawWhenChanged(marks);
    // Every cue now carries the mark it should: the dirty ranges (an opened text's among them)
    // need no pass of their own.
    ForgetPendingWork();
    mWholeRun = InputsNow();
    ++mWholeRunCount;
    mOwed = false;
    mMarkedThrough = 0;
}

void KVAutoContinuedsProcessor::BringUpToDate() {
    if (mOwed || !mWholeRun || *mWholeRun != InputsNow()) RunAll();
}

KVAutoContinuedsProcessor::Inputs KVAutoContinuedsProcessor::InputsNow() const {
    KVSPText& text = GetSPText();
    const KVMoreContinued& settings = mScript.GetMoreContinued();
    Inputs inputs{
        TextEngine::GetChangeCount(text.GetEngineRef()), text.GetEditGeneration(),  text.GetTextLength(),
        settings.GetAutomaticCharacterContinueds(),      settings.GetDialogueTop(), {}};
    for (const KVElement& element : mScript.GetElements().GetElements())
        inputs.elements.emplace_back(element.GetTypeID(), element.GetParagraphSpec().GetStyleSheetID());
    return inputs;
}

void KVAutoContinuedsProcessor::ClearAll() {
    Marks marks = Marks::kUnchanged;
    const std::shared_ptr<const KVElementParagraphs> paragraphs = KVElementParagraphs::Of(GetSPText());
    for (const KVElementParagraphs::Paragraph& paragraph : paragraphs->GetParagraphs()) {
        if (paragraph.type == KVElementTypes::kCharacter && SetMark(paragraph.range.start, false))
            marks = Marks::kChanged;
    }
    RedrawWhenChanged(marks);
}

// The walk goes on past `to` through the rest of the scene until it has updated one more cue.
int KVAutoContinuedsProcessor::UpdateCues(int from, int to, Marks& marks) {
    KVSPText& text = GetSPText();
    Range paragraph = ParagraphAt(text, from);
    CueWalk walk = StartWalk(PreviousCueName(paragraph.start));
    while (true) {
        const Beyond beyond = paragraph.start >= to ? Beyond::kYes : Beyond::kNo;
        if (Visit(walk, paragraph, TypeAt(text, paragraph.start), beyond, marks) == Step::kStop) break;
        const Range next = ParagraphAt(text, paragraph.end);
        if (next.start <= paragraph.start) break;
        paragraph = next;
    }
    return paragraph.end;
}

KVAutoContinuedsProcessor::CueWalk KVAutoContinuedsProcessor::StartWalk(std::string previous) const {
    const KVMoreContinued& settings = mScript.GetMoreContinued();
    return {settings.GetAutomaticCharacterContinueds(), settings.GetDialogueTop(), std::move(previous)};
}

// A heading forgets the cue before it; a cue is marked after the cue before it. Past the range,
// the walk stops at the next heading or cue (after updating that cue).
KVAutoContinuedsProcessor::Step KVAutoContinuedsProcessor::Visit(CueWalk& walk, const Range& paragraph,
                                                                 KVElementTypeID type, Beyond beyond,
                                                                 Marks& marks) {
    if (type == KVElementTypes::kSceneHeading) {
        if (beyond == Beyond::kYes) return Step::kStop;
        walk.previous.clear();
    } else if (type == KVElementTypes::kCharacter) {
        const Cue cue = ReadCue(GetSPText(), paragraph, walk.marker);
        const bool mark = walk.on && !cue.name.empty() && cue.name == walk.previous && !cue.typedContinued;
        if (SetMark(paragraph.start, mark, walk.newRuns)) marks = Marks::kChanged;
        walk.previous = cue.name;
        if (beyond == Beyond::kYes) return Step::kStop;
    }
    return Step::kGoOn;
}

std::string KVAutoContinuedsProcessor::PreviousCueName(int start) {
    KVSPText& text = GetSPText();
    for (int at = start; at > 0;) {
        const Range paragraph = ParagraphAt(text, at - 1);
        const KVElementTypeID type = TypeAt(text, paragraph.start);
        if (type == KVElementTypes::kSceneHeading) return {};
        if (type == KVElementTypes::kCharacter) return ReadCue(text, paragraph, {}).name;
        if (paragraph.start >= at) break;
        at = paragraph.start;
    }
    return {};
}

// Not every paragraph has a run: a cue without one gets one only when it is to carry the mark,
// here or, with `newRuns`, once the walk is over.
bool KVAutoContinuedsProcessor::SetMark(int start, bool mark, std::vector<int>* newRuns) {
    KVSPText& text = GetSPText();
    KVSPParagraphRun* run = KVSPParagraph(start, &text).GetParagraphRun();
    if (!run && mark && newRuns) {
        newRuns->push_back(start);
        return true;
    }
    if (!run && mark) run = InsertRun(text, start);
    if (!run || run->GetContinuedMark() == mark) return false;
    run->SetContinuedMark(mark);
    return true;
}

void KVAutoContinuedsProcessor::RedrawWhenChanged(Marks marks) {
    if (marks == Marks::kChanged) GetText().Redraw();
}
