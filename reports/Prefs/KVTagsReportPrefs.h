#pragma once
// KVTagsReportPrefs: the tags report's options, kept under "TarT".

#include <cstdint>
#include <string>
#include <vector>

#include "Common/Streams/KVStreamObject.h"
#include "reports/Prefs/KVReportPrefs.h"

// The tags report's options: by scene (1) or by tag (2), and whether scene headings are included.
// Made: the defaults, then the stored record under "TarT" (a damaged record throws out of the constructor and
// nothing is stored); destroyed: the record is stored again, a failing store logged. Main thread only.
class KVTagsReportPrefs : public KVReportPrefsRecord, public KVReportPrefs {
public:
    static constexpr const char* kKey = "TarT";

    KVTagsReportPrefs();
    ~KVTagsReportPrefs() override;

    std::int32_t GetReportFormat() const { return mReportFormat; }
    void SetReportFormat(std::int32_t value) { mReportFormat = value; }
    int GetIncludeSceneHeadings() const { return mIncludeSceneHeadings; }
    void SetIncludeSceneHeadings(const int& value) { mIncludeSceneHeadings = value != 0; }

private:
    std::vector<KVReportPrefs::Field> GetFields() override;

    std::int32_t mReportFormat = 1;
    bool mIncludeSceneHeadings = false;
};
