/*
 * Combines the shared dialog base with the sort pop-up base and adds no control operations of its
 * own.
 */
#pragma once
// KVLocationReportDialog: the location report's options: the sort and the font.

#include <memory>

#include "reports/Dialogs/KVReportDialog.h"

// Enough for the shared_ptr member; make_shared and the conversion in GetPrefs need the full
// class.
class KVLocationReportPrefs;

class KVLocationReportDialog : public KVReportDialog, public KVReportDialogHasSortCombo {
public:
    explicit KVLocationReportDialog(KVSPDocument& document);
    ~KVLocationReportDialog() override;

    void InitDialog() override;
    void SavePrefs() override;
    std::shared_ptr<KVReportPrefs> GetPrefs() override;

private:
    std::shared_ptr<KVLocationReportPrefs> mPrefs;
};
