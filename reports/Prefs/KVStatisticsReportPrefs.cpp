/*
 * Loads the options on construction and stores them on destruction under one key, with GetFields
 * giving the four addresses.
 */
#include "reports/Prefs/KVStatisticsReportPrefs.h"

KVStatisticsReportPrefs::KVStatisticsReportPrefs() {
    KVReportPrefs::Load(*this, kKey);
}

KVStatisticsReportPrefs::~KVStatisticsReportPrefs() {
    KVReportPrefs::Store(*this, kKey);
}

std::vector<KVReportPrefs::Field> KVStatisticsReportPrefs::GetFields() {
    return {&mIncludeCharacters, &mIncludeScenes, &mIncludeProfanity, &GetElementPrefs()};
}
