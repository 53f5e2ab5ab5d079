/*
 * Stamps a note's edits and decides whether its formatted text still stands for its plain text.
 * The setters stamp first and then change one field, so a SetText with different words leaves the
 * formats stale and GetStyledText gives null from then on. ReplaceTextKeepingFormats moves both
 * together through StyledWithText, but the caller has to run Touch if the edit should count as a
 * change.
 */
#include "script/Notes/KVScriptNote.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"

boost::posix_time::ptime KVScriptNote::Now() {
    return boost::posix_time::second_clock::universal_time();
}

void KVScriptNote::Touch() {
    modified = Now();
}

void KVScriptNote::SetText(const std::string& value) {
    Touch();
    text = value;
}

void KVScriptNote::SetColor(const KVColor& value) {
    Touch();
    color = value;
}

void KVScriptNote::SetName(const std::string& value) {
    Touch();
    name = value;
}

void KVScriptNote::SetAuthor(const std::string& value) {
    Touch();
    author = value;
}

void KVScriptNote::SetType(const std::string& value) {
    Touch();
    type = value;
}

std::shared_ptr<KVFolioText> KVScriptNote::GetStyledText() const {
    if (!formatted) return nullptr;
    const std::string plain =
        formatted
            ->GetText(KVRangeSpec(0, formatted->GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                      KVFolioText::EmbeddedMarks::kKeep)
            .ToStdString();
    return plain == text ? formatted : nullptr;
}

// From "red cat" to "red cot" the shared start is 5 bytes and the shared end 1, so only the range
// 5 to 6 is replaced.
std::shared_ptr<KVFolioText> KVScriptNote::StyledWithText(const std::string& value) const {
    const std::shared_ptr<KVFolioText> styled = GetStyledText();
    if (!styled) return nullptr;
    const std::string& before = text;
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < value.size() && before[prefix] == value[prefix]) ++prefix;
    // Back to a character boundary.
    while (prefix > 0 && (static_cast<unsigned char>(before[prefix]) & 0xC0) == 0x80) --prefix;
    std::size_t suffix = 0;
    // Bounded by what the prefix left over, or the two could overlap: "aa" to "aaa" has prefix 2
    // and suffix 0, and inserts one "a" at 2.
    while (suffix < before.size() - prefix && suffix < value.size() - prefix &&
           before[before.size() - 1 - suffix] == value[value.size() - 1 - suffix])
        ++suffix;
    // In UTF-8 "é" and "ĩ" end in the same byte, which must not count as a shared character.
    while (suffix > 0 && (static_cast<unsigned char>(before[before.size() - suffix]) & 0xC0) == 0x80)
        --suffix;
    // The range counts characters, not bytes: a prefix "é" is 2 bytes long but gives start 1.
    const int start = KVString(before.substr(0, prefix)).GetUnicodeLength();
    const int end =
        start + KVString(before.substr(prefix, before.size() - prefix - suffix)).GetUnicodeLength();
    auto copy = std::make_shared<KVFolioText>(*styled);
    copy->SetText(KVString(value.substr(prefix, value.size() - prefix - suffix)), KVRangeSpec(start, end));
    return copy;
}

void KVScriptNote::ReplaceTextKeepingFormats(const std::string& value) {
    // Must run before `text` changes, because StyledWithText compares with the old text.
    formatted = StyledWithText(value);
    text = value;
}
