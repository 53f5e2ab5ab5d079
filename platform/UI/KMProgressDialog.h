#pragma once
// KMProgressDialog: the Linux progress window, over a QProgressDialog.

#include <functional>
#include <memory>
#include <string>

#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVProgressDialog.h"

class QProgressDialog;

// A top-level QProgressDialog that is shown by SetCaption and closed when this object is
// deleted. It keeps its own value, so increments add up even while the shown bar is clamped to
// the range. A shown modal dialog lets Qt process events on each value change, which keeps it
// painted while the main thread works (takers guard against re-entry for that reason). Main
// thread only.
class KMProgressDialog : public KVProgressDialog {
public:
    KMProgressDialog(const std::string& title, KVDialogFactory::ProgressModality modality,
                     KVDialogFactory::ProgressCancel cancel);
    // onCancel (may be empty) runs when the user presses the cancel button.
    KMProgressDialog(const std::string& title, KVDialogFactory::ProgressModality modality,
                     std::function<void()> onCancel);
    ~KMProgressDialog() override;

    void SetRange(const KVGenericRange<int>& range) override;
    void Increment(int steps) override;
    void SetCaption(const std::string& caption) override;
    void SetValue(int value) override;
    bool WasCancelled() const override;

    // The value as given (not clamped to the range).
    int GetValue() const { return mValue; }
    KVGenericRange<int> GetRange() const { return mRange; }
    std::string GetCaption() const;
    // The Qt dialog (tests, window placement); never null.
    QProgressDialog* GetWidget() const { return mDialog.get(); }

private:
    void ShowValue();

    std::unique_ptr<QProgressDialog> mDialog;
    KVGenericRange<int> mRange{0, 100};
    int mValue = 0;
    std::function<void()> mOnCancel;
    bool mProcessingEvents = false;
};
