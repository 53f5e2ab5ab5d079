/*
 * Offers the script's cast as a sorted list and carries the chosen character, three include
 * switches and the font to and from the preferences. InitDialog fills the lists before it selects
 * the stored entries, since a selection can only find a name already listed. SavePrefs then copies
 * the controls back for the report run.
 */
#include "reports/Dialogs/KVCharacterReportDialog.h"

#include <algorithm>

#include "reports/Factory/KVReportKinds.h"
#include "reports/Prefs/KVCharacterReportPrefs.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Document/KVSPDocument.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Script/KVScript.h"

KVCharacterReportDialog::KVCharacterReportDialog(KVSPDocument& document)
    : KVReportDialog(KVReportKinds::kCharacterReport, document),
      mPrefs(std::make_shared<KVCharacterReportPrefs>()) {}

KVCharacterReportDialog::~KVCharacterReportDialog() = default;

std::vector<std::string> KVCharacterReportDialog::CastNames(KVSPDocument& document) {
    std::vector<std::string> names;
    KVScript* script = document.GetScript();
    if (!script) return names;
    const KVCastMemberList cast = KVCastListUtils(*script).GetScriptCastList();
    for (const KVCastMember& member : cast.GetMembers()) names.push_back(member.name);
    // Byte order puts capitals before small letters: "BOB", "Zed", "anna".
    std::sort(names.begin(), names.end());
    return names;
}

void KVCharacterReportDialog::FillCharacterList() {
    const std::vector<std::string> names = CastNames(GetDocument());
    // With no script or an empty cast, the list control isn't touched at all, and front() below is
    // never called on an empty vector.
    if (names.empty()) return;
    SetCharacterList(names);
    SelectCharacter(names.front());
}

void KVCharacterReportDialog::InitDialog() {
    FillFontCombo(mPrefs->GetFontName());
    FillCharacterList();
    SelectFontName(mPrefs->GetFontName());
    // Must follow FillCharacterList, whose choice of the first name serves as the fallback. With a
    // cast of ANNA and BOB and a stored CARL, ANNA is selected first, CARL is not found, and ANNA
    // stays.
    SelectCharacter(mPrefs->GetSelectedCharacter());
    SetIncludeSceneHeadings(mPrefs->GetIncludeSceneHeadings());
    SetIncludeDialogue(mPrefs->GetIncludeDialogue());
    SetIncludeArcBeats(mPrefs->GetIncludeArcBeats());
}

void KVCharacterReportDialog::SavePrefs() {
    mPrefs->SetFontName(GetSelectedFontName());
    mPrefs->SetSelectedCharacter(GetSelectedCharacter());
    mPrefs->SetIncludeSceneHeadings(GetIncludeSceneHeadings());
    mPrefs->SetIncludeDialogue(GetIncludeDialogue());
    mPrefs->SetIncludeArcBeats(GetIncludeArcBeats());
}

std::shared_ptr<KVReportPrefs> KVCharacterReportDialog::GetPrefs() {
    return mPrefs;
}
