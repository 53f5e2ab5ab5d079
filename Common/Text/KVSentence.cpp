#include "Common/Text/KVSentence.h"

KVSentence::~KVSentence() = default;

KVGenericRange<int> KVSentence::GetRange() const {
    return {mStart, mStart + mText.GetUnicodeLength()};
}

KVGenericRange<int> KVSentence::GetTrimmedRange() const {
    // Spaces and carriage returns are single UTF-16 units and single UTF-8 bytes alike.
    const std::string& bytes = mText.StdString();
    const std::size_t kept = bytes.find_last_not_of(" \r");
    if (kept == std::string::npos) return {mStart, mStart};
    const int trailing = static_cast<int>(bytes.size() - 1 - kept);
    return {mStart, mStart + mText.GetUnicodeLength() - trailing};
}
