#pragma once
// KVTextSelection: a resolved range of a text with the questions smart copy and paste asks.

#include "Common/Text/KVGenericRange.h"

class KVRangeSpec;
class KVTextInterface;

// A range resolved once against a text (offsets in UTF-16 code units) together with the text,
// which is not owned and must outlive the record. The paragraph questions resolve paragraph
// specifications against the text at the moment they are asked.
struct KVTextSelection {
    KVGenericRange<int> range;        // {INT_MAX, 0} before it is resolved
    KVTextInterface* text = nullptr;  // not owned

    // The text's current selection.
    explicit KVTextSelection(KVTextInterface& selectionText);
    // The specification resolved against the text.
    KVTextSelection(KVTextInterface& selectionText, const KVRangeSpec& spec);

    // The paragraph, with its carriage return, that contains range.start.
    KVGenericRange<int> GetFirstParagraph() const;
    // The paragraph, with its carriage return, that contains range.end.
    KVGenericRange<int> GetLastParagraph() const;
    int GetLength() const { return range.end - range.start; }
    bool IsAtTextStart() const { return range.start == 0; }
    bool IsAtTextEnd() const;
    // True when the last paragraph ends at the end of the text.
    bool IsInLastParagraph() const;
    // True when the range is not empty and its first character is a carriage return.
    bool StartsWithReturn() const;
    // True when the range is not empty and its last character is a carriage return.
    bool EndsWithReturn() const;

private:
    bool IsReturnAt(int offset) const;
};
