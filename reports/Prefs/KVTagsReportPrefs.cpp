/*
 * Loads the options on construction and stores them on destruction, with GetFields naming the two
 * members kept.
 */
#include "reports/Prefs/KVTagsReportPrefs.h"

KVTagsReportPrefs::KVTagsReportPrefs() {
    KVReportPrefs::Load(*this, kKey);
}

KVTagsReportPrefs::~KVTagsReportPrefs() {
    KVReportPrefs::Store(*this, kKey);
}

std::vector<KVReportPrefs::Field> KVTagsReportPrefs::GetFields() {
    return {&mReportFormat, &mIncludeSceneHeadings};
}
