#pragma once
// KVFileConverterExportObject: a script written as the converter stream ("fcf").

#include <cstdint>
#include <string>

#include "interchange/Export/KVDocumentExportObject.h"
#include "script/Elements/KVElementTypeID.h"

// "FCF2" and the integers 1, 0, 0, 0, then one "FTXT" chunk per paragraph: the length (4 + the
// text's bytes), the element number and the paragraph's UTF-8 text with its closing carriage
// return (the last paragraph has none), quotes straight and case styles applied. Integers are
// 4 bytes, most significant first. Up to kParagraphsPerStep paragraphs a step, written together
// (the header counts as one unit). The text as shown is read once, at the first step, and cut at its
// paragraph breaks.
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

    // A step per paragraph would spend more on reporting progress than on the paragraph.
    static constexpr int kParagraphsPerStep = 64;

private:
    static void AppendBigEndian(std::string& out, std::uint32_t value);
    // Puts the chunk of the paragraph starting one before the position into the step's bytes and
    // moves the position past it; false after the last.
    bool AppendParagraph(std::int32_t& position);

    std::string mOut;
    ParagraphCutter mParagraphs{*this, Quotes::kStraight};
    ElementWalk mElements{*this};
};
