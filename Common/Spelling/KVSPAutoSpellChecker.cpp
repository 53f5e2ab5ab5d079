/*
 * Adds a permission test to the background checker's enabled state; the function is asked only
 * when the base class is enabled.
 */
#include "Common/Spelling/KVSPAutoSpellChecker.h"

#include <utility>

KVSPAutoSpellChecker::KVSPAutoSpellChecker(KVTextInterface& text, std::shared_ptr<KVSpellCheck> engine)
    : KVAutoSpellChecker(text, std::move(engine)) {}

KVTextInterface& KVSPAutoSpellChecker::GetText() const {
    return KVAutoSpellChecker::GetText();
}

bool KVSPAutoSpellChecker::IsEnabled() const {
    return KVAutoSpellChecker::IsEnabled() && (!mPermission || mPermission());
}
