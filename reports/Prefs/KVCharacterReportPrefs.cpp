/*
 * Loads the character report's options when made and stores them when destroyed.
 */
#include "reports/Prefs/KVCharacterReportPrefs.h"

KVCharacterReportPrefs::KVCharacterReportPrefs() {
    KVReportPrefs::Load(*this, kKey);
}

KVCharacterReportPrefs::~KVCharacterReportPrefs() {
    KVReportPrefs::Store(*this, kKey);
}

std::vector<KVReportPrefs::Field> KVCharacterReportPrefs::GetFields() {
    // This order fixes the record's layout, so the character is stored last although it is
    // declared first.
    return {&GetElementPrefs(), &mIncludeSceneHeadings, &mIncludeDialogue, &mIncludeArcBeats,
            &mSelectedCharacter};
}
