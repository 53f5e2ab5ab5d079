/*
 * Keeps a numbering dialog's choices in plain fields, writes the display settings into the text
 * and its scene-number manager, and hands the numbering itself to the document's command handler.
 * The constructor takes a snapshot of the settings in force. A font change goes into the manager
 * at once, while scheme, sides and positions wait in the fields until Confirm saves them. CanRun
 * must have answered true before construction, because the constructor already dereferences the
 * text and the manager.
 */
#include "dialogs/SceneNumbers/KVParagraphNumbersDialog.h"

#include <algorithm>
#include <optional>

#include "Common/Core/KVUsageAnalytics.h"
#include "script/Document/KVSPCommandHndlr.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

struct StyleName {
    std::int32_t bit;
    const char* name;
};

const StyleName kStyleNames[] = {
    {KVFontSpec::kBold, "Bold"},
    {KVFontSpec::kItalic, "Italic"},
    {KVFontSpec::kUnderline, "Underline"},
};

// Null means there is no script, which callers must check for. The pointer leads into the script's
// own list, so it holds only while that list stays unchanged.
const std::vector<KVElement>* ElementsOf(KVSPDocument& document) {
    KVScript* script = document.GetScript();
    return script ? &script->GetElements().GetElements() : nullptr;
}

}  // namespace

bool KVParagraphNumbersDialog::CanRun(KVSPDocument& document) {
    KVSPText* text = document.GetText();
    return text && document.GetScript() && text->GetTextData().GetSceneNumberMgr();
}

void KVParagraphNumbersDialog::Track(const char* event) {
    KVUsageAnalytics::TrackEvent(event, kUsageCategory, std::string());
}

KVParagraphNumbersDialog::KVParagraphNumbersDialog(KVSPDocument& document) : mDocument(document) {
    mOpening = GetSettings();
    // Any scheme but 0 selects the "A2" cell; 0 selects "1A".
    schemeTag = mOpening.scheme != 0 ? kSchemeA2Tag : kScheme1ATag;
    showLeft = mOpening.showLeft;
    showRight = mOpening.showRight;
    leftPosition.SetPoints(mOpening.leftPosition);
    rightPosition.SetPoints(mOpening.rightPosition);
}

KVSceneNumberMgr& KVParagraphNumbersDialog::Manager() const {
    return *mDocument.GetText()->GetTextData().GetSceneNumberMgr();
}

KVParagraphNumbersDialog::Settings KVParagraphNumbersDialog::GetSettings() const {
    const KVSceneNumberMgr& manager = Manager();
    return {mDocument.GetText()->GetSceneNumberingScheme(),
            manager.GetFontSpec(),
            manager.GetShowLeft(),
            manager.GetShowRight(),
            manager.GetLeftPosition(),
            manager.GetRightPosition()};
}

void KVParagraphNumbersDialog::PutSettings(const Settings& settings) {
    // The scheme is read and written through the text, the other five settings through the
    // manager; GetSettings and PutSettings must stay in step on this, or Cancel would not restore
    // what was read.
    mDocument.GetText()->SetSceneNumberingScheme(settings.scheme);
    KVSceneNumberMgr& manager = Manager();
    manager.SetFontSpec(settings.font);
    manager.SetShowLeft(settings.showLeft);
    manager.SetShowRight(settings.showRight);
    manager.SetLeftPosition(settings.leftPosition);
    manager.SetRightPosition(settings.rightPosition);
}

std::vector<std::string> KVParagraphNumbersDialog::GetElementNames() const {
    std::vector<std::string> names;
    if (const std::vector<KVElement>* elements = ElementsOf(mDocument))
        for (const KVElement& element : *elements) names.push_back(element.GetDisplayName());
    return names;
}

std::vector<std::string> KVParagraphNumbersDialog::GetRestartElementNames() const {
    std::vector<std::string> names = GetElementNames();
    // Removal goes by index, so another element with the same display name stays listed. With
    // index 1, the names A, B, C become A, C: a pop-up position is therefore no index into the
    // element list, and Confirm looks the choice up by name.
    if (elementIndex >= 0 && elementIndex < static_cast<int>(names.size()))
        names.erase(names.begin() + elementIndex);
    return names;
}

void KVParagraphNumbersDialog::SetRenumber(bool on) {
    renumber = on;
    // Turning a box off leaves the other alone, so both can be off; Confirm then only saves the
    // settings.
    if (on) remove = false;
}

void KVParagraphNumbersDialog::SetRemove(bool on) {
    remove = on;
    if (on) renumber = false;
}

KVParagraphNumbersDialog::Enabled KVParagraphNumbersDialog::GetEnabled() const {
    Enabled enabled;
    if (renumber) {
        enabled.elements = true;
        enabled.numberingFields = true;
        enabled.scheme = true;
        // The restart list needs both boxes: renumbering on and restart ticked.
        enabled.restartElements = restart;
    } else if (remove) {
        enabled.elements = true;
    } else {
        // Neither: the scheme keeps the state it had.
        enabled.scheme = true;
    }
    return enabled;
}

KVFontSpec KVParagraphNumbersDialog::GetFont() const {
    return Manager().GetFontSpec();
}

std::string KVParagraphNumbersDialog::DescribeFont() const {
    const KVFontSpec font = GetFont();
    std::string description = font.GetName() + " " + std::to_string(font.GetSize());
    // Styles follow in the table's order, so a bold and underlined font ends in ", Bold,
    // Underline" and a plain one ends at its size.
    for (const StyleName& style : kStyleNames)
        if (font.HasStyle(style.bit)) description += std::string(", ") + style.name;
    return description;
}

void KVParagraphNumbersDialog::SetFont(const KVFontSpec& font) {
    Manager().SetFontSpec(font);
}

void KVParagraphNumbersDialog::SaveSettings() {
    // Starting from the settings in force carries the font through, since it has no field here. A
    // tag that is neither of the two cells likewise leaves the scheme as it is.
    Settings settings = GetSettings();
    if (schemeTag == kSchemeA2Tag)
        settings.scheme = KVSceneNumberMgr::kLettersBefore;
    else if (schemeTag == kScheme1ATag)
        settings.scheme = KVSceneNumberMgr::kLettersAfter;
    settings.leftPosition = leftPosition.GetPoints();
    settings.rightPosition = rightPosition.GetPoints();
    settings.showLeft = showLeft;
    settings.showRight = showRight;
    if (settings == GetSettings()) return;
    PutSettings(settings);
    mDocument.SetModified(true);
}

bool KVParagraphNumbersDialog::Confirm() {
    Track("OK");
    // Saving comes before the early returns, so the display settings are kept even when neither
    // box is on, and before the handler call, so they are in place when numbering starts.
    SaveSettings();
    if (!renumber && !remove) return false;
    const std::vector<KVElement>* elements = ElementsOf(mDocument);
    if (!elements || elementIndex < 0 || elementIndex >= static_cast<int>(elements->size())) return false;
    // Copies: the handler's questions run the event loop, and the list may change meanwhile.
    const KVElement element = (*elements)[static_cast<std::size_t>(elementIndex)];
    KVSPCommandHndlr handler = mDocument.GetCommandHandler();
    if (remove) {
        handler.DeleteSceneNumbers(element);
        return true;
    }
    // Stays empty when restart is off, no name was chosen or no element bears the name; the
    // handler then gets false and null, and the numbering goes ahead without a restart element.
    std::optional<KVElement> restartElement;
    if (restart && !restartElementName.empty())
        if (const KVElement* found =
                mDocument.GetScript()->GetElements().FindByDisplayName(restartElementName))
            restartElement = *found;
    handler.NumberScenes(element, keepExisting, startingNumber,
                         fromCurrentScene ? KVSPCommandHndlr::NumberingStart::kCurrentScene
                                          : KVSPCommandHndlr::NumberingStart::kTextStart,
                         restartElement.has_value(), restartElement ? &*restartElement : nullptr);
    return true;
}

void KVParagraphNumbersDialog::Cancel() {
    // The comparison is with the live settings, not the dialog's fields: unsaved edits of scheme,
    // sides and positions never left the fields and need no undoing.
    if (GetSettings() == mOpening) return;
    PutSettings(mOpening);
}
