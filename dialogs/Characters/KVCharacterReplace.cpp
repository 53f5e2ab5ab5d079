/*
 * Finds and replaces a name by searching folded copies of the pattern and the text. Folding swaps
 * one unit for one unit, so an offset found in the copy is the same offset in the real text.
 * ReplaceWholeWords takes one snapshot of the text, collects the matches from it and then edits;
 * FindMatch shares the folding and the word test but changes nothing.
 */
#include "dialogs/Characters/KVCharacterReplace.h"

#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVFolioCharacters.h"
#include "aids/find/KVFolioFindReplace.h"
#include "script/Text/KVSPText.h"

namespace KVCharacterReplace {

namespace {

// The curly quotes read as the straight ones they stand for.
char16_t FoldQuote(char16_t unit) {
    if (unit == u'\u2018' || unit == u'\u2019') return u'\'';
    if (unit == u'\u201C' || unit == u'\u201D') return u'"';
    return unit;
}

// Quotes are folded in both modes, and case only when it is ignored: 'b' and 'B' then both compare
// as 'B'.
char16_t Comparable(char16_t unit, Case letterCase) {
    const char16_t folded = FoldQuote(unit);
    return letterCase == Case::kIgnored ? static_cast<char16_t>(KVString::ToUpperChar(folded)) : folded;
}

std::u16string ComparableUnits(const std::u16string& units, Case letterCase) {
    std::u16string comparable(units.size(), u' ');
    for (std::size_t i = 0; i < units.size(); ++i) comparable[i] = Comparable(units[i], letterCase);
    return comparable;
}

// The match is [start, end). Either end of the text counts as a boundary, so "BOB" matches in a
// text that is just "BOB"; in "BOBBY" the unit at 3 is 'B' and rejects it.
bool IsWholeWordAt(const std::u16string& units, std::size_t start, std::size_t end) {
    if (start > 0 && !IsWordBoundary(units[start - 1])) return false;
    return end >= units.size() || IsWordBoundary(units[end]);
}

// The starts of the matches in the comparable units, left to right, none overlapping the last.
std::vector<int> FindMatches(const std::u16string& pattern, const std::u16string& comparable, Words words) {
    std::vector<int> starts;
    if (pattern.empty()) return starts;
    for (std::size_t from = 0; (from = comparable.find(pattern, from)) != std::u16string::npos;) {
        if (words == Words::kAnywhere || IsWholeWordAt(comparable, from, from + pattern.size())) {
            starts.push_back(static_cast<int>(from));
            from += pattern.size();
        } else {
            // A rejected hit moves on by one unit, since a good match may start inside it: for
            // "BOB BOB" in "XBOB BOB BOB" the hit at 1 fails on the X and the one at 5 counts.
            ++from;
        }
    }
    return starts;
}

// Replaces [start, start + length) by the replacement in the format found there.
void ReplaceKeepingFormat(KVFolioText& text, int start, int length, const KVString& replacement) {
    const KVRangeSpec range(start, start + length);
    if (auto* script = dynamic_cast<KVSPText*>(&text)) {
        script->SetText(replacement, range, KVSPText::KeepStyle::kYes);
        return;
    }
    // The format has to be read before SetText, which takes away the units that carry it. An empty
    // replacement leaves nothing to format.
    const KVFontDesc format = text.GetFontDesc(range);
    text.SetText(replacement, range);
    const int added = static_cast<int>(replacement.ToUTF16().size());
    if (added > 0)
        text.SetFontDesc(format, KVRangeSpec(start, start + added), KVFolioText::UndoRecording::kNone);
}

}  // namespace

// The searches here pass folded units, where curly double quotes are already straight; this test
// serves callers with unfolded text.
bool IsWordBoundary(char16_t unit) {
    if (unit == u'\u201C' || unit == u'\u201D') return true;
    return KVFolioFindReplace::IsWordBoundary(unit);
}

int FindMatch(const std::u16string& pattern, const std::u16string& units, int from, Case letterCase,
              Words words) {
    if (pattern.empty() || from < 0) return -1;
    const std::u16string needle = ComparableUnits(pattern, letterCase);
    const std::u16string comparable = ComparableUnits(units, letterCase);
    // A start past the end of the units finds nothing and gives -1.
    for (std::size_t at = static_cast<std::size_t>(from);
         (at = comparable.find(needle, at)) != std::u16string::npos; ++at)
        if (words == Words::kAnywhere || IsWholeWordAt(comparable, at, at + needle.size()))
            return static_cast<int>(at);
    return -1;
}

int ReplaceWholeWords(const std::string& pattern, const std::string& replacement, KVFolioText& text,
                      KVGenericRange<int>& range, Case letterCase, Words words) {
    if (pattern.empty()) return 0;
    const std::u16string needle = ComparableUnits(KVString(pattern).ToUTF16(), letterCase);
    // Stored case and kept embedded marks make the snapshot line up with the text's own positions;
    // leaving a mark out would shift the offsets after it.
    const std::u16string units =
        text.GetUnicodeText(KVRangeSpec(0, text.GetTextSize()), KVFolioText::CaseMapping::kAsStored,
                            KVFolioText::EmbeddedMarks::kKeep);
    const std::vector<int> starts = FindMatches(needle, ComparableUnits(units, letterCase), words);
    const KVString wanted(replacement);
    // From the last match back, so that the offsets found stay where they were.
    for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
        // Read from the snapshot and not the folded copy, because its case shapes the replacement:
        // "BOB" replaced by "Ann" becomes "ANN".
        const std::u16string found = units.substr(static_cast<std::size_t>(*it), needle.size());
        const KVString adjusted =
            KVFolioFindReplace::MatchReplacementCase(KVString::FromUTF16(found), wanted);
        // With "BOB" at 0 and 10 becoming "ROBERT", 10 is done first and 0 still holds; front to
        // back, the second would have moved to 13.
        ReplaceKeepingFormat(text, *it, static_cast<int>(needle.size()), adjusted);
    }
    // Done even when nothing matched. The start is only carried over: the search covers the whole
    // text whatever it is.
    range = {range.start, text.GetTextSize()};
    return static_cast<int>(starts.size());
}

int ReplaceWholeWordsInText(const std::string& pattern, const std::string& replacement, KVFolioText& text) {
    KVGenericRange<int> range{0, text.GetTextSize()};
    return ReplaceWholeWords(pattern, replacement, text, range, Case::kIgnored, Words::kWhole);
}

}  // namespace KVCharacterReplace
