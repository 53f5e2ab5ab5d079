/*
 * Ties the script-note report's options to their stored record.
 */
#include "reports/Prefs/KVScriptNoteReportPrefs.h"

KVScriptNoteReportPrefs::KVScriptNoteReportPrefs() {
    KVReportPrefs::Load(*this, kKey);
}

KVScriptNoteReportPrefs::~KVScriptNoteReportPrefs() {
    KVReportPrefs::Store(*this, kKey);
}

std::vector<KVReportPrefs::Field> KVScriptNoteReportPrefs::GetFields() {
    // The element prefs fill three slots, so the font name is written three times and the last one
    // read wins.
    return {&GetElementPrefs(), &mExcludedNoteTypes, &GetElementPrefs(),
            &mExcludedColumns,  &GetElementPrefs(),  &mSortOrder};
}
