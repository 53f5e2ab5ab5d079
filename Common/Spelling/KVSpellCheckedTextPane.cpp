/*
 * Passes a pane's spelling requests on to the checker it currently holds. The checker is shared
 * and may be absent, so each forwarding method tests the pointer first. The menu actions also wrap
 * their plain range in a KVRangeSpec on the way.
 */
#include "Common/Spelling/KVSpellCheckedTextPane.h"

#include "Common/Spelling/KVAutoSpellChecker.h"
#include "Common/Text/KVRangeSpec.h"

KVSpellCheckedTextPane::~KVSpellCheckedTextPane() = default;

void KVSpellCheckedTextPane::SetAutoSpellChecker(std::shared_ptr<KVAutoSpellChecker> checker) {
    mChecker = std::move(checker);
}

// Drops only this pane's reference; the checker lives on while another shared pointer holds it.
void KVSpellCheckedTextPane::RemoveAutoSpellChecker() {
    mChecker.reset();
}

void KVSpellCheckedTextPane::RecheckRange(const KVGenericRange<int>& range) {
    if (mChecker) mChecker->AddRange(range, KVTextProcessor::Priority::kNormal);
}

void KVSpellCheckedTextPane::FocusGained() {
    if (mChecker) mChecker->QueueUncheckedText();
}

void KVSpellCheckedTextPane::IgnoreRange(const KVGenericRange<int>& range) {
    if (mChecker) mChecker->IgnoreRange(KVRangeSpec(range));
}

void KVSpellCheckedTextPane::IgnoreAllInRange(const KVGenericRange<int>& range) {
    if (mChecker) mChecker->IgnoreWordInRange(KVRangeSpec(range));
}

void KVSpellCheckedTextPane::LearnRange(const KVGenericRange<int>& range) {
    if (mChecker) mChecker->LearnWordInRange(KVRangeSpec(range));
}

bool KVSpellCheckedTextPane::IsAutoCheckEnabled() const {
    return mChecker && mChecker->IsEnabled();
}

// A setting made while no checker is held is lost: it is not stored for one set later.
void KVSpellCheckedTextPane::SetCheckerEnabled(bool enabled) {
    if (mChecker) mChecker->SetEnabled(enabled);
}
