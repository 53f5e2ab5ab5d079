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
class KVAutoContinuedsProcessor : public KVTextProcessor {
public:
    // Periodic calls per second.
    static constexpr double kFrequency = 2.0;

    // The script must have a text, which outlives the processor.
    explicit KVAutoContinuedsProcessor(KVScript& script);
    ~KVAutoContinuedsProcessor() override;

    // Updates the marks of the cues in the paragraphs the range touches and of the next cue of
    // the same scene after them; the range becomes the span of those paragraphs.
    void ProcessText(Range* range, std::vector<Range>& redo) override;
    // Dirty ranges over much of the script are brought up to date by one RunAll.
    void Process(int budget) override;
    // Updates every cue of the script at once.
    void RunAll();
    // RunAll unless the marks are as the last whole-script run left them and nothing they depend
    // on has changed since.
    void BringUpToDate();
    // Forgets the last whole-script run: the text's paragraph runs were replaced (a read).
    void ForgetWholeRun() { mWholeRun.reset(); }
    // Whole-script runs made so far.
    int GetWholeRunCount() const { return mWholeRunCount; }
    // Takes the mark from every cue of the script.
    void ClearAll();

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
};
