#pragma once
// KVTextElement: the text of one paragraph, split into the parts SmartType completes.

#include <string>

#include "aids/smarttype/KVSmartTypeNumbers.h"

class KVSPText;

// Base of the parsers of a Scene Heading, Character or Transition paragraph. Offsets are byte
// offsets into the paragraph's text (UTF-8, without its paragraph mark) and always lie within
// [0, length]. The base answers as a paragraph with no list part.
class KVTextElement {
public:
    explicit KVTextElement(std::string text) : mText(std::move(text)) {}
    virtual ~KVTextElement() = default;

    // The text of the paragraph at the selection, without its mark, quotes straightened.
    static std::string ParagraphAtSelection(KVSPText& text);
    // The same as typed, curly quotes kept.
    static std::string ParagraphAtSelectionAsTyped(KVSPText& text);

    // Whether completion may start at the offset.
    virtual bool CanComplete(int offset) const;
    virtual KVSmartTypePart GetPartAt(int offset) const;
    // Where the part at the offset ends; without trailing spaces unless kept.
    virtual int GetPartEnd(int offset, bool keepTrailingSpaces) const;
    virtual KVSmartTypePart GetNextListPart(int offset) const;

    bool IsEmpty() const { return mText.empty(); }
    const std::string& GetText() const { return mText; }
    int GetLength() const { return static_cast<int>(mText.size()); }

protected:
    // The end moved back over the spaces before it, not below the floor.
    int BackOverSpaces(int end, int floor = 0) const;
    std::string Span(int start, int end) const;

    std::string mText;
};
