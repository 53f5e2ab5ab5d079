#include "reports/Prefs/KVLocationReportPrefs.h"

#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"

KVLocationReportPrefs::KVLocationReportPrefs()
    : mSortOrder(KVString(KVStrings::Korvel::kLocationReportSortByLocation).ToStdString()) {
    KVReportPrefs::Load(*this, kKey);
}

KVLocationReportPrefs::~KVLocationReportPrefs() {
    KVReportPrefs::Store(*this, kKey);
}

std::vector<KVReportPrefs::Field> KVLocationReportPrefs::GetFields() {
    return {&GetElementPrefs(), &mSortOrder};
}

void KVLocationReportPrefs::Read(KVIStream& stream) {
    // A record that ends before the sort keeps the first sort of the scene report.
    mSortOrder = KVString(KVStrings::Korvel::kSceneReportSortScriptOrder).ToStdString();
    KVReportPrefsRecord::Read(stream);
}
