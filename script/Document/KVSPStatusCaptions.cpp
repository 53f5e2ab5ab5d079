/*
 * Builds the text of the status area from the current state of the document: shortcut lists for
 * elements and macros, or a caption for the caret. The caret caption first gives way to tag mode,
 * revision mode and a selection, and otherwise describes what Tab and Return would do. Both key
 * descriptions ask the smart-type state first and fall back on the element's own Tab and Return
 * settings. Nothing here changes the document; the one thing kept between calls is the last caret
 * place examined.
 */
#include "script/Document/KVSPStatusCaptions.h"

#include "engine/document/TEDocumentSettings.h"

#include "Common/Strings/KVStringID.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Document/KVSPCommandServices.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Macros/KVMacroObject.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

constexpr const char* kSelectCharacter = "Select Character";
constexpr const char* kSelectElement = "Select Element";
constexpr const char* kSelectExtension = "Select Extension";
constexpr const char* kExtensionsList = "Extensions List";
constexpr const char* kSelectCharacterDialogue = "Select Character, Dialogue";
constexpr const char* kSelectExtensionDialogue = "Select Extension, Dialogue";
constexpr const char* kSelectSceneIntro = "Select Scene Intro";
constexpr const char* kSelectSceneIntroAction = "Select Scene Intro, Action";
constexpr const char* kLocationList = "Location List";
constexpr const char* kSelectLocation = "Select Location";
constexpr const char* kSelectLocationAction = "Select Location, Action";
constexpr const char* kTimeOfDayList = "Time of Day List";
constexpr const char* kSelectTimeOfDay = "Select Time of Day";
constexpr const char* kSelectTimeOfDayAction = "Select Time of Day, Action";
constexpr const char* kDialogue = "Dialogue";
constexpr const char* kAction = "Action";
constexpr const char* kParenthetical = "Parenthetical";
constexpr const char* kTransition = "Transition";

// A macro shortcut: three flag characters and the key.
constexpr std::size_t kShortcutLength = 4;

std::string Localized(int index) {
    return KVStringID(index, KVSPStatusCaptions::kStringList).GetString();
}

bool IsFlagSet(const std::string& shortcut, std::size_t flag) {
    return shortcut[flag] == '1';
}

// The character-name list's part of a cue hint, shared by Tab and Return; decided is false when
// the list passes the key on.
const char* DescribeCharacterList(const KVSmartTypeState& smartType, bool empty, const char* text,
                                  bool& decided) {
    decided = true;
    const bool namesOpen = smartType.IsOpenWith(KVSmartTypeState::kCharacterNames);
    if (!namesOpen && empty) {
        if (!smartType.matchedText.empty()) return text;
    } else if (namesOpen) {
        return text;
    }
    decided = false;
    return "";
}

}  // namespace

// Holds on to the document without owning it, so the document must outlive this object.
KVSPStatusCaptions::KVSPStatusCaptions(KVSPDocument& document) : mDocument(document) {}

KVSPText& KVSPStatusCaptions::Text() const {
    return *mDocument.GetText();
}

std::string KVSPStatusCaptions::BuildElementShortcutCaption() const {
    std::string caption;
    // Follows the order of the element list, and each entry ends in a space: two elements might
    // give "[1] Action [2] Character ".
    for (const KVElement& element : mDocument.GetScript()->GetElements().GetElements()) {
        caption.append("[")
            .append(element.GetShortcut())
            .append("] ")
            .append(element.GetDisplayName())
            .append(" ");
    }
    return caption;
}

std::string KVSPStatusCaptions::BuildMacroShortcutCaption(bool shift, bool second,
                                                          SecondFlag secondFlag) const {
    const bool ignoreSecond = secondFlag == SecondFlag::kIgnore;
    std::string caption;
    for (const KVMacroObject& macro : Text().GetMacros()) {
        const std::string& shortcut = macro.GetShortcut();
        // The flags and the key are read by position below, so a shorter shortcut, such as an
        // empty one, must be skipped first.
        if (shortcut.size() < kShortcutLength) continue;
        if (IsFlagSet(shortcut, 0) != shift) continue;
        if (!ignoreSecond && IsFlagSet(shortcut, 1) != second) continue;
        // The third flag must be set exactly when the second is being ignored, so a macro never
        // appears in both kinds of list. For example, "1005" is listed as "[5]" and its name for
        // shift true and second false, while "0113" is listed only for shift false with the second
        // flag ignored.
        if (IsFlagSet(shortcut, 2) != ignoreSecond) continue;
        caption.append("[").append(shortcut, 3, 1).append("] ").append(macro.GetName()).append(" ");
    }
    return caption;
}

std::string KVSPStatusCaptions::BuildStatusCaption() const {
    KVSPText& text = Text();
    // The order sets the precedence: tag mode hides revision mode, and either hides the key hints
    // even when there is a selection.
    if (KVSPCommandServices::GetInstance().IsTagMode(text)) return Localized(kTagModeCaption);
    if (text.GetTextData().GetRevisionMgr().GetRevisionMode()) return Localized(kRevisionModeCaption);
    const KVGenericRange<int> selection = text.GetSelection();
    if (!selection.IsCaret()) return Localized(kDefaultCaption);
    // The status tick asks eight times a second; while the text and the caret stay, the answer
    // that no hint applies stays too, and is not looked up again.
    static HintPlace known;
    const HintPlace now{TextEngine::GetChangeMark(text.GetEngineRef()), selection.start, false};
    // Only the answer "no hint" is reused. A place that may have hints is worked out again on
    // every call, because the hint also depends on the smart-type state, which the mark and offset
    // do not cover.
    if (known.mark == now.mark && known.offset == now.offset && !known.hints)
        return Localized(kDefaultCaption);
    KVGenericRange<int> paragraph = text.GetParagraphRange(selection.start);
    // The closing return is left out, so a caret just before it counts as being at the end. A
    // paragraph from 10 to 15 with its return at 14 ends at 14 here, and a caret at 14 gets the
    // hints. The first test keeps the lookup from reaching before an empty paragraph.
    if (paragraph.end > paragraph.start && text.GetCharacterAt(paragraph.end - 1) == u'\r') --paragraph.end;
    const bool atEnd = selection.start == paragraph.end;
    // Only an empty parenthesis pair away from its end shows the hints, which takes two characters.
    known = {now.mark, now.offset, atEnd || paragraph.GetLength() == 2};
    if (!known.hints) return Localized(kDefaultCaption);
    const KVElement element = text.GetElement(KVRangeSpec(selection.start));
    // The length test above lets through a two-character paragraph of whatever type, so the
    // element is checked here. With "()" at 20 to 22, a caret at 21 still gets the hints; inside a
    // two-letter Action paragraph it does not.
    const bool emptyPair =
        element.GetTypeID() == KVElementTypes::kParenthetical && paragraph.GetLength() == 2;
    if (!atEnd && !emptyPair) return Localized(kDefaultCaption);
    return DescribeTabKey(element) + ", " + DescribeReturnKey(element);
}

bool KVSPStatusCaptions::IsCaretParagraphEmpty() const {
    KVSPText& text = Text();
    const KVGenericRange<int> paragraph = text.GetParagraphRange(text.GetSelection().start);
    // The range still includes the closing return here, so a paragraph holding nothing else counts
    // as empty, as does a range of no length at the end of the text.
    return paragraph.IsEmpty() ||
           (paragraph.GetLength() == 1 && text.GetCharacterAt(paragraph.start) == u'\r');
}

bool KVSPStatusCaptions::DescribeSmartTyping(Key key, const KVElement& element, bool empty,
                                             std::string& hint) const {
    const KVSmartTypeState smartType = KVSPCommandServices::GetInstance().GetSmartTypeState(Text());
    const bool tab = key == Key::kTab;
    // A character cue with both options off falls through to the open-list test, and then to the
    // element's own settings.
    if (element.GetTypeID() == KVElementTypes::kCharacter &&
        (smartType.characterNameOption || smartType.extensionOption)) {
        hint = tab ? DescribeCueTab(smartType, empty) : DescribeCueReturn(smartType, empty);
        return true;
    }
    // Scene headings are always answered here, so the callers' element fallbacks never run for
    // them. The hint may be empty, and the caller then shows its label alone.
    if (element.GetTypeID() == KVElementTypes::kSceneHeading) {
        hint = tab ? DescribeHeadingTab(smartType, empty) : DescribeHeadingReturn(smartType, empty, element);
        return true;
    }
    if (smartType.IsOpen()) {
        hint = smartType.statusText;
        return true;
    }
    return false;
}

std::string KVSPStatusCaptions::DescribeTabKey(const KVElement& element) const {
    const std::string label = std::string(" ").append(Localized(kTabLabel)).append(" ");
    const bool empty = IsCaretParagraphEmpty();
    std::string hint;
    if (DescribeSmartTyping(Key::kTab, element, empty, hint)) return label + hint;
    // An element may lead to different targets from an empty and a filled paragraph; if the list
    // has no element of the target type, only the label is shown.
    const KVParagraphFill fill = empty ? KVParagraphFill::kEmpty : KVParagraphFill::kHasText;
    const KVElement* target =
        mDocument.GetScript()->GetElements().FindByType(element.GetTabTypeID(KVTabShift::kUp, fill));
    return target ? label + target->GetDisplayName() : label;
}

std::string KVSPStatusCaptions::DescribeReturnKey(const KVElement& element) const {
    const std::string label = Localized(kReturnLabel);
    const bool empty = IsCaretParagraphEmpty();
    std::string hint;
    if (DescribeSmartTyping(Key::kReturn, element, empty, hint)) return label + hint;
    // Reached only when smart typing gave no hint, so an open list takes precedence over this
    // text.
    if (empty || element.GetTypeID() == KVElementTypes::kParenthetical)
        return label + Localized(kReturnOpensHint);
    return label + ReturnElementName(element);
}

// The Return target is stored as an element name, unlike the Tab target, which is a type. No name,
// or one that is not in the list, gives an empty string.
std::string KVSPStatusCaptions::ReturnElementName(const KVElement& element) const {
    const std::string name = element.GetReturnKey();
    if (name.empty()) return "";
    const KVElement* target = mDocument.GetScript()->GetElements().FindByName(name);
    return target ? target->GetDisplayName() : "";
}

std::string KVSPStatusCaptions::DescribeCueTab(const KVSmartTypeState& smartType, bool empty) {
    bool decided = false;
    const char* listed = DescribeCharacterList(smartType, empty, kSelectCharacter, decided);
    if (decided) return listed;
    if (smartType.IsOpenWith(KVSmartTypeState::kExtensions)) return kSelectExtension;
    if (empty) return kTransition;
    // The kind is tested apart from whether the list is open. In a filled cue with both lists
    // closed, Tab offers the extensions list while the option is on, but once the kind is already
    // extensions it moves on to "Parenthetical".
    if (smartType.listKind != KVSmartTypeState::kExtensions && smartType.extensionOption)
        return kExtensionsList;
    return kParenthetical;
}

std::string KVSPStatusCaptions::DescribeCueReturn(const KVSmartTypeState& smartType, bool empty) {
    bool decided = false;
    const char* listed = DescribeCharacterList(smartType, empty, kSelectCharacterDialogue, decided);
    if (decided) return listed;
    if (smartType.IsOpenWith(KVSmartTypeState::kExtensions)) return kSelectExtensionDialogue;
    if (empty) return kSelectElement;
    return kDialogue;
}

// Open lists are tested first, then the kind of a closed one, which tells how far the heading has
// got: after intros comes the location list, after locations the times of day, and after that
// "Action". An empty paragraph skips the location and closed-list cases.
std::string KVSPStatusCaptions::DescribeHeadingTab(const KVSmartTypeState& smartType, bool empty) {
    if (smartType.IsOpenWith(KVSmartTypeState::kSceneIntros)) return kSelectSceneIntro;
    if (smartType.IsOpenWith(KVSmartTypeState::kLocations) && !empty) return kSelectLocation;
    if (smartType.IsOpenWith(KVSmartTypeState::kTimesOfDay)) return kSelectTimeOfDay;
    if (smartType.listKind == KVSmartTypeState::kLocations && !empty) return kTimeOfDayList;
    if (smartType.listKind == KVSmartTypeState::kSceneIntros && !empty) return kLocationList;
    return kAction;
}

std::string KVSPStatusCaptions::DescribeHeadingReturn(const KVSmartTypeState& smartType, bool empty,
                                                      const KVElement& element) const {
    if (smartType.IsOpenWith(KVSmartTypeState::kSceneIntros)) return kSelectSceneIntroAction;
    if (smartType.IsOpenWith(KVSmartTypeState::kLocations) && !empty) return kSelectLocationAction;
    if (smartType.IsOpenWith(KVSmartTypeState::kTimesOfDay)) return kSelectTimeOfDayAction;
    // With no list to choose from, Return follows the heading element's own setting, whereas Tab
    // ends on the fixed word "Action".
    return ReturnElementName(element);
}
