#pragma once
// KVSceneReportPrefs: the scene report's options, kept under "ScrT".

#include <string>
#include <vector>

#include "Common/Streams/KVStreamObject.h"
#include "reports/Prefs/KVReportPrefs.h"

// The scene report's options: the sort order (the displayed title of the chosen sort) and whether each
// scene's tags are listed. Made: the defaults, then the stored record under "ScrT" (a damaged record throws
// out of the constructor and nothing is stored); destroyed: the record is stored again, a failing store
// logged. Main thread only.
class KVSceneReportPrefs : public KVReportPrefsRecord, public KVReportPrefs {
public:
    static constexpr const char* kKey = "ScrT";

    KVSceneReportPrefs();
    ~KVSceneReportPrefs() override;

    std::string GetSortOrder() const { return mSortOrder; }
    void SetSortOrder(const std::string& value) { mSortOrder = value; }
    bool GetIncludeTags() const { return mIncludeTags; }
    void SetIncludeTags(bool value) { mIncludeTags = value; }

private:
    std::vector<KVReportPrefs::Field> GetFields() override;

    std::string mSortOrder;
    bool mIncludeTags = false;
};
