/*
 * Joins the shared dialog logic to the sort pop-up and adds a setter and getter for each count
 * column, to be overridden where real controls exist.
 */
#pragma once
// KVCastReportDialog: the cast report's options: four count columns, the sort and the font.

#include <memory>
#include <string>
#include <vector>

#include "reports/Dialogs/KVReportDialog.h"

class KVCastReportPrefs;

class KVCastReportDialog : public KVReportDialog, public KVReportDialogHasSortCombo {
public:
    explicit KVCastReportDialog(KVSPDocument& document);
    ~KVCastReportDialog() override;

    void InitDialog() override;
    void SavePrefs() override;
    std::shared_ptr<KVReportPrefs> GetPrefs() override;

    virtual void SetSpeakingScenes(bool) {}
    virtual void SetNonSpeakingScenes(bool) {}
    virtual void SetTotalSceneAppearances(bool) {}
    virtual void SetTotalDialogues(bool) {}
    // Unless overridden, these getters answer false, and SavePrefs would then store all four
    // columns as off.
    virtual bool GetSpeakingScenes() { return false; }
    virtual bool GetNonSpeakingScenes() { return false; }
    virtual bool GetTotalSceneAppearances() { return false; }
    virtual bool GetTotalDialogues() { return false; }

    // The six sort items, in order.
    static std::vector<std::string> GetSortItems();

private:
    // Made in the constructor and never replaced, so a report run shares the very object SavePrefs
    // has just written.
    std::shared_ptr<KVCastReportPrefs> mPrefs;
};
