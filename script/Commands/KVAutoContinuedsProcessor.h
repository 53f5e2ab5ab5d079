#pragma once
// KVAutoContinuedsProcessor: the idle-time processor that keeps the automatic continued marks of
// a script's character cues.

#include <string>
#include <vector>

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
    // Updates every cue of the script at once.
    void RunAll();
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
    // Sets the mark of the paragraph at `start`; answers whether it changed.
    bool SetMark(int start, bool mark);
    void RedrawWhenChanged(Marks marks);

    KVScript& mScript;
};
