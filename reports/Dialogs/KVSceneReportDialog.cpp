/*
 * Connects the scene report's sort, font and tag switch to their stored preferences. InitDialog
 * lists the choices and selects the stored ones; on OK the base class calls SavePrefs and passes
 * the same preference object to the report.
 */
#include "reports/Dialogs/KVSceneReportDialog.h"

#include "Common/Strings/KVStringIDs.h"
#include "reports/Factory/KVReportKinds.h"
#include "reports/Framework/KVReportText.h"
#include "reports/Prefs/KVSceneReportPrefs.h"

namespace ids = KVStrings::Korvel;

KVSceneReportDialog::KVSceneReportDialog(KVSPDocument& document)
    : KVReportDialog(KVReportKinds::kSceneReport, document), mPrefs(std::make_shared<KVSceneReportPrefs>()) {}

KVSceneReportDialog::~KVSceneReportDialog() = default;

std::vector<std::string> KVSceneReportDialog::GetSortItems() {
    // What gets stored is the displayed title itself, so changing the text of an item means a sort
    // saved under the old title no longer selects anything.
    return KVReportText::Localized({&ids::kSceneReportSortScriptOrder, &ids::kSceneReportSortByHeading,
                                    &ids::kSceneReportSortShortestFirst, &ids::kSceneReportSortLongestFirst,
                                    &ids::kSceneReportSortByPlaceAndTime});
}

void KVSceneReportDialog::InitDialog() {
    FillFontCombo(mPrefs->GetFontName());
    FillSortCombo(GetSortItems(), mPrefs->GetSortOrder());
    SetIncludeTags(mPrefs->GetIncludeTags());
}

void KVSceneReportDialog::SavePrefs() {
    mPrefs->SetSortOrder(GetSelectedSortItem());
    mPrefs->SetFontName(GetSelectedFontName());
    mPrefs->SetIncludeTags(GetIncludeTags());
}

// The returned pointer shares ownership, so the preferences stay alive for a holder that outlasts
// the dialog.
std::shared_ptr<KVReportPrefs> KVSceneReportDialog::GetPrefs() {
    return mPrefs;
}
