#pragma once
// KVSceneReportDialog: the scene report's options: the sort, whether tags are listed, the font.

#include <memory>
#include <string>
#include <vector>

#include "reports/Dialogs/KVReportDialog.h"

class KVSceneReportPrefs;

class KVSceneReportDialog : public KVReportDialog, public KVReportDialogHasSortCombo {
public:
    explicit KVSceneReportDialog(KVSPDocument& document);
    ~KVSceneReportDialog() override;

    void InitDialog() override;
    void SavePrefs() override;
    std::shared_ptr<KVReportPrefs> GetPrefs() override;

    virtual bool GetIncludeTags() { return false; }
    virtual void SetIncludeTags(bool) {}

    // The five sort items, in order.
    static std::vector<std::string> GetSortItems();

private:
    std::shared_ptr<KVSceneReportPrefs> mPrefs;
};
