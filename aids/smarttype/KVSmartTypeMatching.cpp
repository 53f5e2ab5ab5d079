/*
 * Compares typed text with list names through one fold of quotes and ASCII case, and builds the
 * rows a list shows. MatchedPrefixLength is the base: the first match, the rest after the key and
 * the row filter all go through it, so they agree on what matches. GetMatchKey picks the piece of
 * a paragraph to compare, using the parser of its element type. No state is kept between calls.
 */
#include "aids/smarttype/KVSmartTypeMatching.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "Common/Strings/KVString.h"
#include "aids/smarttype/KVCharacterElement.h"
#include "aids/smarttype/KVElementTextUtils.h"
#include "aids/smarttype/KVSceneHeading.h"
#include "aids/smarttype/KVTransition.h"

namespace KVSmartTypeMatching {

namespace {

// The character at the position read as the prefix test reads it: curly quotes (three bytes in
// UTF-8) as the straight quote, ASCII letters upper-cased, any other byte as it is. Advances the
// position past what it read.
char ReadFolded(std::string_view text, std::size_t& at) {
    // The position must lie inside the text. A quote sequence cut short at the end fails the
    // length test and is read one byte at a time.
    if (at + 2 < text.size() && text[at] == '\xE2' && text[at + 1] == '\x80') {
        const char third = text[at + 2];
        if (third == '\x98' || third == '\x99') {
            at += 3;
            return '\'';
        }
        if (third == '\x9C' || third == '\x9D') {
            at += 3;
            return '"';
        }
    }
    const char c = text[at++];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

}  // namespace

// The result counts bytes of the entry, not of the key, because a curly quote takes three bytes
// where the typed one takes one. For the entry O’NEIL and the key O'N it is 5, which leaves EIL as
// the rest. An empty key gives -1, the same as a mismatch.
int MatchedPrefixLength(const std::string& entry, const std::string& key) {
    if (key.empty()) return -1;
    std::size_t inEntry = 0;
    std::size_t inKey = 0;
    while (inKey < key.size()) {
        if (inEntry >= entry.size()) return -1;
        if (ReadFolded(entry, inEntry) != ReadFolded(key, inKey)) return -1;
    }
    return static_cast<int>(inEntry);
}

bool StartsWithNoCase(const std::string& entry, const std::string& key) {
    return MatchedPrefixLength(entry, key) >= 0;
}

// Each curly quote shrinks to one byte, so positions in the result do not fit the original text.
std::string Folded(const std::string& text) {
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) folded.push_back(ReadFolded(text, at));
    return folded;
}

// A match needs at least one character of the entry, so an empty result can only mean that none
// was found.
std::string FindFirstMatch(const std::vector<std::string>& names, const std::string& key) {
    for (const std::string& name : names)
        if (StartsWithNoCase(name, key)) return name;
    return {};
}

std::string RestAfterKey(const std::string& entry, const std::string& key) {
    const int matched = MatchedPrefixLength(entry, key);
    return matched < 0 ? std::string() : entry.substr(static_cast<std::size_t>(matched));
}

std::vector<KVSmartTypeListItem> FilterList(const std::vector<std::string>& names, const std::string& key,
                                            Letters letters, Order order) {
    std::vector<KVSmartTypeListItem> rows;
    for (const std::string& name : names) {
        // The empty key is tested apart because StartsWithNoCase is false for it; here it takes
        // the whole list.
        if (!key.empty() && !StartsWithNoCase(name, key)) continue;
        rows.emplace_back(letters == Letters::kAllCaps ? KVElementTextUtils::ToUpper(name) : name);
    }
    // A sole row that equals the key has nothing left to offer. The comparison is exact and comes
    // after any capitals are applied, so the key john keeps the row JOHN.
    if (rows.size() == 1 && rows.front().GetName() == key) rows.clear();
    if (order == Order::kAlphabetical)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const KVSmartTypeListItem& a, const KVSmartTypeListItem& b) {
                             return KVString(a.GetName()).CompareNoCase(b.GetName()) < 0;
                         });
    return rows;
}

std::string GetMatchKey(const std::string& paragraph, KVElementTypeID type, KVSmartTypePart part,
                        KVSmartTypeLists& lists) {
    if (type == KVElementTypes::kCharacter)
        return GetMatchKey(KVCharacterElement(paragraph, lists), paragraph, type, part);
    if (type == KVElementTypes::kSceneHeading)
        return GetMatchKey(KVSceneHeading(paragraph, lists), paragraph, type, part);
    if (type == KVElementTypes::kTransition) return KVTransition::ParseTransition(paragraph, false);
    return paragraph;
}

std::string GetMatchKey(const KVTextElement& parsed, const std::string& paragraph, KVElementTypeID type,
                        KVSmartTypePart part) {
    if (type == KVElementTypes::kCharacter) {
        // The cast gives null when the parsed element is of another class; then, as for a part
        // that is not a cue's, the whole paragraph is the key.
        const auto* cue = dynamic_cast<const KVCharacterElement*>(&parsed);
        if (cue && part == KVSmartTypePart::kCharacterName) return cue->GetName();
        if (cue && part == KVSmartTypePart::kCharacterExtension) return cue->GetExtension();
        return paragraph;
    }
    if (type == KVElementTypes::kSceneHeading) {
        const auto* heading = dynamic_cast<const KVSceneHeading*>(&parsed);
        if (heading && part == KVSmartTypePart::kSceneIntro) return heading->GetIntro();
        if (heading && part == KVSmartTypePart::kLocation) return heading->GetLocation();
        if (heading && part == KVSmartTypePart::kTimeOfDay) return heading->GetTimeOfDay();
        return paragraph;
    }
    if (type == KVElementTypes::kTransition) return KVTransition::ParseTransition(paragraph, false);
    return paragraph;
}

// Names choose in order, each taking its first ASCII character not yet taken, so reordering them
// can change the shortcuts. Scene Heading, Action and Shot get S, A and H, since S is gone by the
// third. A name with no free character keeps 0.
std::vector<KVSmartTypeListItem> MakeElementChoices(const std::vector<std::string>& displayNames) {
    std::vector<KVSmartTypeListItem> rows;
    std::string taken;
    for (const std::string& name : displayNames) {
        char shortcut = 0;
        for (char c : name) {
            const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
            // Bytes from 0x80 up are pieces of longer UTF-8 characters and cannot stand alone as a
            // shortcut.
            if (static_cast<unsigned char>(upper) >= 0x80 || taken.find(upper) != std::string::npos) continue;
            shortcut = upper;
            break;
        }
        if (shortcut) taken += shortcut;
        rows.emplace_back(name, shortcut);
    }
    return rows;
}

}  // namespace KVSmartTypeMatching
