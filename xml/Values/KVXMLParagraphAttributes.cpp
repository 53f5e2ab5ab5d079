/*
 * Translates paragraph formats to and from attribute texts. Reading has two steps: the texts are
 * gathered into a Texts, by one visit or by name, and ApplyTo then parses them into the format.
 * Both ways of gathering end in the same ApplyTo, so they accept the same values. An empty text
 * stands for a missing attribute throughout, and a text that cannot be used leaves its field as
 * the caller had it. Writing goes through the same word tables as reading.
 */
#include "xml/Values/KVXMLParagraphAttributes.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphDesc.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Values/KVXMLUtils.h"
#include "xml/Values/KVXMLWord.h"

namespace {

constexpr KVXMLWord<int> kAlignments[] = {{0, "Left"}, {1, "Center"},    {2, "Right"},
                                          {3, "Full"}, {4, "ForceLeft"}, {5, "ForceRight"}};
// Line spacing in 16.16 fixed point; single spacing is stored as 0, and 0x10000 has no word.
constexpr KVXMLWord<int> kSpacings[] = {{0, "1"}, {0x18000, "1.5"}, {0x20000, "2"}, {0x30000, "3"}};
constexpr KVXMLWord<int> kLeadings[] = {{-2, "Very Tight"}, {-1, "Tight"}, {0, "Regular"}, {1, "Loose"}};

// Alignment words match in any letter case; spacing and leading words must match exactly.
enum class Case { kExact, kIgnored };

// Looks the text up as a word, not as a number: spacing "1.5" gives 0x18000, while "1.50" matches
// no row and gives nullopt.
template <std::size_t N>
std::optional<int> ValueOf(const KVXMLWord<int> (&words)[N], const std::string& text, Case wordCase) {
    // No word is empty: a missing attribute (most paragraphs have none) is not compared.
    if (text.empty()) return std::nullopt;
    for (const KVXMLWord<int>& word : words) {
        const bool same = wordCase == Case::kExact
                              ? text == word.word
                              : KVString(text).CompareNoCase(std::string(word.word)) == 0;
        if (same) return word.value;
    }
    return std::nullopt;
}

// A value without a word writes no attribute at all, so a leading of 2 is left out rather than
// written as a text that ValueOf could not read back.
template <std::size_t N>
void WriteWord(KVXML& document, const char* name, const KVXMLWord<int> (&words)[N], int value) {
    if (const char* word = KVXMLWords::WordOf(words, value)) document.SetAttribute(name, word);
}

}  // namespace

// Copies the value into its own string, so the texts stay usable after the visit whose views were
// passed in. A name given twice keeps the later value.
bool KVXMLParagraphAttributes::Texts::Take(std::string_view name, std::string_view value) {
    static constexpr std::pair<std::string_view, std::string Texts::*> kNames[] = {
        {"Alignment", &Texts::alignment},     {"Spacing", &Texts::spacing},
        {"SpaceBefore", &Texts::spaceBefore}, {"Leading", &Texts::leading},
        {"LeftIndent", &Texts::leftIndent},   {"RightIndent", &Texts::rightIndent},
        {"FirstIndent", &Texts::firstIndent}, {"StartsNewPage", &Texts::startsNewPage},
    };
    for (const auto& [text, member] : kNames) {
        if (text != name) continue;
        (this->*member).assign(value);
        return true;
    }
    return false;
}

void KVXMLParagraphAttributes::Texts::ApplyTo(KVParagraphDesc& desc) const {
    if (auto value = ValueOf(kAlignments, alignment, Case::kIgnored)) desc.SetAlignment(*value);
    if (auto value = ValueOf(kSpacings, spacing, Case::kExact)) desc.SetSpacing(*value);
    // A negative space is ignored, and the field is then not marked valid here.
    if (!spaceBefore.empty() && KVString(spaceBefore).ToInt() >= 0)
        desc.SetSpaceBefore(KVString(spaceBefore).ToInt());
    if (auto value = ValueOf(kLeadings, leading, Case::kExact)) desc.SetLeading(*value);
    // Shared by the three indents: each setter runs after its own ToLength has succeeded, so a
    // failed parse never passes on the previous indent's points. ToLength rounds to whole points,
    // halves upwards: 35.5 becomes 36.
    int points = 0;
    if (!leftIndent.empty() && KVXMLUtils::ToLength(leftIndent, points)) desc.SetLeftIndent(points);
    if (!rightIndent.empty() && KVXMLUtils::ToLength(rightIndent, points)) desc.SetRightIndent(points);
    if (!firstIndent.empty() && KVXMLUtils::ToLength(firstIndent, points)) desc.SetFirstIndent(points);
    // Any text present sets the field: "Yes" gives true, and "No" or an unknown word gives an
    // explicit false, unlike a missing attribute, which leaves the format untouched.
    if (!startsNewPage.empty()) desc.SetNewPage(KVXMLUtils::ToBool(startsNewPage, false));
}

void KVXMLParagraphAttributes::Read(KVParagraphDesc& desc) const {
    // Every attribute is optional and most paragraphs have none.
    if (!mDocument.MayHaveAttributes()) return;
    // The element's own attributes in one pass where the document can list them, else by name.
    Texts texts;
    const bool listed = mDocument.VisitAttributes(
        [&texts](std::string_view name, std::string_view value) { texts.Take(name, value); });
    // All eight texts are assigned here, so nothing is left over from the visit that could not
    // list the attributes.
    if (!listed) {
        texts.alignment = mDocument.GetAttribute("Alignment");
        texts.spacing = mDocument.GetAttribute("Spacing");
        texts.spaceBefore = mDocument.GetAttribute("SpaceBefore");
        texts.leading = mDocument.GetAttribute("Leading");
        texts.leftIndent = mDocument.GetAttribute("LeftIndent");
        texts.rightIndent = mDocument.GetAttribute("RightIndent");
        texts.firstIndent = mDocument.GetAttribute("FirstIndent");
        texts.startsNewPage = mDocument.GetAttribute("StartsNewPage");
    }
    texts.ApplyTo(desc);
}

// The validity checks keep unset fields out of the element; reading it back then leaves them unset
// too instead of fixing them to a default.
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
