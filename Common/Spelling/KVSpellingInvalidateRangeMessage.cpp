/*
 * Fills the re-check request from its arguments and answers with one fixed notification name,
 * whatever range or priority it carries.
 */
#include "Common/Spelling/KVSpellingInvalidateRangeMessage.h"

KVSpellingInvalidateRangeMessage::KVSpellingInvalidateRangeMessage(const KVRangeSpec& range, bool priority,
                                                                   KVSpellCheck* engine)
    : mEngine(engine), mRange(range), mPriority(priority) {}

std::string KVSpellingInvalidateRangeMessage::GetName() const {
    return kKVInvalidateRangeNotification;
}
