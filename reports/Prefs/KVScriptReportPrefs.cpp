#include "reports/Prefs/KVScriptReportPrefs.h"

KVScriptReportPrefs::KVScriptReportPrefs() {
    KVReportPrefs::Load(*this, kKey);
}

KVScriptReportPrefs::~KVScriptReportPrefs() {
    KVReportPrefs::Store(*this, kKey);
}

std::vector<KVReportPrefs::Field> KVScriptReportPrefs::GetFields() {
    return {&GetElementPrefs(), &mReportFormat, &mExcludedElements};
}

void KVScriptReportPrefs::Read(KVIStream& stream) {
    KVReportPrefs::ReadFields(stream, GetFields());
}

void KVScriptReportPrefs::Write(KVOStream& stream) {
    KVReportPrefs::WriteFields(stream, GetFields());
}
