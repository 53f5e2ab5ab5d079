/*
 * Loads the script report's options when made and stores them when destroyed.
 */
#include "reports/Prefs/KVScriptReportPrefs.h"

KVScriptReportPrefs::KVScriptReportPrefs() {
    KVReportPrefs::Load(*this, kKey);
}

KVScriptReportPrefs::~KVScriptReportPrefs() {
    KVReportPrefs::Store(*this, kKey);
}

std::vector<KVReportPrefs::Field> KVScriptReportPrefs::GetFields() {
    // New fields belong at the end, so shorter records still load.
    return {&GetElementPrefs(), &mReportFormat, &mExcludedElements};
}
