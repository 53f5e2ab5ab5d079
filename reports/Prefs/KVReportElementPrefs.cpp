/*
 * Builds the nine report formats from a constant table and keeps them all in one font. The
 * constructor turns each table row into an element. Reading a record or setting a name goes
 * through SetFontName, which rewrites the font of each element, so the stored name and the
 * elements agree. Sizes, styles and paragraphs come from the table and are never stored.
 */
#include "reports/Prefs/KVReportElementPrefs.h"

#include "Common/Core/KVUnitConversion.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVParagraphSpec.h"

namespace {

struct Format {
    int size;
    std::int32_t style;
    int alignment;  // -1: the default format's
};

constexpr std::int32_t kBold = KVFontSpec::kBold;
constexpr std::int32_t kItalic = KVFontSpec::kItalic;
constexpr std::int32_t kUnderline = KVFontSpec::kUnderline;
constexpr std::int32_t kCaps = KVFontSpec::kUpperCase;

// Kinds 1 to 9, in order.
constexpr Format kFormats[KVReportElementPrefs::kElementCount] = {
    {18, kBold | kUnderline | kCaps, 1},
    {14, kBold | kItalic | kCaps, -1},
    {12, kBold | kUnderline, -1},
    {12, kBold, -1},
    {12, kBold | kCaps, -1},
    {12, kCaps, -1},
    {12, 0, -1},
    {10, kBold | kCaps, 0},
    {10, kBold | kCaps, 2},
};

const int kLeftIndent = KVUnitConversion::InchesToPoints(1.0);
const int kRightIndent = KVUnitConversion::InchesToPoints(7.5);

KVReportElement MakeElement(int kind, const Format& format, const std::string& fontName) {
    KVParagraphSpec spec;
    KVParagraphDesc paragraph(spec);
    paragraph.SetLeftIndent(kLeftIndent);
    paragraph.SetRightIndent(kRightIndent);
    // With -1 the alignment is not set here, so the paragraph keeps what the default spec gave it;
    // 0 is a real alignment and is applied.
    if (format.alignment >= 0) paragraph.SetAlignment(format.alignment);
    KVFontSpec font;
    font.SetName(fontName);
    font.SetSize(format.size);
    font.SetStyle(format.style);
    font.SetTextColor(KVColor::Black);
    font.SetBackgroundColor(KVColor::White);
    font.SetCustomStyle(0);
    font.SetAdornmentStyle(0);
    font.SetTagNumber(0);
    return KVReportElement(kind, paragraph, font);
}

}  // namespace

KVReportElementPrefs::KVReportElementPrefs() {
    mElements.reserve(kElementCount);
    // Kinds count from 1 and rows from 0: kind 1 takes row 0 (18 points, alignment 1), kind 9
    // takes row 8 (10 points, alignment 2).
    for (int kind = 1; kind <= kElementCount; ++kind)
        mElements.push_back(MakeElement(kind, kFormats[kind - 1], mFontName));
}

void KVReportElementPrefs::Read(KVIStream& stream) {
    std::string name;
    stream >> name;
    // The name goes through the setter because streaming it straight into mFontName would leave
    // the nine elements in the old font.
    SetFontName(name);
}

void KVReportElementPrefs::Write(KVOStream& stream) {
    stream << mFontName;
}

void KVReportElementPrefs::SetFontName(const std::string& name) {
    // Skipping is right only while the elements already carry mFontName, so nothing else may
    // change that member alone.
    if (name == mFontName) return;
    mFontName = name;
    for (KVReportElement& element : mElements) {
        KVFontSpec font = element.GetFontSpec();
        font.SetName(name);
        element.SetFontSpec(font);
    }
}

KVReportElement KVReportElementPrefs::GetElement(int kind) const {
    for (const KVReportElement& element : mElements)
        if (element.GetKind() == kind) return element;
    return KVReportElement();
}
