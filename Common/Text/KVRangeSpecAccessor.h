#pragma once
// The interface a text implements so that range specifications can be resolved against it.

#include <cstdint>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Text/KVGenericRange.h"

class KVRangeSpec;
class KVPositionSpec;

// What a range specification may ask of a text. Offsets and ranges are in UTF-16 code units;
// points are in the text's layout coordinates. None of the operations fails: a text answers what
// it has (GetCharacter answers 0 where there is no character).
class KVRangeSpecAccessor {
public:
    virtual ~KVRangeSpecAccessor() = default;

    // The paragraph containing the offset, including its terminating carriage return (13).
    virtual KVGenericRange<int> GetParagraphRange(int offset) = 0;
    // The word at the offset.
    virtual KVGenericRange<int> GetWordRange(int offset) = 0;
    // The laid-out line containing the offset, up to and including its last character.
    virtual KVGenericRange<int> GetLineRange(int offset) = 0;
    // The text laid out on the page with that number.
    virtual KVGenericRange<int> GetPageRange(int page) = 0;
    // The current selection.
    virtual KVGenericRange<int> GetSelection() = 0;
    // {0, number of characters}.
    virtual KVGenericRange<int> GetDocumentRange() = 0;
    // Implementations answer position.GetOffset(*this).
    virtual int GetOffset(const KVPositionSpec& position) = 0;
    // The offset at a point of the layout.
    virtual int GetOffsetFromPoint(const KVGenericPoint<int>& point) = 0;
    // The end of the selection that stays put while the selection is extended; -1 when unknown.
    virtual int GetSelectionAnchor() { return -1; }
    // The text visible in the view.
    virtual KVGenericRange<int> GetVisibleRange() = 0;
    // The UTF-16 code unit at the offset, 0 where there is none.
    virtual char16_t GetCharacter(int offset) = 0;

    // Resolves a specification against this text.
    KVGenericRange<int> GetRange(const KVRangeSpec& spec);
};
