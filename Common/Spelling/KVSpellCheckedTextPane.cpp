#include "Common/Spelling/KVSpellCheckedTextPane.h"

#include "Common/Spelling/KVAutoSpellChecker.h"

KVSpellCheckedTextPane::~KVSpellCheckedTextPane() = default;

void KVSpellCheckedTextPane::SetAutoSpellChecker(std::shared_ptr<KVAutoSpellChecker> checker) {
    mChecker = std::move(checker);
}

void KVSpellCheckedTextPane::RemoveAutoSpellChecker() {
    mChecker.reset();
}

void KVSpellCheckedTextPane::RecheckRange(const KVGenericRange<int>& range) {
    if (mChecker) mChecker->AddRange(range, KVTextProcessor::Priority::kNormal);
}

void KVSpellCheckedTextPane::FocusGained() {
    if (mChecker) mChecker->QueueUncheckedText();
}
