#pragma once
// KVSmartTypeMatching: which list entries a typed key offers, and what is left of them to type.

#include <string>
#include <vector>

#include "aids/smarttype/KVSmartTypeListItem.h"
#include "aids/smarttype/KVSmartTypeNumbers.h"
#include "script/Elements/KVElementTypeID.h"

class KVSmartTypeLists;
class KVTextElement;

namespace KVSmartTypeMatching {

// How many bytes of the entry the key matches as a prefix, letters compared upper-cased and curly
// quotes equal to straight ones; -1 when the key is empty, longer than the entry or no prefix.
int MatchedPrefixLength(const std::string& entry, const std::string& key);
bool StartsWithNoCase(const std::string& entry, const std::string& key);
// The text as the prefix test reads it: curly quotes straight, ASCII letters upper-cased.
std::string Folded(const std::string& text);

// The first entry, in list order, the key begins; empty when none.
std::string FindFirstMatch(const std::vector<std::string>& names, const std::string& key);
// The entry without the part the key matches (empty when the key does not begin it or nothing is
// left).
std::string RestAfterKey(const std::string& entry, const std::string& key);

enum class Letters { kAsListed, kAllCaps };
enum class Order { kList, kAlphabetical };
// The rows a key offers: every entry the key begins (all for an empty key), in list order or by
// name ignoring case (equal names in list order); upper-cased for an all-caps element. A single
// row that is the key itself offers nothing.
std::vector<KVSmartTypeListItem> FilterList(const std::vector<std::string>& names, const std::string& key,
                                            Letters letters, Order order);

// The part of the paragraph being completed: a cue's name or extension, a heading's intro,
// location or time of day, a transition without its leading blanks, else the paragraph.
std::string GetMatchKey(const std::string& paragraph, KVElementTypeID type, KVSmartTypePart part,
                        KVSmartTypeLists& lists);
// The same from the paragraph's parse, made by the element type's parser from that paragraph.
std::string GetMatchKey(const KVTextElement& parsed, const std::string& paragraph, KVElementTypeID type,
                        KVSmartTypePart part);

// The element-choice rows: one per element display name, each with the first character of the
// name, upper-cased, that no earlier row took (none when all of them are taken).
std::vector<KVSmartTypeListItem> MakeElementChoices(const std::vector<std::string>& displayNames);

}  // namespace KVSmartTypeMatching
