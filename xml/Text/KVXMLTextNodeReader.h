#pragma once
// KVXMLTextNodeReader: the reader of a "Text" run.

#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVGenericRange.h"
#include "xml/Text/KVXMLNodeReader.h"

class KVFolioText;

// Appends the element's characters at the end of the text (not owned): in a screenplay they start
// from the font of the last paragraph's element, in a rich text from the format in force at the
// end; the character-format attributes the element carries are applied over exactly them.
class KVXMLTextNodeReader : public KVXMLNodeReader {
public:
    KVXMLTextNodeReader(KVXMLText* owner, KVXML& document, KVFolioText& text)
        : KVXMLNodeReader(owner, document), mText(text) {}

    // Applies the formats in order over the range.
    static void ApplyRunFormat(KVFolioText& text, const std::vector<KVFontDesc>& layers,
                               KVGenericRange<int> range);
    // The same through the owner's knowledge of formats that change nothing: a range of one run
    // whose format took the same layers before without effect is left as it is.
    static void ApplyRunFormat(KVXMLText* owner, KVFolioText& text, const std::vector<KVFontDesc>& layers,
                               KVGenericRange<int> range);

protected:
    void ReadAttributes() override;
    void ReadContent() override;
    void ApplyContent() override;
    KVFolioText& GetText() const { return mText; }

private:
    // The formats a run appended at the position takes, in order: the element's font of a
    // screenplay paragraph, then the run's own fields.
    std::vector<KVFontDesc> RunFormat(int position) const;

    KVFolioText& mText;
    KVFontDesc mFontDesc;
    std::string mCharacters;
};
