/*
 * Carries the tags report's layout and scene heading choice from the preferences to the dialog and
 * back, without touching fonts.
 */
#include "reports/Dialogs/KVTagsReportDialog.h"

#include "reports/Factory/KVReportKinds.h"
#include "reports/Prefs/KVTagsReportPrefs.h"

KVTagsReportDialog::KVTagsReportDialog(KVSPDocument& document)
    : KVReportDialog(KVReportKinds::kTagsReport, document), mPrefs(std::make_shared<KVTagsReportPrefs>()) {}

KVTagsReportDialog::~KVTagsReportDialog() = default;

void KVTagsReportDialog::InitDialog() {
    SetReportFormat(mPrefs->GetReportFormat());
    SetIncludeSceneHeadings(mPrefs->GetIncludeSceneHeadings() != 0);
}

void KVTagsReportDialog::SavePrefs() {
    mPrefs->SetReportFormat(GetReportFormat());
    // The preferences keep this switch as a number: any non-zero value reads as on, but only 0 or
    // 1 is written.
    mPrefs->SetIncludeSceneHeadings(GetIncludeSceneHeadings() ? 1 : 0);
}

std::shared_ptr<KVReportPrefs> KVTagsReportDialog::GetPrefs() {
    return mPrefs;
}
