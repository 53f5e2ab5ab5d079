/*
 * Keeps the cast report's options in step with their stored record, which reading and writing both
 * walk through one field table.
 */
#include "reports/Prefs/KVCastReportPrefs.h"

#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"

KVCastReportPrefs::KVCastReportPrefs()
    : mSortOrder(KVString(KVStrings::Korvel::kCastReportSortByName).ToStdString()) {
    // Runs after the sort title is set, so that title stays when nothing is stored.
    KVReportPrefs::Load(*this, kKey);
}

KVCastReportPrefs::~KVCastReportPrefs() {
    KVReportPrefs::Store(*this, kKey);
}

std::vector<KVReportPrefs::Field> KVCastReportPrefs::GetFields() {
    return {&GetElementPrefs(),      &mSortOrder,     &mNumberOfSpeakingScenes, &mNumberOfNonSpeakingScenes,
            &mTotalSceneAppearances, &mTotalDialogues};
}
