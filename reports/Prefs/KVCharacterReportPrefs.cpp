#include "reports/Prefs/KVCharacterReportPrefs.h"

KVCharacterReportPrefs::KVCharacterReportPrefs() {
    KVReportPrefs::Load(*this, kKey);
}

KVCharacterReportPrefs::~KVCharacterReportPrefs() {
    KVReportPrefs::Store(*this, kKey);
}

std::vector<KVReportPrefs::Field> KVCharacterReportPrefs::GetFields() {
    return {&GetElementPrefs(), &mIncludeSceneHeadings, &mIncludeDialogue, &mIncludeArcBeats,
            &mSelectedCharacter};
}

void KVCharacterReportPrefs::Read(KVIStream& stream) {
    KVReportPrefs::ReadFields(stream, GetFields());
}

void KVCharacterReportPrefs::Write(KVOStream& stream) {
    KVReportPrefs::WriteFields(stream, GetFields());
}
