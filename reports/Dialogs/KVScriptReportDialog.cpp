/*
 * Loads the script report's stored options into the dialog's controls and reads them back. The
 * preferences record the elements left out, while the dialog lists the elements included, so
 * FillElementList and SavePrefs each invert the list against the script's own elements. InitDialog
 * must run before the user sees the controls; SavePrefs then updates the same preferences object
 * that GetPrefs shares with the caller.
 */
#include "reports/Dialogs/KVScriptReportDialog.h"

#include <algorithm>

#include "reports/Factory/KVReportKinds.h"
#include "reports/Prefs/KVScriptReportPrefs.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Text/KVSPText.h"

namespace {

// Null when the document has no text or the text has no script; callers treat that as having no
// elements. The pointer leads into the text's own list, so it is used at once and not kept.
const KVElementList* ElementsOf(KVSPDocument& document) {
    KVSPText* text = document.GetText();
    return text && text->GetScript() ? &text->GetElements() : nullptr;
}

}  // namespace

KVScriptReportDialog::KVScriptReportDialog(KVSPDocument& document)
    : KVReportDialog(KVReportKinds::kScriptReport, document),
      mPrefs(std::make_shared<KVScriptReportPrefs>()) {}

KVScriptReportDialog::~KVScriptReportDialog() = default;

void KVScriptReportDialog::InitDialog() {
    FillFontCombo(mPrefs->GetFontName());
    FillElementList();
    ShowReportFormat();
}

// An element is ticked unless the stored exclusions name it, so one the preferences have never met
// starts included. With "Action" excluded and a script of "Scene Heading", "Action" and
// "Character", the ticks are true, false, true.
void KVScriptReportDialog::FillElementList() {
    ElementCheckList list;
    const KVElementList excluded = mPrefs->GetExcludedElements();
    if (const KVElementList* elements = ElementsOf(GetDocument()))
        for (const KVElement& element : elements->GetElements())
            list.emplace_back(element.GetName(), excluded.FindByName(element.GetName()) == nullptr);
    SetElementList(list);
}

// Anything stored other than 1 shows as 0, the screenplay form.
void KVScriptReportDialog::ShowReportFormat() {
    SetReportFormat(mPrefs->GetReportFormat() == 1 ? 1 : 0);
}

void KVScriptReportDialog::SavePrefs() {
    mPrefs->SetFontName(GetSelectedFontName());
    std::vector<std::string> includedNames;
    const KVElementList* elements = ElementsOf(GetDocument());
    // The dialog's names are looked up in the script and turned into display names, the form
    // compared below; a name the script does not have is skipped.
    if (elements)
        for (const std::string& name : GetSelectedElements())
            if (const KVElement* element = elements->FindByName(name))
                includedNames.push_back(element->GetDisplayName());
    // What was not ticked becomes the new exclusion list, matched by display name, so elements
    // sharing one are kept or left out together. Without a script the list saved is empty.
    std::vector<KVElement> excluded;
    if (elements)
        for (const KVElement& element : elements->GetElements())
            if (std::find(includedNames.begin(), includedNames.end(), element.GetDisplayName()) ==
                includedNames.end())
                excluded.push_back(element);
    mPrefs->SetExcludedElements(KVElementList(std::move(excluded)));
    mPrefs->SetReportFormat(IsReportFormatScript() ? 0 : 1);
}

std::shared_ptr<KVReportPrefs> KVScriptReportDialog::GetPrefs() {
    return mPrefs;
}
