#pragma once
// KVSPPaginator: the page breaking of one screenplay text.

#include <cstdint>
#include <vector>

#include "FolioText/Wrapper/KVHookPatch.h"
#include "script/Text/KVSPTextEdits.h"

namespace TextEngine {
struct Document;
struct EditResult;
struct LayoutState;
struct LineRecord;
struct TextBlock;
}  // namespace TextEngine
class KVPaginationRecord;
class KVPaginationWindow;
class KVSPText;
struct KVPageBreakChoice;

// The engine's line-length, page-break and selection procedures of a screenplay text and the
// work behind them: lines end at locked page starts and at sentence splits, locked pages break
// exactly where they were locked, and the page-break rules run over each laid-out block. The
// break lists of the pass under way and the lowest starts it paginated belong to the one text;
// the procedures find that text's paginator through the document's owner. Made with the text
// (not owned) and deleted with it; main thread only.
class KVSPPaginator : public KVSPTextEditSubscriber {
public:
    // Whether ForceBreak adds the offset to the pass's forced-break list.
    enum class RecordBreak { kNo, kYes };

    // A pass over a block examines at most this many boundaries plus four per line record of the
    // block, and goes on past a boundary that a step meant to move but left where it was: every
    // pass ends, whatever the layout answers.
    static constexpr int kMaxPassSteps = 512;

    explicit KVSPPaginator(KVSPText& text) : mText(text) {}
    KVSPPaginator(const KVSPPaginator&) = delete;
    KVSPPaginator& operator=(const KVSPPaginator&) = delete;

    // The screenplay text's slots: line lengths, page breaks and selection changes.
    static KVHookPatch PageBreakHooks();
    // The engine's procedures. Each does its screenplay work only when the document's owner is
    // a KVSPText, and then with that text's paginator.
    static std::int64_t LineLengthHook(TextEngine::Document* doc, TextEngine::LayoutState* state,
                                       const char16_t* chars, TextEngine::LineRecord* segment,
                                       std::int64_t start, std::int64_t length);
    static std::int64_t PageBreakHook(TextEngine::Document* doc, TextEngine::TextBlock* block,
                                      void* editResult, std::int64_t firstChanged, std::int64_t lastChanged,
                                      std::int64_t mode);
    // pageBreakProc for a block moved by whole pages (kPageBreakModeShifted): 0 when the block's
    // last rule pass stands as it is, kPageBreakShiftRefused when it must run again.
    static std::int64_t ShiftedHook(TextEngine::Document* doc, TextEngine::TextBlock* block);
    static void SelectionChangedHook(TextEngine::Document* doc, std::int64_t flags, std::int64_t start,
                                     std::int64_t end);

    // Whether the page-break rules run (off while the pagination window lays a block out to
    // look ahead).
    bool GetRulesOn() const { return mRulesOn; }
    void SetRulesOn(bool on) { mRulesOn = on; }
    // The offsets at which lines end besides the locked starts (not owned; may be null): the
    // sentence splits while a split is laid out.
    std::vector<std::int32_t>* GetOffsets() const { return mOffsets; }
    void SetOffsets(std::vector<std::int32_t>* offsets) { mOffsets = offsets; }
    // The lowest text-block start at which a locked page break was forced; -1 when none.
    std::int32_t GetLockedBreakStart() const { return mLockedBreakStart; }
    void SetLockedBreakStart(std::int32_t offset) { mLockedBreakStart = offset; }
    // The lowest text-block start the page-break rules paginated; -1 when none.
    std::int32_t GetRepaginationStart() const { return mRepaginationStart; }
    void SetRepaginationStart(std::int32_t offset) { mRepaginationStart = offset; }

    // Marks every block whose last rule pass split a sentence for a layout from nothing (the
    // pages were locked: lines end at the locked starts, and the rules split no more); answers
    // the end of the last block marked, -1 when none was.
    std::int64_t ForgetSentenceSplits(TextEngine::Document* doc);
    // Keeps the locked-page starts in step with an edit of delta units at position.
    void ShiftLockedPages(int position, int delta);
    // The text's edits move the locked-page starts.
    void TextEdited(const KVSPTextEdit& edit) override { ShiftLockedPages(edit.position, edit.delta); }

    // The page-break rules over the window, one each: a choice of break or none.
    static KVPageBreakChoice SceneHeadingRule(KVPaginationWindow& window);
    static KVPageBreakChoice ActionRule(KVPaginationWindow& window);
    static KVPageBreakChoice CharacterRule(KVPaginationWindow& window);
    // A speech running over the boundary keeps at least one line of its dialogue on the page
    // before it: a cue with only parentheticals under it at the foot goes to the next page (with
    // the scene heading right above it).
    static KVPageBreakChoice CueWithoutDialogueRule(KVPaginationWindow& window);
    static KVPageBreakChoice SpeechRule(KVPaginationWindow& window);
    static KVPageBreakChoice TransitionRule(KVPaginationWindow& window);
    // The first rule that applies, in the order above; none when no rule does.
    static KVPageBreakChoice FirstApplyingRule(KVPaginationWindow& window);
    // Whether a sentence ends at or just before index of the block's characters (count units):
    // a sentence mark followed by a space, not after a stand-alone abbreviation.
    static bool IsSentenceEnd(const char16_t* chars, std::int64_t count, std::int64_t index);

    // The rule pass over one laid-out block; answers the number of sentence splits it made.
    int ApplyPaginationRules(TextEngine::Document* doc, TextEngine::TextBlock* block,
                             TextEngine::EditResult* result, std::int64_t endOffset);
    // Makes a page start at the offset (inside the block).
    void ForceBreak(RecordBreak record, TextEngine::Document* doc, TextEngine::TextBlock* block,
                    TextEngine::EditResult* result, std::int64_t endOffset, std::int64_t offset);

private:
    bool ApplyLockedPageBreaks(TextEngine::Document* doc, TextEngine::TextBlock* block,
                               TextEngine::EditResult* result);
    void BreakAtLockedPage(TextEngine::Document* doc, std::int64_t offset, TextEngine::TextBlock* block,
                           TextEngine::EditResult* result);
    void ReapplyLockedBreaks(TextEngine::Document* doc, std::int64_t after, std::int64_t endOffset,
                             TextEngine::TextBlock* block, TextEngine::EditResult* result);
    void ReapplyForcedBreaks(TextEngine::Document* doc, TextEngine::TextBlock* block,
                             TextEngine::EditResult* result, std::int64_t endOffset);
    // Where the block's lines, placed again after a move, keep the breaks they have without
    // sentence splits: from the first paragraph after the last split of the pass that broke them.
    // -1 when that is not known.
    std::int64_t BreaksStandAfterSplits(const TextEngine::TextBlock& block) const;
    // After the block's lines were moved by whole pages as they stand: whether its last rule pass
    // stands, its record then brought up to where the lines stand.
    bool KeepPassOverShift(TextEngine::Document* doc, TextEngine::TextBlock& block);
    // mode and firstChanged as pageBreakProc got them.
    void RunPaginationOf(TextEngine::Document* doc, TextEngine::TextBlock* block,
                         TextEngine::EditResult* result, std::int64_t firstChanged, std::int64_t endOffset,
                         std::int64_t mode);
    // Places the block's lines again one after the other from offset, without the page breaks
    // the rules forced there.
    void PlaceLinesAfresh(TextEngine::Document* doc, TextEngine::TextBlock* block, std::int64_t offset);
    // After a layout that kept the lines before firstChanged: the last pass taken up at its
    // first step that read a line from there on. False when its record does not allow it.
    bool ResumeRulePass(TextEngine::Document* doc, TextEngine::TextBlock* block,
                        TextEngine::EditResult* result, std::int64_t firstChanged);
    // After the block was placed again from its first line (without the breaks its last pass
    // forced) only because what that pass read of the next block changed: the breaks the steps
    // before the first one that read there forced are made again, and the pass is taken up at
    // that step. False, with the lines as they were placed, when the record does not allow it.
    bool ResumeAtLookAhead(TextEngine::Document* doc, TextEngine::TextBlock* block,
                           TextEngine::EditResult* result);
    // The pass's state between its steps.
    struct RulePassState;
    // The rule pass from the last step of the record on (from the first boundary when it holds
    // none), recording the steps it takes; answers the number of sentence splits.
    int RunRulePass(TextEngine::Document* doc, TextEngine::TextBlock* block, TextEngine::EditResult* result,
                    std::int64_t endOffset, KVPaginationRecord& record);
    void ExamineBoundary(TextEngine::Document* doc, TextEngine::TextBlock* block,
                         TextEngine::EditResult* result, std::int64_t endOffset, KVPaginationWindow& window,
                         RulePassState& state);
    // Keeps the record with the block, with what its steps depended on.
    void KeepRulePass(TextEngine::Document* doc, TextEngine::TextBlock* block, KVPaginationRecord& record);
    // The locked page starts in the block, from its begin.
    std::vector<std::int64_t> LockedStartsIn(const TextEngine::TextBlock& block);
    // The break offset of the first rule that applies, clamped to the block; -1 for none. line
    // gets the window line whose start was answered, -1 for a paragraph start; examineAgain
    // whether the boundary the break makes is to be examined again.
    std::int64_t ApplyRules(const TextEngine::TextBlock& block, KVPaginationWindow& window, int& line,
                            bool& examineAgain);
    std::int64_t ParagraphStartAt(std::int64_t offset);
    bool HasPageBreakBefore(std::int64_t offset);
    // Notes that the step under way read the characters [from, to).
    void NoteTextRead(std::int64_t from, std::int64_t to);
    bool TryBreakAtSentence(int k, KVPaginationWindow& window, std::int64_t& splitOffset,
                            TextEngine::Document* doc, TextEngine::TextBlock* block,
                            TextEngine::EditResult* result, std::int64_t endOffset);
    // Breaks the block's lines again from offset with the pass's sentence splits. The lines from
    // breaksStand on (a line start; -1: none) keep their breaks and are only placed again.
    void SplitAtSentence(TextEngine::Document* doc, TextEngine::TextBlock* block, std::int64_t offset,
                         std::int64_t breaksStand = -1);
    // Where the first line after offset that begins a paragraph starts: a split made or taken
    // back at offset breaks no line from there differently. -1 when no such line follows, or when
    // pages are locked.
    std::int64_t NextParagraphLine(const TextEngine::TextBlock& block, std::int64_t offset) const;
    // Takes back the last forced break of the pass and, for a sentence split (offset not 0), the
    // split too, laying the block out without it.
    void UndoLastSplit(TextEngine::Document* doc, TextEngine::TextBlock* block, std::int64_t offset);

    KVSPText& mText;
    bool mRulesOn = true;
    std::vector<std::int32_t>* mOffsets = nullptr;
    std::int32_t mLockedBreakStart = -1;
    std::int32_t mRepaginationStart = -1;
    // The locked breaks of the block being paginated, the breaks the rules forced and the
    // sentence splits they made.
    std::vector<std::int32_t> mLockedBreaks;
    std::vector<std::int32_t> mForcedBreaks;
    std::vector<std::int32_t> mSentenceSplits;
    // What the pass's step under way read and changed: the last line record it read and the first
    // line it placed or broke again.
    std::int64_t mPassRead = 0;
    std::int64_t mPassTouched = 0;
    // The characters the step under way read, [mPassTextFrom, mPassTextTo) (KVPaginationStep's
    // kNone for none), and the boundary whose paragraph it asked for a page break before (-1:
    // none) with the answer.
    std::int64_t mPassTextFrom = 0;
    std::int64_t mPassTextTo = 0;
    std::int64_t mPassBoundary = -1;
    bool mPassBreakBefore = false;
    // The re-entry guard: nonzero while this paginator places lines itself (a forced or locked
    // break, lines placed afresh); the page-break procedure then does nothing. The engine's
    // pageBreakDepth cannot stand for it: the layout a sentence split runs is nested in the
    // procedure too, and must reach it so that the pass's own breaks are made again.
    int mPlacingDepth = 0;
};
