#pragma once
// KVSPTypingParagraphs: the paragraph edits that the screenplay text's keys share.

#include <string>

#include "Common/Text/KVGenericRange.h"

class KVElement;
class KVFolioScrapText;
class KVSPText;

// The paragraph queries and edits of the typing keys, which the paste and the element changes
// use too. It keeps no state of its own: made on the spot over a text, or held by a key handler
// for its text. Offsets are UTF-16 offsets of the text.
class KVSPTypingParagraphs {
public:
    // The carriage return that ends a paragraph, and the engine's line break inside one.
    static constexpr const char* kParagraphBreak = "\r";
    static constexpr const char16_t kSoftLineBreak[] = u"\n";

    // The text (not owned) outlives this.
    explicit KVSPTypingParagraphs(KVSPText& text) : mText(text) {}

    // The paragraph holding the offset, without its carriage return.
    KVGenericRange<int> TextRange(int offset) const;
    // Whether that paragraph holds alternate lines of dialogue.
    bool HoldsAlternates(int offset) const;
    // The caret paragraph has no text, or is a Parenthetical holding only "(" or "()".
    bool IsCaretParagraphEffectivelyEmpty() const;
    // The offset of an empty paragraph at the offset, made by splitting its paragraph at the
    // selection when it has text (the scrap's paste location when a scrap, not owned, is given).
    int IsolateCaretParagraph(int offset, KVFolioScrapText* scrap) const;
    // Puts the speaker of the paragraph at the offset (its own text for a Character paragraph,
    // else the nearest cue above it) into the paragraph after it as a Character paragraph;
    // false when there is no speaker or no script.
    bool InsertCharacterCue(int offset) const;
    // Opens a paragraph of the element that follows the given one (its Return key) at the
    // selection; a soft line break when the list has no such element; nothing for null.
    void InsertNextElementParagraph(const KVElement* element) const;

    // The units upper-cased as the text's case mapping does it.
    static std::u16string UpperCased(const std::u16string& units);

private:
    KVSPText& mText;
};
