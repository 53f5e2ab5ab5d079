#pragma once
// KVSPAutoSpellChecker: the background spell checker of the screenplay text.

#include <memory>

#include "Common/Spelling/KVAutoSpellChecker.h"

// Behaves as KVAutoSpellChecker; the screenplay text is reached through GetText.
class KVSPAutoSpellChecker : public KVAutoSpellChecker {
public:
    KVSPAutoSpellChecker(KVTextInterface& text, std::shared_ptr<KVSpellCheck> engine);

    // The screenplay text being checked.
    KVTextInterface& GetText() const;
};
