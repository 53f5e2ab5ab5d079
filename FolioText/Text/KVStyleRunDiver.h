#pragma once
// KVStyleRunDiver: the walk over the style runs of a range that also enters embedded texts.

#include <functional>
#include <memory>
#include <vector>

#include "engine/memory/TEMemory.h"

class KVFolioText;
class KVRangeSpec;
class KVStyleRun;

// Hands out the style runs of a range of a text in text order; at a run that holds an embedded
// object whose kind keeps texts of its own (the columns of a dual-dialogue block), it then walks
// the whole of each of those texts, deeper objects included. Every run comes with the text it
// belongs to and an offset in the outer text: its own start there, or the start of the embedded
// object that holds it. The kinds that keep texts register an opener for their embedded type.
// Main thread only.
class KVStyleRunDiver {
public:
    // Answers whether the walk goes on.
    using Visitor = std::function<bool(const KVStyleRun& run, KVFolioText& text, int offset)>;
    // The texts an embedded object of the kind keeps, read from its engine record.
    using TextOpener = std::function<std::vector<std::shared_ptr<KVFolioText>>(TextEngine::MemoryRef record)>;

    // Walks the range; answers false when the visitor stopped the walk.
    static bool Dive(KVFolioText& text, const KVRangeSpec& range, const Visitor& visit);

    // Registers (an empty opener: forgets) the opener of an embedded type.
    static void SetTextOpener(int embeddedType, TextOpener opener);
};
