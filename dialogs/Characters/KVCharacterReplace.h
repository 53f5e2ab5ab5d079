#pragma once
// KVCharacterReplace: the whole-word search and replace that renaming a character runs over each
// text a screenplay keeps apart from its body.

#include <string>

#include "Common/Text/KVGenericRange.h"

class KVFolioText;

// A match of a name in a text is a whole word when the units next to it are white space,
// punctuation other than the apostrophes (straight or single curly) or a curly double quote.
// Matching ignores case (or not) unit by unit and reads the curly quotes as straight ones, so a
// name with "'s" finds the same name with a curly apostrophe. Offsets and lengths are UTF-16
// units throughout: a name or a replacement of any script lands exactly where the match was.
namespace KVCharacterReplace {

enum class Case { kIgnored, kMatched };
enum class Words { kWhole, kAnywhere };

// Whether the unit ends a word on either side of a match.
bool IsWordBoundary(char16_t unit);

// The start of the first match of the pattern in the units at or after `from` (the match then
// being [start, start + pattern size)); -1 when none is there. An empty pattern matches nowhere.
int FindMatch(const std::u16string& pattern, const std::u16string& units, int from, Case letterCase,
              Words words);

// Replaces every match in the text by the replacement, each in the case of what it replaces
// (all capitals, capitalised, or as given) and in the match's own character format; on a
// screenplay text each replacement is one of the text's set-text commands. Answers the number
// replaced. `range` becomes {its start, the text's new length}; an empty pattern changes
// neither the text nor the range.
int ReplaceWholeWords(const std::string& pattern, const std::string& replacement, KVFolioText& text,
                      KVGenericRange<int>& range, Case letterCase, Words words);
// Over the whole text, case ignored, whole words.
int ReplaceWholeWordsInText(const std::string& pattern, const std::string& replacement, KVFolioText& text);

}  // namespace KVCharacterReplace
