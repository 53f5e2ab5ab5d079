#pragma once
// KVCharacterElement: a Character cue split into the name and its extension.

#include <string>

#include "aids/smarttype/KVTextElement.h"

class KVSmartTypeLists;

// The cue as typed: the name is [0, extension start), the extension [extension start, extension
// end), and the dialogue-top marker, when the cue holds it, [marker start, marker end). Known
// names and extensions of the lists are recognised while they are being typed.
class KVCharacterElement : public KVTextElement {
public:
    KVCharacterElement(const std::string& text, KVSmartTypeLists& lists);

    bool CanComplete(int offset) const override;
    KVSmartTypePart GetPartAt(int offset) const override;
    int GetPartEnd(int offset, bool keepTrailingSpaces) const override;
    KVSmartTypePart GetNextListPart(int offset) const override;

    // Trimmed at both ends, upper-cased.
    std::string GetName() const;
    // Trimmed at the end, upper-cased.
    std::string GetExtension() const;
    int GetExtensionStart() const { return mExtensionStart; }
    int GetExtensionEnd() const { return mExtensionEnd; }
    int GetMarkerStart() const { return mMarkerStart; }
    int GetMarkerEnd() const { return mMarkerEnd; }

    // The text before the first "(", without leading blanks, and trailing ones when asked.
    static std::string ParseName(const std::string& text, bool trim);
    // The text from the last "(" on (empty without one), trimmed the same way.
    static std::string ParseExtension(const std::string& text, bool trim);

private:
    void Parse(KVSmartTypeLists& lists);

    int mExtensionStart = 0;
    int mExtensionEnd = 0;
    int mMarkerStart = 0;
    int mMarkerEnd = 0;
};
