#pragma once
// KVAutoCastListProcessor: the idle-time processor that keeps the cast list of each scene of a
// screenplay text.

#include <vector>

#include "Common/Text/KVTextProcessor.h"

class KVSPText;

// Edits of the text (through the processor registry) make their surroundings dirty; the periodic
// pass rebuilds the cast lists of the scenes the dirty ranges touch, through the owning script's
// scene list. A text without script is left alone. Made by the text (not owned), which outlives
// it; main thread only.
class KVAutoCastListProcessor : public KVTextProcessor {
public:
    // Periodic calls per second.
    static constexpr double kFrequency = 2.0;

    explicit KVAutoCastListProcessor(KVSPText& text);
    ~KVAutoCastListProcessor() override;

    void ProcessText(Range* range, std::vector<Range>& redo) override;
    // Dirty ranges over much of the script are brought up to date by rebuilding every scene's
    // cast list in one walk.
    void Process(int budget) override;

private:
    KVSPText& mSPText;
};
