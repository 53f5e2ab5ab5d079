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

void KVTagsReportPrefs::Read(KVIStream& stream) {
    KVReportPrefs::ReadFields(stream, GetFields());
}

void KVTagsReportPrefs::Write(KVOStream& stream) {
    KVReportPrefs::WriteFields(stream, GetFields());
}
