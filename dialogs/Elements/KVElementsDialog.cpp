/*
 * Holds the dialog's edits in mList, a copy of the script's elements, and passes them to the
 * document in one step at the end. The editing methods mostly find their element through Selected,
 * which asks the window for the current row each time, then change the copy and, where the display
 * must follow, call the platform hooks. Initialize fills the list before it selects a row. ApplyTo
 * compares the copy with the script's list and either restyles the changed elements or hands over
 * the whole set.
 */
#include "dialogs/Elements/KVElementsDialog.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVStringResource.h"
#include "Common/Strings/KVStringResourceFactory.h"
#include "Common/Strings/KVStringUtils.h"
#include "Common/Text/KVStyleSheetID.h"
#include "Common/UI/KVDialogUtils.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Elements/KVElementUtils.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"
#include "xml/Elements/KVXMLElementNodeReader.h"

namespace {

void Track(const char* event) {
    KVUsageAnalytics::TrackEvent(event, std::string(), std::string());
}

double Inches(int points) {
    return points / 72.0;
}

int Points(double inches) {
    // Rounds to the nearest whole point, so a stored indent can differ slightly from the one
    // entered: 1.3 inches is 93.6 points, kept as 94 and later shown as 1.306.
    return static_cast<int>(std::lround(inches * 72.0));
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The font and paragraph formats and the behaviour of two definitions, as a paragraph shows them.
bool SameDefinition(const KVElement& a, const KVElement& b) {
    return a == b;
}

}  // namespace

const char* const KVElementsDialog::kDuplicateNameMessage = "A style with that name already exists.";
const char* const KVElementsDialog::kDuplicateNameTitle = "Duplicate Style";
const char* const KVElementsDialog::kSpaceBeforeMessage = "Enter a number between 0 and 30.";
const char* const KVElementsDialog::kNewElementName = "New Element";

KVElementsDialog::KVElementsDialog(const KVElementList& elements) : mList(elements) {}

// An index out of range is pulled to the nearest element, so -1 gives the first. The list must not
// be empty, which the Update methods test before they call this. The reference points into the
// vector, so it must not be used after an element is added or erased.
KVElement& KVElementsDialog::Selected() {
    auto& elements = mList.GetElements();
    const int index = std::clamp(GetSelectedElement(), 0, static_cast<int>(elements.size()) - 1);
    return elements[static_cast<std::size_t>(index)];
}

void KVElementsDialog::Initialize() {
    Track("Elements...");
    PopulateElementsList();
    SelectElement(0);
    OnSelectionChanged();
    LoadPaginatePopup();
    LoadElementPopup();
    // Repeated because OnSelectionChanged set the pop-ups' choices before the two Load calls ran.
    UpdateBehaviourControls();
}

void KVElementsDialog::OnSelectionChanged() {
    if (mList.GetElements().empty()) return;
    const bool custom = GetSelectedElement() > kLastStandardIndex;
    EnableElementName(custom);
    EnableDeleteButton(custom);
    ShowElementName(Selected().GetName());
    UpdateBehaviourControls();
    UpdateFontControls();
    UpdateParagraphControls();
}

void KVElementsDialog::UpdateBehaviourControls() {
    if (mList.GetElements().empty()) return;
    const KVElement& element = Selected();
    EnablePaginateAsPopup(GetSelectedElement() > kLastStandardIndex);
    ShowStartNewPage(element.GetParagraphSpec().GetNewPage());
    const KVElement* paginateAs = mList.FindByType(element.GetPaginateAsTypeID());
    ShowPaginateAs(paginateAs ? paginateAs->GetName() : std::string());
    ShowShortcut(element.GetShortcut());
    ShowNextElement(element.GetReturnKey());
}

void KVElementsDialog::UpdateFontControls() {
    if (mList.GetElements().empty()) return;
    ShowFontDescription(KVStringUtils::GetFontDescription(Selected().GetFontSpec()));
}

void KVElementsDialog::UpdateParagraphControls() {
    if (mList.GetElements().empty()) return;
    const KVParagraphSpec& spec = Selected().GetParagraphSpec();
    ShowLeftIndent(InchText(Inches(spec.GetLeftIndent())));
    ShowLeftIndentStepper(Inches(spec.GetLeftIndent()));
    ShowRightIndent(InchText(Inches(spec.GetRightIndent())));
    ShowRightIndentStepper(Inches(spec.GetRightIndent()));
    ShowSpaceBefore(spec.GetSpaceBefore());
    ShowAlignment(spec.GetAlignment());
    ShowSpacing(SpacingPosition(spec.GetSpacing()));
}

// Takes the highest number in use and adds one, counting a bare base name as 1: "New Element" and
// "New Element 4" lead to "New Element 5", and "New Element" alone leads to "New Element 2". Gaps
// are not filled.
std::string KVElementsDialog::MakeNewElementName() const {
    // The string resources may not be installed (a program run without its resources).
    std::string base =
        KVStringResourceFactory::TryGetInstance() ? KVStringResource(241).GetString() : std::string();
    if (base.empty()) base = kNewElementName;
    long highest = 0;
    for (const KVElement& element : mList.GetElements()) {
        const std::string name = element.GetName();
        if (name.compare(0, base.size(), base) != 0) continue;
        const std::string rest = name.substr(base.size());
        char* end = nullptr;
        // strtol skips the space before the number and leaves end at the start when it finds no
        // digits, which tells a bare name from a numbered one.
        const long number = std::strtol(rest.c_str(), &end, 10);
        highest = std::max(highest, end == rest.c_str() ? 1L : number);
    }
    return highest == 0 ? base : base + " " + std::to_string(highest + 1);
}

bool KVElementsDialog::IsShortcutFree(const std::string& shortcut) const {
    const std::string wanted = Lower(shortcut);
    return std::none_of(
        mList.GetElements().begin(), mList.GetElements().end(),
        [&wanted](const KVElement& element) { return Lower(element.GetShortcut()) == wanted; });
}

std::string KVElementsDialog::FindFreeShortcut() const {
    // Tries the ASCII characters from "0" to "~" in code order, so once the digits are taken ":"
    // comes next, well before "A". An empty answer means that all of them are in use.
    for (int c = '0'; c < 127; ++c) {
        const std::string candidate(1, static_cast<char>(c));
        if (IsShortcutFree(candidate)) return candidate;
    }
    return std::string();
}

void KVElementsDialog::NewElement() {
    Track("New custom element");
    KVElement element = mList.GetActionElement();
    // Name and shortcut are worked out before the element joins the list, so both searches see the
    // existing elements only.
    element.SetName(MakeNewElementName());
    element.SetShortcut(FindFreeShortcut());
    element.SetPaginateAs("Action");
    // The copy brings the action element's style sheet ID along; it is replaced so that the new
    // element does not pass for the same style.
    element.GetParagraphSpec().SetStyleSheetID(KVStyleSheetID());
    mList.GetElements().push_back(std::move(element));
    PopulateElementsList();
    SelectElement(static_cast<int>(mList.GetElements().size()) - 1);
    LoadElementPopup();
    OnSelectionChanged();
    FocusElementName();
}

void KVElementsDialog::DeleteElement() {
    auto& elements = mList.GetElements();
    const int index = GetSelectedElement();
    // The window offers Delete for custom elements only; a standard one is never removed.
    if (index <= kLastStandardIndex || index >= static_cast<int>(elements.size())) return;
    const std::string name = elements[static_cast<std::size_t>(index)].GetName();
    // Elements that led to the deleted one on Return now lead to Action, so none keeps the name of
    // an element that is gone.
    for (KVElement& element : elements)
        if (element.GetReturnKey() == name) element.SetReturnKey("Action");
    elements.erase(elements.begin() + index);
    PopulateElementsList();
    LoadElementPopup();
    // After the erase the same index holds the next element, so the selection moves only when the
    // last one was deleted: of 13 elements, deleting index 12 selects 11.
    if (index >= static_cast<int>(elements.size())) SelectElement(static_cast<int>(elements.size()) - 1);
    OnSelectionChanged();
}

// The unchanged name is let through first, because IsNameUnique would find the selected element
// itself and raise the alert. An empty name is not stored, though the answer is still true.
bool KVElementsDialog::RenameElement() {
    const std::string name = GetElementName();
    KVElement& element = Selected();
    if (name == element.GetName()) return true;
    if (!IsNameUnique(name)) return false;
    if (!name.empty()) element.SetName(name);
    return true;
}

bool KVElementsDialog::IsNameUnique(const std::string& name) {
    for (const KVElement& element : mList.GetElements()) {
        if (element.GetName() != name) continue;
        KVDialogUtils::Alert(kDuplicateNameMessage, kDuplicateNameTitle);
        return false;
    }
    return true;
}

void KVElementsDialog::SetShortcut(const std::string& shortcut) {
    if (!IsShortcutFree(shortcut)) {
        Beep();
        return;
    }
    Selected().SetShortcut(shortcut);
}

void KVElementsDialog::SetStartNewPage(bool on) {
    if (on) Track("New Page checkbox");
    Selected().GetParagraphSpec().SetNewPage(on);
}

void KVElementsDialog::SetPaginateAs(const std::string& name) {
    Selected().SetPaginateAs(name);
}

void KVElementsDialog::SetNextElement(const std::string& name) {
    Selected().SetReturnKey(name);
}

void KVElementsDialog::ChooseFont() {
    Track("Set Font");
    KVElement& element = Selected();
    // The font dialog works on a description of its own, written back only on confirmation, so
    // cancelling leaves the element's font as it was.
    KVFontDesc desc(element.GetFontSpec());
    if (ChooseFontDesc(GetSelectedElement(), desc)) desc.CopyValuesTo(element.GetFontSpec());
    UpdateFontControls();
}

void KVElementsDialog::ApplyFontToAll() {
    Track("Apply Font/Size all");
    // A copy, because the loop writes to the selected element too. Only name and size are spread;
    // the rest of each font stays its own.
    const KVFontSpec chosen = Selected().GetFontSpec();
    for (KVElement& element : mList.GetElements()) {
        element.GetFontSpec().SetName(chosen.GetName());
        element.GetFontSpec().SetSize(chosen.GetSize());
    }
}

// Keeps at least 1 inch between the indents: with the right one at 7.5, a left of 6.5 is taken and
// 6.6 refused. The test uses the inches as given; rounding to points comes after it.
bool KVElementsDialog::SetLeftIndent(double inches) {
    KVParagraphSpec& spec = Selected().GetParagraphSpec();
    if (Inches(spec.GetRightIndent()) - inches < 1.0) return true;
    ShowLeftIndent(InchText(inches));
    spec.SetLeftIndent(Points(inches));
    return false;
}

// The limit is not the left indent's: here the distance must exceed 0.875 inch. With the left at
// 1.5, 2.375 is refused and 2.5 taken.
bool KVElementsDialog::SetRightIndent(double inches) {
    KVParagraphSpec& spec = Selected().GetParagraphSpec();
    if (inches - Inches(spec.GetLeftIndent()) <= 0.875) return true;
    ShowRightIndent(InchText(inches));
    spec.SetRightIndent(Points(inches));
    return false;
}

void KVElementsDialog::SetAlignment(int position) {
    Selected().GetParagraphSpec().SetAlignment(position);
}

// A value other than the known ones counts as double: 0x30000 gives 2, so SetSpacing(2) finds the
// position unchanged and keeps 0x30000.
int KVElementsDialog::SpacingPosition(int spacing) {
    if (spacing == 0 || spacing == kSingleSpacing) return 0;
    return spacing == kOneAndHalfSpacing ? 1 : 2;
}

int KVElementsDialog::SpacingOfPosition(int position) {
    switch (position) {
        case 0:
            return kSingleSpacing;
        case 1:
            return kOneAndHalfSpacing;
        default:
            return kDoubleSpacing;
    }
}

void KVElementsDialog::SetSpacing(int position) {
    KVParagraphSpec& spec = Selected().GetParagraphSpec();
    // Choosing the position shown keeps the value as it is (0 and 0x10000 are both single).
    if (SpacingPosition(spec.GetSpacing()) == position) return;
    spec.SetSpacing(SpacingOfPosition(position));
}

void KVElementsDialog::SetSpaceBefore(int value) {
    Selected().GetParagraphSpec().SetSpaceBefore(value);
}

// The range in this message is not tested by SetSpaceBefore, which stores what it is given, so a
// value has to be checked before that call.
void KVElementsDialog::ReportSpaceBeforeError() {
    KVDialogUtils::Alert(kSpaceBeforeMessage);
}

std::string KVElementsDialog::InchText(double inches) {
    char text[32];
    std::snprintf(text, sizeof text, "%1.3f\"", inches);
    return text;
}

void KVElementsDialog::ApplyTemplate(const KVFileSpec& file) {
    Track("Apply a Template");
    std::error_code error;
    if (!std::filesystem::is_regular_file(file.GetPath(), error)) return;
    // The file is read into a separate list, and the working copy is assigned only at the end, so
    // each early return leaves it alone.
    KVElementList read;
    KVElementUtils::AddDefaultElements(read.GetElements(), KVShortcutKeys::kDigits);
    try {
        std::unique_ptr<KVXMLDocument> document = KVXMLDocumentFactory::GetInstance().OpenFile(KVFile(file));
        if (!document || !document->GetXML()) return;
        KVXMLElementNodeReader(read, *document->GetXML()).Read("ElementSettings");
    } catch (const std::exception&) {
        // A file that cannot be read as a document leaves the copy as it was.
        return;
    }
    // Elements whose names the copy already has keep its style sheet IDs. ApplyTo compares names
    // and IDs, so without this a template with the same elements could count as a different set
    // and have everything defined anew.
    for (KVElement& element : read.GetElements())
        if (const KVElement* same = mList.FindByName(element.GetName()))
            element.GetParagraphSpec().SetStyleSheetID(same->GetParagraphSpec().GetStyleSheetID());
    mList.GetElements() = read.GetElements();
}

void KVElementsDialog::ApplyTo(KVSPDocument& document) {
    KVScript* script = document.GetScript();
    KVSPText* text = document.GetText();
    if (!script || !text) return;
    std::vector<KVElement>& current = script->GetElements().GetElements();
    const std::vector<KVElement>& edited = mList.GetElements();
    // The set is the same when names and IDs match in the same order. A rename, addition or
    // deletion therefore goes to SetElements, while a changed font or indent is handled element by
    // element.
    const bool sameSet =
        current.size() == edited.size() &&
        std::equal(
            current.begin(), current.end(), edited.begin(), [](const KVElement& a, const KVElement& b) {
                return a.GetName() == b.GetName() &&
                       a.GetParagraphSpec().GetStyleSheetID() == b.GetParagraphSpec().GetStyleSheetID();
            });
    if (sameSet) {
        // Only the elements that changed are defined again: the paragraphs of the others keep
        // their layout.
        bool changed = false;
        for (std::size_t i = 0; i < edited.size(); ++i) {
            if (SameDefinition(current[i], edited[i])) continue;
            current[i] = edited[i];
            script->DefineElementStyle(&current[i], KVElementRestyle::kYes);
            changed = true;
        }
        // With no difference found, the document is not marked changed and no notification goes
        // out.
        if (!changed) return;
        KVNotificationCenter::GetInstance().PostNotification(KVScript::kElementsChanged,
                                                             script->GetSubjectSender());
    } else {
        KVElementList list = mList;
        text->SetElements(list, KVElementRestyle::kYes);
    }
    document.SetModified(true);
}
