#pragma once
// KVFileConverterExportObject: a script written as the converter stream ("fcf").

#include <cstddef>
#include <optional>
#include <string>

#include "interchange/Export/KVDocumentExportObject.h"
#include "script/Elements/KVElementTypeID.h"

// "FCF2" and the integers 1, 0, 0, 0, then one "FTXT" chunk per paragraph: the length (4 + the
// text's bytes), the element number and the paragraph's UTF-8 text with its closing carriage
// return (the last paragraph has none), quotes straight and case styles applied. Integers are
// 4 bytes, most significant first. One paragraph a step (the header counts as one unit). The
// text as shown is read once, at the first step, and cut at its paragraph breaks.
class KVFileConverterExportObject : public KVDocumentExportObject {
public:
    static constexpr int kFileKind = 19;

    KVFileConverterExportObject(KVMultiPageText* text, std::unique_ptr<KVOStream> stream,
                                const std::string& name);

    bool DoStep(std::int32_t& position) override;
    std::int32_t GetStepCount() override;

    // The element number of an element type (0 for every type without one).
    static std::int32_t NumberForElement(KVElementTypeID type);
    static std::string BigEndian(std::uint32_t value);

private:
    // The text of the paragraph [start, end) as shown, cut from the whole text read once: the
    // same as TextOf of the paragraph, since case styles and straightened quotes neither make nor
    // take paragraph breaks. TextOf answers should the cut not end at the paragraph's break.
    std::string ParagraphTextOf(int start, int end, int length);

    bool mCutting = true;  // false once a cut missed: TextOf answers from then on
    std::optional<std::string> mShown;
    std::size_t mShownAt = 0;
    int mShownStart = 0;  // the offset of the paragraph the cut stands at
};
