#pragma once
// KVCastReportPrefs: the cast report's options, kept under "CarT".

#include <string>
#include <vector>

#include "Common/Streams/KVStreamObject.h"
#include "reports/Prefs/KVReportPrefs.h"

// The cast report's options: the sort order (the displayed title of the chosen sort) and which of its
// four count columns are written. Made: the defaults, then the stored record under "CarT" (a damaged record
// throws out of the constructor and nothing is stored); destroyed: the record is stored again, a failing
// store logged. Main thread only.
class KVCastReportPrefs : public KVReportPrefsRecord, public KVReportPrefs {
public:
    static constexpr const char* kKey = "CarT";

    KVCastReportPrefs();
    ~KVCastReportPrefs() override;

    std::string GetSortOrder() const { return mSortOrder; }
    void SetSortOrder(const std::string& value) { mSortOrder = value; }
    bool GetNumberOfSpeakingScenes() const { return mNumberOfSpeakingScenes; }
    void SetNumberOfSpeakingScenes(bool value) { mNumberOfSpeakingScenes = value; }
    bool GetNumberOfNonSpeakingScenes() const { return mNumberOfNonSpeakingScenes; }
    void SetNumberOfNonSpeakingScenes(bool value) { mNumberOfNonSpeakingScenes = value; }
    bool GetTotalSceneAppearances() const { return mTotalSceneAppearances; }
    void SetTotalSceneAppearances(bool value) { mTotalSceneAppearances = value; }
    bool GetTotalDialogues() const { return mTotalDialogues; }
    void SetTotalDialogues(bool value) { mTotalDialogues = value; }

private:
    std::vector<KVReportPrefs::Field> GetFields() override;

    std::string mSortOrder;
    bool mNumberOfSpeakingScenes = true;
    bool mNumberOfNonSpeakingScenes = true;
    bool mTotalSceneAppearances = true;
    bool mTotalDialogues = true;
};
