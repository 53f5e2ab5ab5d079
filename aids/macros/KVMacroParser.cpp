/*
 * Watches typed characters for macro aliases and runs the macro whose alias has just been
 * completed. HandleTypedCharacter first looks for an alias that ends in the new character; failing
 * that, a separator makes it compare the word before the caret. Both routes end in ApplyAlias,
 * which either offers the macro for confirmation or deletes the typed alias and applies it. The
 * new character is not yet in the text during all this, so words and ranges account for it
 * separately. The lookup tables are kept between keystrokes and rebuilt when the macro list or its
 * aliases differ.
 */
#include "aids/macros/KVMacroParser.h"

#include <algorithm>
#include <exception>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVUserLiason.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Elements/KVElement.h"
#include "script/Macros/KVMacroObject.h"
#include "script/Text/KVSPElementChanges.h"
#include "script/Text/KVSPText.h"
#include "script/Undo/KVScriptActions.h"

namespace {

std::u16string Upper(const std::u16string& units) {
    KVString text = KVString::FromUTF16(units);
    text.ToUpper();
    return text.ToUTF16();
}

std::u16string UnitsOf(const std::string& text) {
    return KVString(text).ToUTF16();
}

// Both cases of a letter's low byte enter the tables of an alias that ignores case.
void Enter(std::bitset<256>& row, char16_t unit, bool ignoreCase) {
    // Only the low byte is kept, so different characters can share a bit: U+0141 sets the same one
    // as "A", 0x41. A set bit therefore only means "possible", and the full comparison decides.
    row.set(unit & 0xFF);
    if (!ignoreCase) return;
    const std::u16string one(1, unit);
    KVString lower = KVString::FromUTF16(one);
    lower.ToLower();
    for (char16_t c : lower.ToUTF16()) row.set(c & 0xFF);
    for (char16_t c : Upper(one)) row.set(c & 0xFF);
}

}  // namespace

// One parser serves its callers, with tables for one macro list at a time; a text with another
// list makes them load again.
std::shared_ptr<KVMacroParser> KVMacroParser::GetInstance() {
    static const std::shared_ptr<KVMacroParser> instance = std::make_shared<KVMacroParser>();
    return instance;
}

// The apostrophe and the hyphen are not listed, so "don't" and "well-known" each count as one
// word.
bool KVMacroParser::IsSeparator(char16_t unit) {
    switch (unit) {
        case u' ':
        case u'\t':
        case u'\r':
        case u'\n':
        case 0x00A0:
        case u'!':
        case u',':
        case u'.':
        case u';':
        case u'?':
        case u':':
        case u'"':
        case u'(':
        case u')':
        case u'[':
        case u']':
        case u'{':
        case u'}':
        case u'/':
        case u'<':
        case u'>':
        case 0x201C:
        case 0x201D:
        case 0x2014:
        case 0x2013:
            return true;
        default:
            return false;
    }
}

bool KVMacroParser::Loaded(const std::vector<KVMacroObject>& macros) const {
    // The address alone is not enough, since a list can be edited in place; the alias texts and
    // options are compared as well. Other parts of a macro are not, because the tables do not hold
    // them.
    if (mMacros != &macros || mLoadedFrom.size() != macros.size()) return false;
    for (std::size_t i = 0; i < macros.size(); ++i)
        if (mLoadedFrom[i].second != macros[i].GetAliasOptions() ||
            mLoadedFrom[i].first != macros[i].GetAliasText())
            return false;
    return true;
}

void KVMacroParser::LoadAliases(const std::vector<KVMacroObject>& macros) {
    if (Loaded(macros)) return;
    ++mLoads;
    mMacros = &macros;
    mLoadedFrom.clear();
    mAliases.clear();
    for (auto& row : mPositions) row.reset();
    mFinal.reset();
    for (std::size_t i = 0; i < macros.size(); ++i) {
        const KVMacroObject& macro = macros[i];
        // Recorded even for an empty alias, so that this list stays as long as the macro list.
        // Otherwise Loaded would fail on the size and the tables would be rebuilt at each key.
        mLoadedFrom.emplace_back(macro.GetAliasText(), macro.GetAliasOptions());
        const std::u16string alias = UnitsOf(macro.GetAliasText());
        if (alias.empty()) continue;
        const bool ignoreCase = !macro.HasAliasOption(KVMacroObject::kMatchCase);
        const std::size_t length = alias.size();
        // Positions count back from the alias's end: "int" enters t in row 0, n in row 1 and i in
        // row 2.
        for (std::size_t k = 0; k < length && k < static_cast<std::size_t>(kLookBack); ++k)
            Enter(mPositions[k], alias[length - 1 - k], ignoreCase);
        Enter(mFinal, alias.back(), ignoreCase);
        // The index is the one in the macro list, which differs from the position here once an
        // empty alias has been skipped.
        mAliases.push_back({ignoreCase ? Upper(alias) : alias, macro.GetAliasOptions(), i});
    }
}

bool KVMacroParser::AliasEquals(const KVMacroObject& macro, const std::u16string& typed) {
    const std::u16string alias = UnitsOf(macro.GetAliasText());
    if (macro.HasAliasOption(KVMacroObject::kMatchCase)) return alias == typed;
    return alias == typed || Upper(alias) == Upper(typed);
}

// Grows the candidate backwards from the new character, one unit a round, so the shortest matching
// alias wins, and among equals the first in the list. With "nt" and "int" both defined, typing t
// after "in" finds "nt". An alias longer than kLookBack is not found this way.
const KVMacroObject* KVMacroParser::FindAliasEndingHere(KVSPText& text, char16_t character, int caret) {
    LoadAliases(text.GetMacros());
    if (mAliases.empty() || !mFinal.test(character & 0xFF) || !mPositions[0].test(character & 0xFF))
        return nullptr;
    std::u16string candidate(1, character);
    for (int length = 1; length <= kLookBack; ++length) {
        if (length > 1) {
            // The new character is the last unit, so with the caret at 10 the third unit from the
            // end is read at 8.
            const int offset = caret - (length - 1);
            if (offset < 0) return nullptr;
            const char16_t unit = text.GetCharacterAt(offset);
            // No alias has this byte at this distance from its end, so no longer candidate can
            // match either.
            if (!mPositions[static_cast<std::size_t>(length - 1)].test(unit & 0xFF)) return nullptr;
            candidate.insert(candidate.begin(), unit);
        }
        const std::u16string upper = Upper(candidate);
        for (const Alias& alias : mAliases) {
            if (alias.text.size() != candidate.size()) continue;
            const bool matchCase = (alias.options & KVMacroObject::kMatchCase) != 0;
            if (alias.text == (matchCase ? candidate : upper)) return &(*mMacros)[alias.index];
        }
    }
    return nullptr;
}

bool KVMacroParser::IsActiveHere(KVSPText& text, const KVMacroObject& macro) {
    const std::vector<std::string> names = macro.GetActivateInNames();
    if (names.empty()) return true;
    // The element is looked up where the selection starts; without one, only the name "All" can
    // match.
    const KVElement* element = text.GetElementAt(KVRangeSpec(text.GetSelection().start));
    for (const std::string& name : names)
        if (name == "All" || (element && element->GetName() == name)) return true;
    return false;
}

// Gives the units from the last separator up to the offset, at most 255. In "go int" with offset 6
// it stops at 3 and answers "int"; right after a separator the word is empty.
std::u16string KVMacroParser::GetWordBeforeCaret(KVSPText& text, int offset) {
    int start = offset;
    while (start > 0 && !IsSeparator(text.GetCharacterAt(start - 1)) && offset - start < 255) --start;
    std::u16string word;
    for (int i = start; i < offset; ++i) word.push_back(text.GetCharacterAt(i));
    return word;
}

bool KVMacroParser::HandleTypedCharacter(KVSPText& text, char16_t character) {
    // Any further character drops an open offer, 0xFFFF included, which is why this comes before
    // the test for it.
    if (text.IsMacroPending()) {
        KVUserLiason::GetInstance().HidePendingMacroPrompt();
        text.ClearPendingMacro();
    }
    if (character == 0xFFFF) return false;
    const int caret = text.GetSelection().start;
    const KVMacroObject* macro = FindAliasEndingHere(text, character, caret);
    if (!macro) {
        ExpandWordBeforeSeparator(text, character, caret);
        return false;
    }
    if (!IsActiveHere(text, *macro)) return false;
    // A copy: applying the macro edits the text that holds the list.
    const KVMacroObject found = *macro;
    if (!found.HasAliasOption(KVMacroObject::kWordOnly))
        return ApplyAlias(text, found, caret, false, character);
    const int size = text.GetTextLength();
    // A word-only alias must be the whole word, not just its end, and no word may go on after the
    // caret. With the alias "int", finishing "print" gives the word "print", and nothing is
    // applied.
    const bool wordEnds = caret >= size || IsSeparator(text.GetCharacterAt(caret));
    std::u16string word = GetWordBeforeCaret(text, caret);
    word.push_back(character);
    if (wordEnds && AliasEquals(found, word)) return ApplyAlias(text, found, caret, false, character);
    return false;
}

void KVMacroParser::ExpandWordBeforeSeparator(KVSPText& text, char16_t character, int caret) {
    if (!IsSeparator(character)) return;
    const std::u16string word = GetWordBeforeCaret(text, caret);
    if (word.empty()) return;
    for (const KVMacroObject& macro : text.GetMacros()) {
        if (macro.GetAliasText().empty() || !AliasEquals(macro, word)) continue;
        const KVMacroObject found = macro;
        // The result is not used: the separator is not part of the alias, and the caller still
        // gets false for it.
        ApplyAlias(text, found, caret, true, character);
        return;
    }
}

bool KVMacroParser::ApplyAlias(KVSPText& text, const KVMacroObject& macro, int caret, bool afterSeparator,
                               char16_t character) {
    const int length = static_cast<int>(UnitsOf(macro.GetAliasText()).size());
    // For "int" with the caret at 10, the alias fills [7, 10) when a separator follows it. When
    // its last letter is the new character, only two units are in the text and it starts at 8.
    const int start = afterSeparator ? caret - length : caret - length + 1;
    if (start < 0) return false;
    if (macro.HasAliasOption(KVMacroObject::kConfirm)) {
        // The second range ends one past the caret, [8, 11) in the same example, because it counts
        // the new character as already inserted.
        const KVGenericRange<int> range = afterSeparator ? KVGenericRange<int>{caret - length, caret}
                                                         : KVGenericRange<int>{caret - length + 1, caret + 1};
        text.SetPendingMacro(macro, range);
        try {
            text.ShowPendingMacroPrompt();
        } catch (const std::exception&) {
            // A text shown nowhere has no caret to show the offer at: Return still accepts it.
        }
        return false;
    }
    std::u16string typed;
    // Read before the deletion, and from the text rather than the macro, so the macro receives the
    // alias in the case it was typed in.
    for (int i = start; i < caret; ++i) typed.push_back(text.GetCharacterAt(i));
    if (!afterSeparator) typed.push_back(character);
    // Lives to the end of the method, so the deletion and the macro's own edits fall within one
    // undo group.
    const KVUndoScope group(text.GetUndoable(), KVScriptAction::kMacro);
    // A one-unit alias has nothing in the text yet: start equals the caret and there is nothing to
    // delete.
    if (caret > start) text.DeleteText(KVRangeSpec(start, caret));
    text.SetSelection(KVRangeSpec(start), KVFolioText::CaretDisplay::kShown);
    text.ApplyMacro(macro, KVString::FromUTF16(typed));
    return true;
}
