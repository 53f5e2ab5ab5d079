#pragma once
// KVSpellCheckProcessor: the idle-time processor that checks the spelling of one text.

#include <memory>
#include <vector>

#include "Common/Text/KVTextProcessor.h"

class KVSpellCheck;

// Hands the dirty text, chunk by chunk, to its spelling engine; where the engine's results
// change, the range is redrawn and an invalidation is posted so that every view of the text
// draws the new misspellings. Shares the engine with the text's spelling manager.
class KVSpellCheckProcessor : public KVTextProcessor {
public:
    // Periodic calls per second.
    static constexpr double kFrequency = 2.0;

    // The engine must not be null (KVException otherwise).
    KVSpellCheckProcessor(KVTextInterface& text, std::shared_ptr<KVSpellCheck> engine,
                          Registration registration);
    ~KVSpellCheckProcessor() override;

    KVSpellCheck& GetEngine() const { return *mEngine; }
    const std::shared_ptr<KVSpellCheck>& GetSharedEngine() const { return mEngine; }

    void ProcessText(Range* range, std::vector<Range>& redo) override;

private:
    std::shared_ptr<KVSpellCheck> mEngine;
};
