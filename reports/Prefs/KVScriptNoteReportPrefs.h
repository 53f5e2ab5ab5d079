#pragma once
// KVScriptNoteReportPrefs: the script-note report's options, kept under "SnrT".

#include <string>
#include <vector>

#include "Common/Streams/KVStreamObject.h"
#include "reports/Prefs/KVReportPrefs.h"

// The script-note report's options: the note types and columns left out and the sort order. Made: the
// defaults, then the stored record under "SnrT" (a damaged record throws out of the constructor and nothing
// is stored); destroyed: the record is stored again, a failing store logged. Main thread only.
class KVScriptNoteReportPrefs : public KVReportPrefsRecord, public KVReportPrefs {
public:
    static constexpr const char* kKey = "SnrT";

    KVScriptNoteReportPrefs();
    ~KVScriptNoteReportPrefs() override;

    std::vector<std::string> GetExcludedNoteTypes() const { return mExcludedNoteTypes; }
    void SetExcludedNoteTypes(const std::vector<std::string>& value) { mExcludedNoteTypes = value; }
    std::vector<std::string> GetExcludedColumns() const { return mExcludedColumns; }
    void SetExcludedColumns(const std::vector<std::string>& value) { mExcludedColumns = value; }
    std::string GetSortOrder() const { return mSortOrder; }
    void SetSortOrder(const std::string& value) { mSortOrder = value; }

private:
    std::vector<KVReportPrefs::Field> GetFields() override;

    std::vector<std::string> mExcludedNoteTypes;
    std::vector<std::string> mExcludedColumns;
    std::string mSortOrder = "Script Order";
};
