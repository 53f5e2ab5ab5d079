/*
 * Feeds ranges of one text to the background check and carries out the user's learn and ignore
 * commands. Construction registers with the engine's own notification centre and with the global
 * one, then queues the whole document. After that, work arrives as notifications, which Notify
 * sorts by name and turns into AddRange calls. The commands change the engine and ask it for a
 * re-check, and that request returns to this object as an invalidate notification from the global
 * centre.
 */
#include "Common/Spelling/KVAutoSpellChecker.h"

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Spelling/KVSpellCheck.h"
#include "Common/Spelling/KVSpellingInvalidateRangeMessage.h"
#include "Common/Text/KVRangeSpecStatics.h"
#include "Common/Text/KVTextInterface.h"

KVAutoSpellChecker::KVAutoSpellChecker(KVTextInterface& text, std::shared_ptr<KVSpellCheck> engine)
    : KVSpellCheckProcessor(text, std::move(engine), Registration::kRegistered) {
    KVSpellCheck& spelling = GetEngine();
    // The marker shows other checkers that this engine is taken; their OnInvalidateRange then
    // refuses its messages.
    spelling.SetAttachmentMarker(KVSpellCheck::kAttached);
    spelling.GetNotificationCenter().AddObserver(this, kKVUpdateSpellingCacheNotification);
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    center.AddObserver(this, kKVInvalidateRangeNotification, text.GetSubjectSender());
    center.AddObserver(this, kKVSpellingOptionsChangedNotification);
    SetEnabled(true);
    AddRange(GetDocumentRange(), Priority::kNormal);
}

// The engine outlives the checker, so its centre must not keep a pointer to it either.
KVAutoSpellChecker::~KVAutoSpellChecker() {
    // The global centre may already be gone when the checker is destroyed, so it is asked for
    // without being required.
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) {
        center->RemoveObserverForSender(this, kKVInvalidateRangeNotification, GetText().GetSubjectSender());
        center->RemoveObserver(this, kKVSpellingOptionsChangedNotification);
    }
    GetEngine().GetNotificationCenter().RemoveObserver(this);
}

void KVAutoSpellChecker::Notify(const KVNotification& notification) {
    const std::string name = notification.GetName();
    if (name == kKVInvalidateRangeNotification) {
        if (notification.GetSender() == GetText().GetSubjectSender()) OnInvalidateRange(notification);
    } else if (name == kKVSpellingOptionsChangedNotification) {
        // Changed options can alter the verdict on any word, so the whole document is queued
        // again, ahead of normal work.
        AddRange(GetDocumentRange(), Priority::kPriority);
    }
}

// Accepts the re-checks of its own engine and of engines that no background checker works with;
// another checker's engine speaks for that checker only.
void KVAutoSpellChecker::OnInvalidateRange(const KVNotification& notification) {
    const auto* message = dynamic_cast<const KVSpellingInvalidateRangeMessage*>(notification.GetMessage());
    // The cast gives null for a missing message or one of another type, and such a notification is
    // passed over.
    if (message == nullptr) return;
    const KVSpellCheck* engine = message->GetEngine();
    // A message that names no engine is refused.
    const bool accepted = engine == &GetEngine() ||
                          (engine != nullptr && engine->GetAttachmentMarker() != KVSpellCheck::kAttached);
    if (!accepted) return;
    const Range range = GetText().GetRange(message->GetRangeSpec());
    AddRange(range, message->IsPriority() ? Priority::kPriority : Priority::kNormal);
}

void KVAutoSpellChecker::LearnWord(const KVString& word) {
    GetEngine().LearnWord(word);
}

void KVAutoSpellChecker::LearnWordInRange(const KVRangeSpec& range) {
    // Learning already queues the whole document as normal work; the second request brings the
    // text on screen forward.
    LearnWord(GetText().GetText(range, false, false));
    RecheckVisibleText();
}

void KVAutoSpellChecker::IgnoreWordInRange(const KVRangeSpec& range) {
    GetEngine().IgnoreWord(GetText().GetText(range, false, false));
    RecheckVisibleText();
}

void KVAutoSpellChecker::IgnoreRange(const KVRangeSpec& range) {
    // The engine only records the range and announces nothing, so the re-check that follows is
    // what refreshes the marks.
    GetEngine().IgnoreRange(GetText().GetRange(range));
    RecheckVisibleText();
}

void KVAutoSpellChecker::IgnoreSelection() {
    IgnoreRange(kSelectionRangeSpec);
}

std::pair<int, int> KVAutoSpellChecker::FindMisspelling(const KVRangeSpec& range) {
    return GetEngine().FindMisspelling(range);
}

int KVAutoSpellChecker::GetEngineState() {
    return GetEngine().GetState(0);
}

void KVAutoSpellChecker::RecheckVisibleText() {
    GetEngine().Recheck(kVisibleRangeSpec, Priority::kPriority);
}
