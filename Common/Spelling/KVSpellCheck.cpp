/*
 * Does the part of spell checking that needs no particular engine: it passes on learned and
 * ignored words, keeps ignored ranges, cuts the text into sentences and announces what must be
 * checked again. Recheck resolves a range against the text, and Invalidate dispatches it under
 * that text's sender, so the checkers watching the text receive it. The text is borrowed: once its
 * destruction is announced the pointer is cleared, and later re-checks do nothing.
 */
#include "Common/Spelling/KVSpellCheck.h"

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVSubject.h"
#include "Common/Spelling/KVSpellCheckDocData.h"
#include "Common/Spelling/KVSpellingInvalidateRangeMessage.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecStatics.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextInterface.h"

KVSpellCheck::KVSpellCheck(KVTextInterface* text) : mText(text) {
    if (mText == nullptr) return;
    // The sender is kept separately so that Notify can recognise the text's destruction without
    // calling into the text.
    mTextSender = mText->GetSubjectSender();
    KVNotificationCenter::GetInstance().AddObserver(this, kKVSubjectWasDestroyed, mTextSender);
}

KVSpellCheck::~KVSpellCheck() {
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
}

void KVSpellCheck::LearnWord(const KVString& word) {
    // The word is recorded only when the engine is ready, but the document is re-checked in either
    // case.
    if (IsEngineReady()) AddLearnedWord(word);
    Recheck(kDocumentRangeSpec, Priority::kNormal);
}

void KVSpellCheck::IgnoreWord(const KVString& word) {
    if (IsEngineReady()) AddIgnoredWord(word);
    Recheck(kDocumentRangeSpec, Priority::kNormal);
}

void KVSpellCheck::IgnoreRange(const Range& range) {
    if (range.IsEmpty()) return;
    // The document's own data takes the range when there is any; otherwise this object keeps it.
    // No re-check is started here, so the caller must ask for one.
    if (KVSpellCheckDocData* data = GetRangeData()) {
        data->AddIgnoredRange(range);
    } else {
        mIgnoredRanges.Add(range);
    }
}

void KVSpellCheck::Recheck(const KVRangeSpec& range, Priority priority) {
    if (mText == nullptr) return;
    Invalidate(mText->GetRange(range), priority);
}

void KVSpellCheck::Invalidate(const Range& range, Priority priority) {
    if (mText == nullptr) return;
    // The message carries this engine, by which a receiving checker decides whether to accept it.
    const KVSpellingInvalidateRangeMessage message(KVRangeSpec(range), priority == Priority::kPriority, this);
    KVNotificationCenter::GetInstance().Dispatch(KVNotification(&message, mText->GetSubjectSender()));
}

void KVSpellCheck::Notify(const KVNotification& notification) {
    if (notification.GetName() != kKVSubjectWasDestroyed || notification.GetSender() != mTextSender) return;
    mText = nullptr;
    KVNotificationCenter::GetInstance().RemoveObserver(this, kKVSubjectWasDestroyed);
}

void KVSpellCheck::InvalidateRange(const KVRangeSpec& range, int flag) {
    Recheck(range, flag != 0 ? Priority::kPriority : Priority::kNormal);
}

std::vector<KVSentence> KVSpellCheck::GetSentences(const KVRangeSpec& spec) {
    std::vector<KVSentence> sentences;
    const Range range = ResolveRange(spec);
    if (range.IsUnresolved()) return sentences;
    int offset = range.start;
    // With sentences at 0 to 10 and 10 to 20, the range 3 to 12 looks at 4 and gets the first,
    // then looks at 11 and gets the second, and stops at 20. Whole sentences are returned, even
    // where they reach outside the range. The test at the end lets an empty range still yield the
    // sentence at its offset.
    do {
        // The sentence is looked up one character on: at a sentence's first character the text
        // answers the sentence before joined to it.
        Range span = {offset, offset};
        KVString text = GetSentenceAt(offset + 1, span);
        // A span that does not pass the offset means nothing was found, so the offset itself is
        // tried. Each round must move forward, or the loop would not end.
        if (span.end <= offset) text = GetSentenceAt(offset, span);
        if (span.end <= offset) break;  // the end of the text
        sentences.emplace_back(text, span.start);
        offset = span.end;
    } while (offset < range.end);
    return sentences;
}

KVWordSeparators::WordInfo KVSpellCheck::GetWordAt(int offset) {
    KVTextInterface* text = GetText();
    return text ? KVWordSeparators(text).NextWord(offset) : KVWordSeparators::WordInfo{};
}

KVSpellCheck::Range KVSpellCheck::ResolveRange(const KVRangeSpec& range) {
    KVTextInterface* text = GetText();
    return text ? text->GetRange(range) : Range();
}

KVString KVSpellCheck::GetSentenceAt(int offset, Range& range) {
    KVTextInterface* text = GetText();
    if (!text) return KVString();
    const Range sentence = text->GetRange(KVSentenceRangeSpec(KVRangeSpec(offset)));
    if (sentence.IsUnresolved()) return KVString();
    // The caller's range is written only on success; GetSentences relies on this, since its preset
    // empty span then reads as nothing found.
    range = sentence;
    return text->GetText(KVRangeSpec(sentence), false, false);
}

void KVSpellCheck::UpdateSpellingCache() {
    // Observers of this engine's own centre are told first, then the whole document is invalidated
    // as normal work through the global centre.
    mCenter.PostNotification(kKVUpdateSpellingCacheNotification);
    InvalidateRange(kDocumentRangeSpec, 0);
}

void KVSpellCheck::TextChanged(int, int) {}
