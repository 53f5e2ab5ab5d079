#pragma once
// KVLocationReportPrefs: the location report's options, kept under "LorT".

#include <string>
#include <vector>

#include "Common/Streams/KVStreamObject.h"
#include "reports/Prefs/KVReportPrefs.h"

// The location report's options: the sort order (the displayed title of the chosen sort). Made: the
// defaults, then the stored record under "LorT" (a damaged record throws out of the constructor and nothing
// is stored); destroyed: the record is stored again, a failing store logged. Main thread only.
class KVLocationReportPrefs : public KVReportPrefsRecord, public KVReportPrefs {
public:
    static constexpr const char* kKey = "LorT";

    KVLocationReportPrefs();
    ~KVLocationReportPrefs() override;

    void Read(KVIStream& stream) override;

    std::string GetSortOrder() const { return mSortOrder; }
    void SetSortOrder(const std::string& value) { mSortOrder = value; }

private:
    std::vector<KVReportPrefs::Field> GetFields() override;

    std::string mSortOrder;
};
