#pragma once
// KVScriptReportPrefs: the script report's options, kept under "SprT".

#include <cstdint>
#include <string>
#include <vector>

#include "Common/Streams/KVStreamObject.h"
#include "reports/Prefs/KVReportPrefs.h"
#include "script/Elements/KVElementList.h"

// The script report's options: a screenplay (0) or a text (1), and the element definitions left out.
// Made: the defaults, then the stored record under "SprT" (a damaged record throws out of the constructor and
// nothing is stored); destroyed: the record is stored again, a failing store logged. Main thread only.
class KVScriptReportPrefs : public KVReportPrefsRecord, public KVReportPrefs {
public:
    static constexpr const char* kKey = "SprT";

    KVScriptReportPrefs();
    ~KVScriptReportPrefs() override;

    std::int32_t GetReportFormat() const { return mReportFormat; }
    void SetReportFormat(std::int32_t value) { mReportFormat = value; }
    KVElementList GetExcludedElements() const { return mExcludedElements; }
    void SetExcludedElements(const KVElementList& value) { mExcludedElements = value; }

private:
    std::vector<KVReportPrefs::Field> GetFields() override;

    std::int32_t mReportFormat = 0;
    KVElementList mExcludedElements;
};
