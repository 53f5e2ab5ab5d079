#pragma once
// KVStyleRunDiver: the walk over the style runs of a range that also enters embedded texts.

#include <functional>
#include <memory>
#include <vector>

#include "engine/memory/TEMemory.h"

class KVFolioText;
class KVRangeSpec;
class KVStyleRun;

// What a walk's callback answers and the walk returns: KVStyleRunDiver::kGoOn goes on; any other
// value stops the walk and is returned as it is.
using KVDiverStatus = int;

// Hands out the style runs of a range of a text in text order; at a run that holds an embedded
// object whose kind keeps texts of its own (the columns of a dual-dialogue block), it then walks
// the whole of each of those texts, deeper objects included. Every run comes with the text it
// belongs to and an offset in the outer text: its own start there, or the start of the embedded
// object that holds it. The kinds that keep texts register an opener for their embedded type.
//
// The counting walk (Dive and Walk on an object, for tags and reports) hands each plain run to a
// callback with a counter of the characters walked: the range start, plus every plain run's
// length (clipped to the range), an embedded block counted as its first text's characters, one
// separator and its second text's characters. In a screenplay text (see SetScreenplayTextTest)
// the runs of other embedded objects (images, omitted-scene markers, header fields) are passed
// over and count nothing; in any other text they go to the callback like plain runs.
// Main thread only.
class KVStyleRunDiver {
public:
    static constexpr KVDiverStatus kGoOn = 0;
    // The answer for a null text or an empty or unresolved range.
    static constexpr KVDiverStatus kNothingToWalk = 2;
    // Called with a copy of the run (valid for the call), the text that holds it and the counter.
    // Calling an empty callback throws std::bad_function_call.
    using Callback = std::function<KVDiverStatus(KVStyleRun* run, KVFolioText* text, int counter)>;
    // Whether a text is a screenplay text.
    using TextTest = std::function<bool(const KVFolioText& text)>;

    KVStyleRunDiver() = default;

    // Walks the range of the text (may be null) with the counter starting at the range start;
    // answers the first non-zero status, kGoOn after the last run, or kNothingToWalk.
    KVDiverStatus Dive(KVFolioText* text, const KVRangeSpec& range, const Callback& callback) const;
    // One level of the walk, the counter shared with the levels above it.
    KVDiverStatus Walk(KVFolioText* text, const KVRangeSpec& range, const Callback& callback,
                       int& counter) const;

    // Answers whether the walk goes on.
    using Visitor = std::function<bool(const KVStyleRun& run, KVFolioText& text, int offset)>;
    // The texts an embedded object of the kind keeps, read from its engine record.
    using TextOpener = std::function<std::vector<std::shared_ptr<KVFolioText>>(TextEngine::MemoryRef record)>;

    // Walks the range; answers false when the visitor stopped the walk.
    static bool Dive(KVFolioText& text, const KVRangeSpec& range, const Visitor& visit);

    // Registers (an empty opener: forgets) the opener of an embedded type.
    static void SetTextOpener(int embeddedType, TextOpener opener);
    // Registers the test of screenplay texts (empty: no text is one).
    static void SetScreenplayTextTest(TextTest test);
};
