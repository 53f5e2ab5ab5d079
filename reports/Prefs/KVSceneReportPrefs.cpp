/*
 * Loads the scene report's options over their defaults and stores them again on destruction.
 */
#include "reports/Prefs/KVSceneReportPrefs.h"

#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"

KVSceneReportPrefs::KVSceneReportPrefs() : mSortOrder(KVString(KVStrings::Korvel::kKorvel089).ToStdString()) {
    KVReportPrefs::Load(*this, kKey);
}

KVSceneReportPrefs::~KVSceneReportPrefs() {
    // Must run in this body, while the fields and the GetFields override still exist.
    KVReportPrefs::Store(*this, kKey);
}

std::vector<KVReportPrefs::Field> KVSceneReportPrefs::GetFields() {
    return {&GetElementPrefs(), &mSortOrder, &mIncludeTags};
}
