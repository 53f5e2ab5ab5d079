/*
 * Fills the font and sort pop-ups from the location report's preferences and writes both choices
 * back when the dialog is confirmed.
 */
#include "reports/Dialogs/KVLocationReportDialog.h"

#include "reports/Factory/KVReportKinds.h"
#include "reports/Location/KVLocationCountReport.h"
#include "reports/Prefs/KVLocationReportPrefs.h"

KVLocationReportDialog::KVLocationReportDialog(KVSPDocument& document)
    : KVReportDialog(KVReportKinds::kLocationReport, document),
      mPrefs(std::make_shared<KVLocationReportPrefs>()) {}

KVLocationReportDialog::~KVLocationReportDialog() = default;

void KVLocationReportDialog::InitDialog() {
    FillFontCombo(mPrefs->GetFontName());
    // The titles come from the report class, so the dialog keeps no second list to hold in step. A
    // stored title not among them leaves nothing selected, and saving without a new choice stores
    // an empty sort.
    FillSortCombo(KVLocationCountReport::GetSortItems(), mPrefs->GetSortOrder());
}

void KVLocationReportDialog::SavePrefs() {
    mPrefs->SetSortOrder(GetSelectedSortItem());
    mPrefs->SetFontName(GetSelectedFontName());
}

std::shared_ptr<KVReportPrefs> KVLocationReportDialog::GetPrefs() {
    return mPrefs;
}
