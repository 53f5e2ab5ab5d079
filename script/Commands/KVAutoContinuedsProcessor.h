#pragma once
// KVAutoContinuedsProcessor: the idle-time processor that keeps the automatic continued marks of
// a script's character cues.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Common/Text/KVStyleSheetID.h"
#include "Common/Text/KVTextProcessor.h"
#include "script/Elements/KVElementTypeID.h"

class KVElementParagraphs;
class KVScript;
class KVSPText;

// A character cue carries the automatic continued mark when the script's automatic continueds
// are on, the nearest earlier cue of the same scene (no Scene Heading between) names the same
// character, and the cue does not already carry the dialogue-top marker text as a typed
// extension. Names are compared upper-cased, without their parenthesised extension, trimmed.
// Every other cue loses the mark. Edits of the text (through the processor registry) make their
// surroundings dirty; the periodic pass updates the cues there and the first cue after them,
// whose predecessor may have changed. The text is redrawn when marks change. Made by the script
// (not owned), over its text; main thread only.
//
// A whole-script run remembers what the marks it left depend on: the text's engine change count,
// edit generation and length, the element set and the settings. While they stay as they were and
// no mark has been changed since (by a later pass) nor replaced by a read, the marks are up to date
// and BringUpToDate has nothing to do.
//
// An opened script's cues are marked at once over its first pages only (the whole script when it
// is no longer); the rest is owed to the next periodic pass, which runs the whole-script walk, or
// to the first reader that needs a mark further on (drawing, BringUpToDate, a save or a print).
// While the opening owes them, the marks of the cues before GetMarkedThrough are up to date.
class KVAutoContinuedsProcessor : public KVTextProcessor {
public:
    // Periodic calls per second.
    static constexpr double kFrequency = 2.0;
    // Units of text an opening marks at once, and a reader's ask marks ahead: more than the
    // pages a window shows of a script just opened.
    static constexpr int kOpeningSpan = 4096;

    // The script must have a text, which outlives the processor.
    explicit KVAutoContinuedsProcessor(KVScript& script);
    ~KVAutoContinuedsProcessor() override;

    // Updates the marks of the cues in the paragraphs the range touches and of the next cue of
    // the same scene after them; the range becomes the span of those paragraphs.
    void ProcessText(Range* range, std::vector<Range>& redo) override;
    // Dirty ranges over much of the script, or the cues an opening owes, are brought up to date
    // by one RunAll.
    void Process(int budget) override;
    // Also ready while an opening owes marks.
    bool IsReady() override;
    // After the script was opened: marks the cues of its first kOpeningSpan units and owes the
    // rest, or runs the whole-script walk when the script is no longer.
    void MarkOpenedText();
    // While an opening owes marks: brings them up to date through the cue holding the offset
    // (and kOpeningSpan units beyond). Nothing otherwise.
    void MarkThrough(int offset);
    bool IsWholeRunOwed() const { return mOwed; }
    // RunAll while an opening owes marks (before the text is written, whose runs they keep).
    void FinishOwedMarks() {
        if (mOwed) RunAll();
    }
    // While an opening owes marks, the offset before which every cue's mark is up to date.
    int GetMarkedThrough() const { return mMarkedThrough; }
    // Updates every cue of the script at once.
    void RunAll();
    // RunAll when an opening owes marks, or unless the marks are as the last whole-script run
    // left them and nothing they depend on has changed since.
    void BringUpToDate();
    // Forgets the last whole-script run: the text's paragraph runs were replaced (a read).
    void ForgetWholeRun() { mWholeRun.reset(); }
    // Whole-script runs made so far.
    int GetWholeRunCount() const { return mWholeRunCount; }
    // Takes the mark from every cue of the script.
    void ClearAll();

protected:
    // An edit before the cues marked so far makes them owed again from the edit on.
    void DidChangeText(int offset, int delta) override;

private:
    // What one pass changed: whether any mark changed.
    enum class Marks { kUnchanged, kChanged };
    // Whether a paragraph lies at or past the end of the range the walk updates.
    enum class Beyond { kNo, kYes };
    // Whether the walk goes on after a paragraph.
    enum class Step { kGoOn, kStop };
    // What the walk over the cues carries from one paragraph to the next.
    struct CueWalk;
    // What the marks of a whole-script run depend on, beside the marks themselves.
    struct Inputs {
        std::int64_t changes = -1;
        std::uint64_t generation = 0;
        int length = -1;
        bool on = false;
        std::string marker;
        std::vector<std::pair<KVElementTypeID, KVStyleSheetID>> elements;
        bool operator==(const Inputs&) const = default;
    };

    KVSPText& GetSPText() const;
    // Updates the cues from the paragraph holding `from` to the first cue at or after `to`;
    // answers the end of the last paragraph looked at.
    int UpdateCues(int from, int to, Marks& marks);
    // The same over the paragraphs of a walk made in the text's present state; `stopped` (when
    // given) tells whether the walk reached where UpdateCues stops before its paragraphs ran out.
    int UpdateCuesIn(const KVElementParagraphs& walked, int from, int to, Marks& marks,
                     bool* stopped = nullptr);
    // The name of the nearest cue before the paragraph at `start` in the same scene; empty when
    // none.
    std::string PreviousCueName(int start);
    // A walk with the script's settings, after the cue named `previous`.
    CueWalk StartWalk(std::string previous) const;
    // Updates the paragraph's mark if it is a cue; answers whether the walk stops there.
    Step Visit(CueWalk& walk, const Range& paragraph, KVElementTypeID type, Beyond beyond, Marks& marks);
    // Sets the mark of the paragraph at `start`; answers whether it changed. A cue without a run
    // that is to be marked is added to `newRuns` when that is not null.
    bool SetMark(int start, bool mark, std::vector<int>* newRuns = nullptr);
    void RedrawWhenChanged(Marks marks);
    Inputs InputsNow() const;

    KVScript& mScript;
    // Taken at the end of the last whole-script run; empty once a mark has changed since.
    std::optional<Inputs> mWholeRun;
    int mWholeRunCount = 0;
    // Whether an opening owes the marks past mMarkedThrough.
    bool mOwed = false;
    int mMarkedThrough = 0;
};
