#include "Common/Spelling/KVSpellCheck.h"

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVSubject.h"
#include "Common/Spelling/KVSpellingInvalidateRangeMessage.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecStatics.h"
#include "Common/Text/KVTextInterface.h"

KVSpellCheck::KVSpellCheck(KVTextInterface* text) : mText(text) {
    if (mText == nullptr) return;
    mTextSender = mText->GetSubjectSender();
    KVNotificationCenter::GetInstance().AddObserver(this, kKVSubjectWasDestroyed, mTextSender);
}

KVSpellCheck::~KVSpellCheck() {
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
}

void KVSpellCheck::LearnWord(const KVString& word) {
    if (IsEngineReady()) AddLearnedWord(word);
    Recheck(kDocumentRangeSpec, Priority::kNormal);
}

void KVSpellCheck::IgnoreWord(const KVString& word) {
    if (IsEngineReady()) AddIgnoredWord(word);
    Recheck(kDocumentRangeSpec, Priority::kNormal);
}

void KVSpellCheck::IgnoreRange(const Range& range) {
    if (!range.IsEmpty()) mIgnoredRanges.Add(range);
}

void KVSpellCheck::Recheck(const KVRangeSpec& range, Priority priority) {
    if (mText == nullptr) return;
    Invalidate(mText->GetRange(range), priority);
}

void KVSpellCheck::Invalidate(const Range& range, Priority priority) {
    if (mText == nullptr) return;
    const KVSpellingInvalidateRangeMessage message(KVRangeSpec(range), priority == Priority::kPriority, this);
    KVNotificationCenter::GetInstance().Dispatch(KVNotification(&message, mText->GetSubjectSender()));
}

void KVSpellCheck::Notify(const KVNotification& notification) {
    if (notification.GetName() != kKVSubjectWasDestroyed || notification.GetSender() != mTextSender) return;
    mText = nullptr;
    KVNotificationCenter::GetInstance().RemoveObserver(this, kKVSubjectWasDestroyed);
}
