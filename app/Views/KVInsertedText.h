#pragma once
// KVInsertedText: how text that arrives whole (a dictated phrase, an input method's commit) is
// fitted to the place where it goes.

#include <string>

#include "script/Elements/KVElementTypeID.h"

// Pure rules, over UTF-8 text; the text view asks them before it types the text as one key. Case
// changes act on the first byte only, so a text whose first character is not ASCII keeps its
// case.
class KVInsertedText {
public:
    enum class Spoken { kOff, kOn };  // the preference "Use Speech Commands"

    struct Place {
        char16_t before = 0;        // the character just before the selection start (0: none)
        char16_t beforeThat = 0;    // the one before it
        bool englishInput = false;  // the keyboard input language is English
        KVElementTypeID element = KVElementTypes::kInvalid;  // of the caret paragraph; kInvalid: none
    };

    // The text as it is typed at the place: with the spoken-text rules a phrase of two or more
    // UTF-16 units ending in punctuation gets a space after it and one in a Parenthetical a small
    // first letter; then, with an English input language and more than one character, sentence
    // case and spacing after the characters before the place.
    static std::string Fit(const std::string& textUTF8, Spoken spoken, const Place& place);
};
