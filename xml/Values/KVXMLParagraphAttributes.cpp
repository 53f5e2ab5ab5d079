#include "xml/Values/KVXMLParagraphAttributes.h"

#include <optional>
#include <string>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphDesc.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

struct Word {
    int value;
    const char* text;
};

constexpr Word kAlignments[] = {{0, "Left"}, {1, "Center"},    {2, "Right"},
                                {3, "Full"}, {4, "ForceLeft"}, {5, "ForceRight"}};
// Line spacing in 16.16 fixed point; single spacing is stored as 0, and 0x10000 has no word.
constexpr Word kSpacings[] = {{0, "1"}, {0x18000, "1.5"}, {0x20000, "2"}, {0x30000, "3"}};
constexpr Word kLeadings[] = {{-2, "Very Tight"}, {-1, "Tight"}, {0, "Regular"}, {1, "Loose"}};

enum class Case { kExact, kIgnored };

template <std::size_t N>
const char* WordOf(const Word (&words)[N], int value) {
    for (const Word& word : words) {
        if (word.value == value) return word.text;
    }
    return nullptr;
}

template <std::size_t N>
std::optional<int> ValueOf(const Word (&words)[N], const std::string& text, Case wordCase) {
    // No word is empty: a missing attribute (most paragraphs have none) is not compared.
    if (text.empty()) return std::nullopt;
    for (const Word& word : words) {
        const bool same = wordCase == Case::kExact
                              ? text == word.text
                              : KVString(text).CompareNoCase(std::string(word.text)) == 0;
        if (same) return word.value;
    }
    return std::nullopt;
}

template <std::size_t N>
void WriteWord(KVXML& document, const char* name, const Word (&words)[N], int value) {
    if (const char* word = WordOf(words, value)) document.SetAttribute(name, word);
}

}  // namespace

void KVXMLParagraphAttributes::Read(KVParagraphDesc& desc) const {
    // Every attribute is optional and most paragraphs have none.
    if (!mDocument.MayHaveAttributes()) return;
    std::string text = mDocument.GetAttribute("Alignment");
    if (auto value = ValueOf(kAlignments, text, Case::kIgnored)) desc.SetAlignment(*value);
    text = mDocument.GetAttribute("Spacing");
    if (auto value = ValueOf(kSpacings, text, Case::kExact)) desc.SetSpacing(*value);
    text = mDocument.GetAttribute("SpaceBefore");
    if (!text.empty() && KVString(text).ToInt() >= 0) desc.SetSpaceBefore(KVString(text).ToInt());
    text = mDocument.GetAttribute("Leading");
    if (auto value = ValueOf(kLeadings, text, Case::kExact)) desc.SetLeading(*value);
    int points = 0;
    if (KVXMLUtils::ToLength(mDocument.GetAttribute("LeftIndent"), points)) desc.SetLeftIndent(points);
    if (KVXMLUtils::ToLength(mDocument.GetAttribute("RightIndent"), points)) desc.SetRightIndent(points);
    if (KVXMLUtils::ToLength(mDocument.GetAttribute("FirstIndent"), points)) desc.SetFirstIndent(points);
    text = mDocument.GetAttribute("StartsNewPage");
    if (!text.empty()) desc.SetNewPage(KVXMLUtils::ToBool(text, false));
}

void KVXMLParagraphAttributes::Write(const KVParagraphDesc& desc) const {
    if (desc.IsAlignmentValid()) WriteWord(mDocument, "Alignment", kAlignments, desc.GetAlignment());
    if (desc.IsSpacingValid()) WriteWord(mDocument, "Spacing", kSpacings, desc.GetSpacing());
    if (desc.IsSpaceBeforeValid()) mDocument.SetIntAttribute("SpaceBefore", desc.GetSpaceBefore());
    if (desc.IsLeadingValid()) WriteWord(mDocument, "Leading", kLeadings, desc.GetLeading());
    if (desc.IsLeftIndentValid())
        mDocument.SetAttribute("LeftIndent", KVXMLUtils::FromLength(desc.GetLeftIndent()));
    if (desc.IsRightIndentValid()) {
        mDocument.SetAttribute("RightIndent", KVXMLUtils::FromLength(desc.GetRightIndent()));
    }
    if (desc.IsFirstIndentValid()) {
        mDocument.SetAttribute("FirstIndent", KVXMLUtils::FromLength(desc.GetFirstIndent()));
    }
    if (desc.IsNewPageValid())
        mDocument.SetAttribute("StartsNewPage", KVXMLUtils::FromBool(desc.GetNewPage()));
}
