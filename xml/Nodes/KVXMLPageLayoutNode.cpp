/*
 * Reads and writes the page settings as attributes of one element, with the paper size in a child.
 * Read and Write just open the element and leave the work to the virtual ReadContent and
 * WriteContent, so a derived class can add settings while the cursor stands there, and its GetText
 * decides which text is meant. Margins are filed as whole points, the paper size as inches with
 * two decimals.
 */
#include "xml/Nodes/KVXMLPageLayoutNode.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "Common/Core/KVUnitConversion.h"
#include "Common/Graphics/KVColor.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVFolioData.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Values/KVXMLUtils.h"
#include "xml/Values/KVXMLWord.h"

namespace {

// One margin of the page settings: its attribute and its default in points.
struct MarginField {
    // The field holds points, but the default is kept in inches and converted when it is needed:
    // 1.0 inch is 72 points.
    const char* attribute;
    std::int32_t KVMultiPageData::*field;
    double defaultInches;
};

const std::array<MarginField, 4> kMargins{{
    {"TopMargin", &KVMultiPageData::topMargin, 1.0},
    {"BottomMargin", &KVMultiPageData::bottomMargin, 1.0},
    {"HeaderMargin", &KVMultiPageData::headerMargin, 0.5},
    {"FooterMargin", &KVMultiPageData::footerMargin, 0.5},
}};

const KVXMLWord<int> kLeadingWords[] = {
    {-1, "VeryTight"},
    {0, "Tight"},
    {1, "Normal"},
    {2, "Loose"},
};

// Has to be a value of the table above, because WordOfLeading looks up its word as the fallback.
constexpr int kNormalLeading = 1;
constexpr KVColor kDefaultBackground{65535, 65535, 65535};
constexpr KVColor kDefaultForeground{0, 0, 0};
constexpr KVColor kDefaultInvisibles{49344, 49344, 49344};

int LeadingOfWord(const std::string& word) {
    return KVXMLWords::ValueOf(kLeadingWords, word, kNormalLeading);
}

std::string WordOfLeading(int leading) {
    // A leading without a word, such as 5, is filed as "Normal" and so reads back as 1.
    return KVXMLWords::WordOf(kLeadingWords, leading, KVXMLWords::WordOf(kLeadingWords, kNormalLeading));
}

// ToColor is called only for text that IsColorString accepts, so the fallback covers both missing
// and malformed colours.
KVColor ColorOr(const std::string& text, const KVColor& fallback) {
    return KVXMLUtils::IsColorString(text) ? KVXMLUtils::ToColor(text) : fallback;
}

// A number of inches rounded half up to two decimals; 0 for a text that does not start with a
// (finite) number. The decimal point is "." whatever the process locale.
double ToInches(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && (*begin == ' ' || *begin == '\t')) ++begin;
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are stepped over by
    // hand. A minus sign it takes itself.
    if (begin != end && *begin == '+') ++begin;
    double value = 0.0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The finite test is needed because std::from_chars also parses "inf" and "nan". Text after
    // the number is ignored: "8.5 in" gives 8.5.
    if (error != std::errc() || stop == begin || !std::isfinite(value)) return 0.0;
    // For example, 8.266 becomes 826.6, then 827.1 with the half added, then 827 after the floor,
    // and 8.27 is returned.
    return std::floor(value * 100.0 + 0.5) / 100.0;
}

}  // namespace

void KVXMLPageLayoutNode::Read() {
    KVXMLReadNode node(mDocument, kElementName);
    ReadContent();
}

void KVXMLPageLayoutNode::Write() {
    KVXMLNewNode node(mDocument, kElementName);
    WriteContent();
}

void KVXMLPageLayoutNode::ReadContent() {
    KVMultiPageText& text = GetText();
    ReadMargins();
    text.SetSpacingMode(LeadingOfWord(mDocument.GetAttribute("DocumentLeading")));
    text.SetSmartQuotes(KVXMLUtils::ToBool(mDocument.GetAttribute("UsesSmartQuotes"), true));
    text.SetBackgroundColor(ColorOr(mDocument.GetAttribute("BackgroundColor"), kDefaultBackground));
    text.SetForegroundColor(ColorOr(mDocument.GetAttribute("ForegroundColor"), kDefaultForeground));
    // Comes after the background and foreground it follows, and before the invisibles colour, so
    // that the value read for the latter is set last.
    text.ApplyThemeColors();
    text.SetInvisiblesColor(ColorOr(mDocument.GetAttribute("InvisiblesColor"), kDefaultInvisibles));
    ReadPaperSize();
}

void KVXMLPageLayoutNode::ReadMargins() {
    KVMultiPageData& data = GetText().GetMultiPageData();
    for (const MarginField& margin : kMargins) {
        // -1 is the answer for an attribute that gives no number and selects the default; other
        // negatives become 0. For the top margin, -1 therefore gives 72 points and -2 gives 0.
        const int points = mDocument.GetIntAttribute(margin.attribute);
        // A margin reaches into the page from its edge: a negative one read from a file would
        // lay text out beyond the paper, so it is taken as no margin.
        if (points == -1)
            data.*margin.field = KVUnitConversion::InchesToPoints(margin.defaultInches);
        else
            data.*margin.field = points < 0 ? 0 : points;
    }
}

void KVXMLPageLayoutNode::ReadPaperSize() {
    KVXMLReadNode node(mDocument, "PageSize");
    if (!node.Exists()) return;
    const std::string width = node.GetAttribute("Width");
    const std::string height = node.GetAttribute("Height");
    // The size counts only as a pair: with one side missing, the paper keeps both of its present
    // measures.
    if (!width.empty() && !height.empty()) GetText().SetPaperSize(ToInches(width), ToInches(height));
}

void KVXMLPageLayoutNode::WriteContent() {
    KVMultiPageText& text = GetText();
    const KVMultiPageData& data = text.GetMultiPageData();
    for (const MarginField& margin : kMargins)
        mDocument.SetIntAttribute(margin.attribute, data.*margin.field);
    mDocument.SetAttribute("DocumentLeading", WordOfLeading(text.GetSpacingMode()));
    mDocument.SetAttribute("UsesSmartQuotes", KVXMLUtils::FromBool(text.GetSmartQuotes()));
    mDocument.SetAttribute("BackgroundColor", KVXMLUtils::FromColor(text.GetBackgroundColor()));
    mDocument.SetAttribute("ForegroundColor", KVXMLUtils::FromColor(text.GetForegroundColor()));
    mDocument.SetAttribute("InvisiblesColor", KVXMLUtils::FromColor(text.GetInvisiblesColor()));
    // The attributes above go to the element under the cursor, so the child is opened after them.
    WritePaperSize();
}

void KVXMLPageLayoutNode::WritePaperSize() {
    KVXMLNewNode node(mDocument, "PageSize");
    // Two decimals agree with the rounding in ToInches, so a width filed as 8.27 reads back as
    // 8.27.
    node.SetAttribute("Width", KVXMLUtils::FormatFixed(2, GetText().GetPaperWidth()));
    node.SetAttribute("Height", KVXMLUtils::FormatFixed(2, GetText().GetPaperHeight()));
}
