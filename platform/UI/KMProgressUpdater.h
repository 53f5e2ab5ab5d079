#pragma once
// KMProgressUpdater: the Linux progress updater, showing a progress dialog from 0 to the total.

#include <memory>
#include <string>

#include "Common/UI/KVProgressUpdaterImp.h"

class KMProgressDialog;

// StartDisplay opens a modal progress dialog over 0 ... total; UpdateDisplay advances it by the
// difference to the value last given; StopDisplay closes it. The two start flags are accepted
// and not used: the dialog is always modal and offers no cancel button. Main thread only.
class KMProgressUpdater : public KVProgressUpdaterImp {
public:
    KMProgressUpdater();
    ~KMProgressUpdater() override;

    // Sets the caption of the open dialog; nothing when none is open.
    void SetCaption(const std::string& caption) override;

    // The open dialog, or null (tests).
    KMProgressDialog* GetDialog() const { return mDialog.get(); }

protected:
    void StartDisplay(const std::string& caption, bool firstFlag, int total, bool secondFlag) override;
    void StopDisplay() override;
    void UpdateDisplay(int value) override;

private:
    std::unique_ptr<KMProgressDialog> mDialog;
    int mShown = 0;  // the value last given to the dialog
};
