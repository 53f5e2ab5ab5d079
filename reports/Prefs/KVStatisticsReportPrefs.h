#pragma once
// KVStatisticsReportPrefs: the statistics report's options, kept under "StrT".

#include <string>
#include <vector>

#include "Common/Streams/KVStreamObject.h"
#include "reports/Prefs/KVReportPrefs.h"

// The statistics report's options: which of its character, scene and profanity sections are written.
// Made: the defaults, then the stored record under "StrT" (a damaged record throws out of the constructor and
// nothing is stored); destroyed: the record is stored again, a failing store logged. Main thread only.
class KVStatisticsReportPrefs : public KVReportPrefsRecord, public KVReportPrefs {
public:
    static constexpr const char* kKey = "StrT";

    KVStatisticsReportPrefs();
    ~KVStatisticsReportPrefs() override;

    bool GetIncludeCharacters() const { return mIncludeCharacters; }
    void SetIncludeCharacters(bool value) { mIncludeCharacters = value; }
    bool GetIncludeScenes() const { return mIncludeScenes; }
    void SetIncludeScenes(bool value) { mIncludeScenes = value; }
    bool GetIncludeProfanity() const { return mIncludeProfanity; }
    void SetIncludeProfanity(bool value) { mIncludeProfanity = value; }

private:
    std::vector<KVReportPrefs::Field> GetFields() override;

    bool mIncludeCharacters = true;
    bool mIncludeScenes = true;
    bool mIncludeProfanity = false;
};
