#include "script/Elements/KVElementUtils.h"

#include <array>
#include <string_view>

#include "Common/Core/KVUnitConversion.h"
#include "Common/Events/KVKey.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphIterator.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Elements/KVElementNames.h"
#include "script/Script/KVScript.h"

namespace {

namespace Names = KVElementNames;

constexpr std::int32_t kUpper = KVFontSpec::kUpperCase;
constexpr std::int32_t kBoldUnderlinedUpper =
    KVFontSpec::kUpperCase | KVFontSpec::kBold | KVFontSpec::kUnderline;
constexpr auto kLeft = KVParagraphSpec::kAlignLeft;
constexpr auto kCenter = KVParagraphSpec::kAlignCenter;

// One default element. A function-key shortcut of 0 stands for a character key: the digit
// shortcut's character with the modifier bits `characterModifiers`.
struct DefaultElement {
    std::string_view name;
    std::int32_t style;
    double leftInches;
    double rightInches;
    std::int32_t spaceBefore;
    std::int32_t alignment;
    bool newPage;
    std::string_view returnKey;
    std::string_view paginateAs;
    std::string_view digitShortcut;
    std::int32_t functionKey;
};

constexpr std::int32_t kEndOfActModifiers = 0x29;

// General takes F10: the other elements take F1 to F9 and ":", and the first element with a
// shortcut wins a key, so General's must be one no other default element uses.
constexpr std::array<DefaultElement, 11> kDefaultElements{{
    {Names::kGeneral, 0, 1.5, 7.5, 0, kLeft, false, Names::kGeneral, "", "0", KVKey::kF1 + 9},
    {Names::kSceneHeading, kUpper, 1.5, 7.5, 2, kLeft, false, Names::kAction, "", "1", KVKey::kF1},
    {Names::kAction, 0, 1.5, 7.5, 1, kLeft, false, Names::kAction, "", "2", KVKey::kF1 + 1},
    {Names::kCharacter, kUpper, 3.5, 7.25, 1, kLeft, false, Names::kDialogue, "", "3", KVKey::kF1 + 2},
    {Names::kParenthetical, 0, 3.0, 5.5, 0, kLeft, false, Names::kDialogue, "", "4", KVKey::kF1 + 3},
    {Names::kDialogue, 0, 2.5, 6.0, 0, kLeft, false, Names::kAction, "", "5", KVKey::kF1 + 4},
    {Names::kTransition, kUpper, 5.5, 7.097, 1, kLeft, false, Names::kSceneHeading, "", "6", KVKey::kF1 + 5},
    {Names::kShot, kUpper, 1.5, 7.5, 1, kLeft, false, Names::kAction, Names::kSceneHeading, "7",
     KVKey::kF1 + 6},
    {Names::kCastList, kUpper, 1.5, 7.5, 0, kLeft, false, Names::kAction, Names::kAction, "8",
     KVKey::kF1 + 7},
    {Names::kNewAct, kBoldUnderlinedUpper, 1.5, 7.5, 1, kCenter, true, Names::kSceneHeading,
     Names::kSceneHeading, "9", KVKey::kF1 + 8},
    {Names::kEndOfAct, kBoldUnderlinedUpper, 1.5, 7.5, 2, kCenter, false, Names::kNewAct, Names::kCharacter,
     ":", 0},
}};

std::string ShortcutOf(const DefaultElement& row, KVShortcutKeys keys) {
    if (keys == KVShortcutKeys::kDigits) return std::string(row.digitShortcut);
    if (row.functionKey != 0) return KVKey(row.functionKey).GetName();
    return KVKey(static_cast<char32_t>(row.digitShortcut.front()), kEndOfActModifiers).GetName();
}

KVElement MakeElement(const DefaultElement& row, KVShortcutKeys keys) {
    KVElement element;
    element.SetName(std::string(row.name));
    element.GetFontSpec().SetStyle(row.style);
    KVParagraphSpec& paragraph = element.GetParagraphSpec();
    paragraph.SetLeftIndent(KVUnitConversion::InchesToPoints(row.leftInches));
    paragraph.SetRightIndent(KVUnitConversion::InchesToPoints(row.rightInches));
    paragraph.SetSpaceBefore(row.spaceBefore);
    paragraph.SetAlignment(row.alignment);
    paragraph.SetNewPage(row.newPage);
    element.SetReturnKey(std::string(row.returnKey));
    element.SetPaginateAs(std::string(row.paginateAs));
    element.SetShortcut(ShortcutOf(row, keys));
    return element;
}

// Whether the paragraph at the offset still has the element (by name ignoring case, as the search
// for the next paragraph of an element compares).
bool HasElement(KVScript& script, int offset, const KVElement& element) {
    const KVElement* found = script.GetElementAt(KVPositionSpec(offset));
    return found && KVString(element.GetName()).CompareNoCase(found->GetName()) == 0;
}

// The start of the paragraph after the one at the offset; -1 after the last.
int NextParagraphStart(KVScript& script, int offset) {
    const KVPositionSpec position(offset);
    KVParagraphIterator it = KVParagraphIterator::Begin(*script.GetPagedText(), &position);
    ++it;
    return it == KVParagraphIterator::End(*script.GetPagedText()) ? -1 : (*it).start;
}

// Retypes the paragraph at the offset and answers where the search goes on: at the same offset
// once the paragraph lost the source element, past it when neither the target's type nor the
// target itself could take it away (-1 when it was the last).
int ConvertParagraph(KVScript& script, int offset, const KVElement& source, const KVElement& target) {
    using Fixups = KVScript::ElementFixups;
    using Restyle = KVScript::Restyle;
    const KVRangeSpec caret(offset);
    script.ApplyElementOfType(target.GetTypeID(), caret, Fixups::kApply, Restyle::kYes);
    if (!HasElement(script, offset, source)) return offset;
    script.ApplyElement(target, caret, Fixups::kApply, Restyle::kYes, KVScript::SceneNumbers::kClear);
    if (!HasElement(script, offset, source)) return offset;
    return NextParagraphStart(script, offset);
}

}  // namespace

namespace KVElementUtils {

void AddDefaultElements(std::vector<KVElement>& elements, KVShortcutKeys keys) {
    elements.reserve(elements.size() + kDefaultElements.size());
    for (const DefaultElement& row : kDefaultElements) elements.push_back(MakeElement(row, keys));
}

bool IsStandardElementName(const std::string& text) {
    for (std::string_view name : {Names::kGeneral, Names::kSceneHeading, Names::kAction, Names::kCharacter,
                                  Names::kParenthetical, Names::kDialogue, Names::kTransition})
        if (KVString(text).EqualsNoCase(KVString(std::string(name)))) return true;
    return false;
}

void ConvertElementParagraphs(const std::string& sourceName, const std::string& targetName,
                              KVScript& script) {
    if (sourceName == targetName || !script.GetText()) return;
    const KVElement* source = script.GetElements().FindByName(sourceName);
    const KVElement* target = script.GetElements().FindByName(targetName);
    if (!source || !target) return;
    // Copies: applying elements may rebuild the list the pointers point into.
    const KVElement from = *source;
    const KVElement to = *target;
    for (int offset = 0; offset >= 0;) {
        const int start = script.FindNextParagraphOfElement(from, KVPositionSpec(offset));
        if (start < 0) return;
        offset = ConvertParagraph(script, start, from, to);
    }
}

}  // namespace KVElementUtils
