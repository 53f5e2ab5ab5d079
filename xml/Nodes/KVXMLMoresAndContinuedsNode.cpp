/*
 * Maps the marker settings to a font element and two groups of attributes. Each group is a table
 * of member function pointers that writing and reading both walk, so a further attribute of either
 * kind needs just one more row. Writing takes the settings from the text, while reading builds a
 * complete settings object first and hands it over in a single call.
 */
#include "xml/Nodes/KVXMLMoresAndContinuedsNode.h"

#include <string>

#include "Common/Fonts/KVFontDesc.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Text/KVSPText.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

constexpr const char* kElement = "MoresAndContinueds";
constexpr const char* kDialogueBreaks = "DialogueBreaks";
constexpr const char* kSceneBreaks = "SceneBreaks";

// One attribute of a group: a marker text, or a switch, with its accessors.
struct Field {
    // A row fills either the text pair or the switch pair and leaves the other two null.
    // WriteGroup tells the kinds apart by getText and ReadGroup by setText, so a row with only
    // half a pair would lead to a call through a null member pointer.
    const char* attribute;
    std::string (KVMoreContinued::*getText)() const;
    void (KVMoreContinued::*setText)(const std::string&);
    bool (KVMoreContinued::*getSwitch)() const;
    void (KVMoreContinued::*setSwitch)(bool);
};

// The attributes of the two groups, in writing order.
const Field kDialogueFields[] = {
    {"DialogueBottom", &KVMoreContinued::GetDialogueBottom, &KVMoreContinued::SetDialogueBottom, nullptr,
     nullptr},
    {"DialogueTop", &KVMoreContinued::GetDialogueTop, &KVMoreContinued::SetDialogueTop, nullptr, nullptr},
    {"BottomOfPage", nullptr, nullptr, &KVMoreContinued::GetBottomOfPage, &KVMoreContinued::SetBottomOfPage},
    {"TopOfNext", nullptr, nullptr, &KVMoreContinued::GetTopOfNext, &KVMoreContinued::SetTopOfNext},
    {"AutomaticCharacterContinueds", nullptr, nullptr, &KVMoreContinued::GetAutomaticCharacterContinueds,
     &KVMoreContinued::SetAutomaticCharacterContinueds},
};
const Field kSceneFields[] = {
    {"SceneBottomOfPage", nullptr, nullptr, &KVMoreContinued::GetSceneBottomOfPage,
     &KVMoreContinued::SetSceneBottomOfPage},
    {"SceneTopOfNext", nullptr, nullptr, &KVMoreContinued::GetSceneTopOfNext,
     &KVMoreContinued::SetSceneTopOfNext},
    {"ContinuedNumber", nullptr, nullptr, &KVMoreContinued::GetContinuedNumber,
     &KVMoreContinued::SetContinuedNumber},
    {"SceneBottom", &KVMoreContinued::GetSceneBottom, &KVMoreContinued::SetSceneBottom, nullptr, nullptr},
    {"SceneTop", &KVMoreContinued::GetSceneTop, &KVMoreContinued::SetSceneTop, nullptr, nullptr},
};

// N is deduced from the table passed in, so the loop covers every row without a separate count.
template <std::size_t N>
void WriteGroup(KVXML& document, const char* name, const Field (&fields)[N],
                const KVMoreContinued& settings) {
    // Closes when the function returns, so two calls in a row make sibling groups, the layout in
    // which ReadSettings looks for the second one.
    KVXMLNewNode group(document, name);
    for (const Field& field : fields) {
        const std::string value =
            field.getText ? (settings.*field.getText)() : KVXMLUtils::FromBool((settings.*field.getSwitch)());
        group.SetAttribute(field.attribute, value);
    }
}

// A switch takes "Yes" and "No" in any case ("YES" meant off before); other words leave it.
void ReadSwitch(const std::string& value, const Field& field, KVMoreContinued& settings) {
    (settings.*field.setSwitch)(KVXMLUtils::ToBoolAnyCase(value, (settings.*field.getSwitch)()));
}

// Reads the group's attributes at the cursor.
template <std::size_t N>
void ReadGroup(const KVXML& document, const Field (&fields)[N], KVMoreContinued& settings) {
    for (const Field& field : fields) {
        const std::string value = document.GetAttribute(field.attribute);
        if (field.setText) {
            // An empty value keeps the text that `settings` came with, which is the standard one
            // when called from ReadSettings.
            if (!value.empty()) (settings.*field.setText)(value);
        } else {
            ReadSwitch(value, field, settings);
        }
    }
}

// The settings of the element under the cursor; the cursor ends where it began.
KVMoreContinued ReadSettings(KVXML& document) {
    // Everything starts out standard because the steps below overwrite only what the element
    // gives; a missing group thus keeps its standard values.
    KVMoreContinued settings = KVMoreContinued::StandardSettings();
    KVFontDesc font;
    KVXMLUtils::ReadFontSpecElement(document, font);
    settings.SetFontSpec(font);
    // The scene group is looked for among the dialogue group's siblings, or among the children
    // when the dialogue group is missing.
    const bool dialogue = document.MoveToChild(kDialogueBreaks);
    if (dialogue) ReadGroup(document, kDialogueFields, settings);
    const bool scene = dialogue ? document.MoveToSibling(kSceneBreaks) : document.MoveToChild(kSceneBreaks);
    if (scene) ReadGroup(document, kSceneFields, settings);
    // Both groups lie one level below the element, so one step up is enough whether one or both
    // were found. With neither found the cursor has not gone down, and a step up would leave the
    // element.
    if (dialogue || scene) document.MoveToParent();
    return settings;
}

}  // namespace

void KVXMLMoresAndContinuedsNode::Write() {
    const KVMoreContinued& settings = mText.GetMoreContinued();
    KVXMLNewNode node(mDocument, kElement);
    KVXMLUtils::WriteFontSpecElement(mDocument, KVFontDesc(settings.GetFontSpec()));
    WriteGroup(mDocument, kDialogueBreaks, kDialogueFields, settings);
    WriteGroup(mDocument, kSceneBreaks, kSceneFields, settings);
}

void KVXMLMoresAndContinuedsNode::Read() {
    KVXMLReadNode node(mDocument, kElement);
    // ReadSettings runs while `node` is alive, so it finds the cursor on the element and not on
    // the root.
    mText.GetWholeText().SetMoreContinued(node.Exists() ? ReadSettings(mDocument)
                                                        : KVMoreContinued::StandardSettings());
}
