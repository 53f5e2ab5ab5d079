#pragma once
// KMProgressDialog: the Linux progress window, over a QProgressDialog.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVProgressDialog.h"

class QElapsedTimer;
class QProgressBar;
class QProgressDialog;

// A top-level QProgressDialog that is shown by SetCaption and closed when this object is
// deleted. The window is made when it is first shown (or asked for): a run that shows no
// progress (from the command line) lays out no window and loads no face for its labels. It keeps
// its own value, so increments add up even while the shown bar is clamped to the range. A shown
// modal dialog lets Qt process events on each value change, which keeps it painted while the main
// thread works (takers guard against re-entry for that reason). Main thread only. The bar is given
// every value but painted at most every kPaintIntervalMs and at the end of its range: a paint
// costs as much as a page of printed output.
class KMProgressDialog : public KVProgressDialog {
public:
    KMProgressDialog(const std::string& title, KVDialogFactory::ProgressModality modality,
                     KVDialogFactory::ProgressCancel cancel);
    // onCancel (may be empty) runs when the user presses the cancel button.
    KMProgressDialog(const std::string& title, KVDialogFactory::ProgressModality modality,
                     std::function<void()> onCancel);
    ~KMProgressDialog() override;

    static constexpr int kPaintIntervalMs = 100;

    void SetRange(const KVGenericRange<int>& range) override;
    void Increment(int steps) override;
    void SetCaption(const std::string& caption) override;
    void SetValue(int value) override;
    bool WasCancelled() const override;

    // The value as given (not clamped to the range).
    int GetValue() const { return mValue; }
    KVGenericRange<int> GetRange() const { return mRange; }
    std::string GetCaption() const;
    // The Qt dialog (tests, window placement), made if it was not yet; never null.
    QProgressDialog* GetWidget() const { return &Dialog(); }

    // Whether a caption shows the dialog (true at first). A run from the command line, with
    // nobody to watch it, shows none: its open's and its export's progress then paint nothing.
    static void SetShown(bool shown);
    static bool IsShown();

private:
    // The window, made with the caption, range, value and cancel button given so far.
    QProgressDialog& Dialog() const;
    // The bar's maximum: {0, 0} is Qt's busy indicator too; a range given backwards holds only its
    // start.
    int RangeEnd() const { return std::max(mRange.start, mRange.end); }
    void ShowValue();
    // Lets Qt paint a shown modal dialog (and take its cancel button's press).
    void ProcessEvents();
    // Whether the bar showing `value` is painted now (the first value, the range's end, or the
    // interval passed since the last paint).
    bool IsPaintDue(int value) const;

    std::string mTitle;
    KVDialogFactory::ProgressModality mModality;
    // Whether the window has a cancel button (what pressing it runs: mOnCancel, when given).
    bool mCancellable = true;
    std::string mCaption;
    mutable std::unique_ptr<QProgressDialog> mDialog;  // none until first needed
    mutable QProgressBar* mBar = nullptr;              // the dialog's own bar
    std::unique_ptr<QElapsedTimer> mSincePaint;        // started at the last paint
    KVGenericRange<int> mRange{0, 100};
    int mValue = 0;
    std::function<void()> mOnCancel;
    bool mProcessingEvents = false;
};
