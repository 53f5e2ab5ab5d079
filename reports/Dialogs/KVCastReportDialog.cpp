/*
 * Moves the cast report's options between a preference object and the dialog's controls.
 * InitDialog pushes the stored values out through virtual setters, SavePrefs reads them back
 * through the matching getters, and the inherited OnOK saves before handing the same object to the
 * report run. InitDialog has to come first, because SavePrefs overwrites every option with
 * whatever the controls answer at that moment.
 */
#include "reports/Dialogs/KVCastReportDialog.h"

#include "Common/Strings/KVStringIDs.h"
#include "reports/Factory/KVReportKinds.h"
#include "reports/Framework/KVReportText.h"
#include "reports/Prefs/KVCastReportPrefs.h"

namespace ids = KVStrings::Korvel;

KVCastReportDialog::KVCastReportDialog(KVSPDocument& document)
    : KVReportDialog(KVReportKinds::kCastReport, document), mPrefs(std::make_shared<KVCastReportPrefs>()) {}

KVCastReportDialog::~KVCastReportDialog() = default;

// The pop-up shows the titles in this order, but a stored sort is matched by title and not by
// position, so reordering the items leaves it valid.
std::vector<std::string> KVCastReportDialog::GetSortItems() {
    return KVReportText::Localized({&ids::kCastReportSortAppearance, &ids::kCastReportSortByName,
                                    &ids::kCastReportSortMostScenes, &ids::kCastReportSortFewestScenes,
                                    &ids::kCastReportSortMostSpeaking, &ids::kCastReportSortFewestSpeaking});
}

void KVCastReportDialog::InitDialog() {
    SetSpeakingScenes(mPrefs->GetNumberOfSpeakingScenes());
    SetNonSpeakingScenes(mPrefs->GetNumberOfNonSpeakingScenes());
    SetTotalSceneAppearances(mPrefs->GetTotalSceneAppearances());
    SetTotalDialogues(mPrefs->GetTotalDialogues());
    FillSortCombo(GetSortItems(), mPrefs->GetSortOrder());
    FillFontCombo(mPrefs->GetFontName());
}

void KVCastReportDialog::SavePrefs() {
    mPrefs->SetNumberOfSpeakingScenes(GetSpeakingScenes());
    mPrefs->SetNumberOfNonSpeakingScenes(GetNonSpeakingScenes());
    mPrefs->SetTotalSceneAppearances(GetTotalSceneAppearances());
    mPrefs->SetTotalDialogues(GetTotalDialogues());
    mPrefs->SetSortOrder(GetSelectedSortItem());
    mPrefs->SetFontName(GetSelectedFontName());
}

std::shared_ptr<KVReportPrefs> KVCastReportDialog::GetPrefs() {
    return mPrefs;
}
