#include "xml/Values/KVXMLParagraphAttributes.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

namespace {

// The paragraph-format attributes of an element, empty where missing.
struct FormatTexts {
    std::string alignment;
    std::string spacing;
    std::string spaceBefore;
    std::string leading;
    std::string leftIndent;
    std::string rightIndent;
    std::string firstIndent;
    std::string startsNewPage;

    std::string* Named(std::string_view name) {
        static constexpr std::pair<std::string_view, std::string FormatTexts::*> kNames[] = {
            {"Alignment", &FormatTexts::alignment},     {"Spacing", &FormatTexts::spacing},
            {"SpaceBefore", &FormatTexts::spaceBefore}, {"Leading", &FormatTexts::leading},
            {"LeftIndent", &FormatTexts::leftIndent},   {"RightIndent", &FormatTexts::rightIndent},
            {"FirstIndent", &FormatTexts::firstIndent}, {"StartsNewPage", &FormatTexts::startsNewPage},
        };
        for (const auto& [text, member] : kNames)
            if (text == name) return &(this->*member);
        return nullptr;
    }
};

// The element's own attributes in one pass where the document can list them, else by name.
FormatTexts ReadFormatTexts(const KVXML& document) {
    FormatTexts texts;
    const bool listed = document.VisitAttributes([&texts](std::string_view name, std::string_view value) {
        if (std::string* text = texts.Named(name)) text->assign(value);
    });
    if (listed) return texts;
    texts.alignment = document.GetAttribute("Alignment");
    texts.spacing = document.GetAttribute("Spacing");
    texts.spaceBefore = document.GetAttribute("SpaceBefore");
    texts.leading = document.GetAttribute("Leading");
    texts.leftIndent = document.GetAttribute("LeftIndent");
    texts.rightIndent = document.GetAttribute("RightIndent");
    texts.firstIndent = document.GetAttribute("FirstIndent");
    texts.startsNewPage = document.GetAttribute("StartsNewPage");
    return texts;
}

}  // namespace

void KVXMLParagraphAttributes::Read(KVParagraphDesc& desc) const {
    // Every attribute is optional and most paragraphs have none.
    if (!mDocument.MayHaveAttributes()) return;
    const FormatTexts texts = ReadFormatTexts(mDocument);
    if (auto value = ValueOf(kAlignments, texts.alignment, Case::kIgnored)) desc.SetAlignment(*value);
    if (auto value = ValueOf(kSpacings, texts.spacing, Case::kExact)) desc.SetSpacing(*value);
    if (!texts.spaceBefore.empty() && KVString(texts.spaceBefore).ToInt() >= 0)
        desc.SetSpaceBefore(KVString(texts.spaceBefore).ToInt());
    if (auto value = ValueOf(kLeadings, texts.leading, Case::kExact)) desc.SetLeading(*value);
    int points = 0;
    if (!texts.leftIndent.empty() && KVXMLUtils::ToLength(texts.leftIndent, points))
        desc.SetLeftIndent(points);
    if (!texts.rightIndent.empty() && KVXMLUtils::ToLength(texts.rightIndent, points))
        desc.SetRightIndent(points);
    if (!texts.firstIndent.empty() && KVXMLUtils::ToLength(texts.firstIndent, points))
        desc.SetFirstIndent(points);
    if (!texts.startsNewPage.empty()) desc.SetNewPage(KVXMLUtils::ToBool(texts.startsNewPage, false));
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
