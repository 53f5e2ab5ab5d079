/*
 * Adjusts a phrase in two passes: the spoken-text pass may add a trailing space and lower the
 * first letter, then the sentence pass sets case and a leading space from the two characters
 * before the place. The UTF-16 units are counted on the text as it arrived, before either pass. An
 * empty text returns at once, and the helpers that read the first byte rely on that.
 */
#include "app/Views/KVInsertedText.h"

#include <string_view>

#include "Common/Strings/KVString.h"
#include "FolioText/Utils/KVFolioCharacters.h"

namespace {

bool IsOneOf(char16_t c, std::u16string_view set) {
    return c != 0 && set.find(c) != std::u16string_view::npos;
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsSentenceEnd(char16_t c) {
    return IsOneOf(c, u".!?");
}

bool IsClauseMark(char16_t c) {
    return IsOneOf(c, u",-:;");
}

void UpperFirst(std::string& text) {
    if (text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
}

void LowerFirst(std::string& text) {
    if (text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
}

// Sentence case and spacing after the two characters before the place.
void FitToSentence(std::string& text, const KVInsertedText::Place& place) {
    const char16_t p1 = place.before;
    const char16_t p2 = place.beforeThat;
    if (IsSentenceEnd(p1)) {
        UpperFirst(text);
        if (!IsClauseMark(p2)) text.insert(0, 1, ' ');
    } else if (p1 == u' ') {
        if (!IsSentenceEnd(p2)) LowerFirst(text);
    } else if (p1 == 0 || p1 == u'\r') {
        if (IsClauseMark(p2)) LowerFirst(text);
    } else {
        LowerFirst(text);
        // After "n" and then "d", "Hello" becomes " hello"; right after the opening bracket of a
        // Parenthetical it becomes "hello" without the space.
        const bool afterOpening = place.element == KVElementTypes::kParenthetical && p1 == u'(';
        if (!IsClauseMark(p2) && !afterOpening) text.insert(0, 1, ' ');
    }
}

}  // namespace

std::string KVInsertedText::Fit(const std::string& textUTF8, Spoken spoken, const Place& place) {
    std::string text = textUTF8;
    if (text.empty()) return text;
    const std::u16string units = KVString(text).ToUTF16();
    if (spoken == Spoken::kOn) {
        if (units.size() >= 2 && KVFolioUtils::IsUnitOfClass(units.back(), KVFolioUtils::kClassPunctuation))
            text += ' ';
        if (place.element == KVElementTypes::kParenthetical && text.size() >= 2) LowerFirst(text);
    }
    // A surrogate pair is two units but one character, so a lone emoji skips the sentence pass
    // like a single typed letter.
    const bool oneCharacter = units.size() == 1 || (units.size() == 2 && IsHighSurrogate(units[0]));
    if (!oneCharacter && place.englishInput) FitToSentence(text, place);
    return text;
}
