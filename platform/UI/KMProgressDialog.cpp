#include "platform/UI/KMProgressDialog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QString>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "platform/UI/KMDialogTitle.h"

namespace {

std::unique_ptr<QProgressDialog> MakeDialog(const std::string& title,
                                            KVDialogFactory::ProgressModality modality) {
    auto dialog = std::make_unique<QProgressDialog>();
    KMDialogTitle::Give(*dialog, QString::fromStdString(title));
    // The owner decides when the window goes away (deleting this object), not the bar's end.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    // Qt would show the window by itself once the work seems long; SetCaption shows it instead.
    dialog->setMinimumDuration(INT_MAX);
    dialog->setWindowModality(modality == KVDialogFactory::ProgressModality::kModal ? Qt::ApplicationModal
                                                                                    : Qt::NonModal);
    dialog->setRange(0, 100);
    return dialog;
}

bool gShown = true;

}  // namespace

KMProgressDialog::KMProgressDialog(const std::string& title, KVDialogFactory::ProgressModality modality,
                                   KVDialogFactory::ProgressCancel cancel)
    : mTitle(title),
      mModality(modality),
      mCancellable(cancel != KVDialogFactory::ProgressCancel::kNoCancel),
      mSincePaint(std::make_unique<QElapsedTimer>()) {}

KMProgressDialog::KMProgressDialog(const std::string& title, KVDialogFactory::ProgressModality modality,
                                   std::function<void()> onCancel)
    : mTitle(title),
      mModality(modality),
      mCancellable(static_cast<bool>(onCancel)),
      mSincePaint(std::make_unique<QElapsedTimer>()),
      mOnCancel(std::move(onCancel)) {}

KMProgressDialog::~KMProgressDialog() {
    if (!mDialog) return;
    // Disconnect first so that closing the window does not report a cancel.
    QObject::disconnect(mDialog.get(), nullptr, nullptr, nullptr);
    mDialog->close();
}

QProgressDialog& KMProgressDialog::Dialog() const {
    if (mDialog) return *mDialog;
    mDialog = MakeDialog(mTitle, mModality);
    mBar = mDialog->findChild<QProgressBar*>();
    if (!mCancellable) {
        mDialog->setCancelButton(nullptr);
    } else if (mOnCancel) {
        QObject::connect(mDialog.get(), &QProgressDialog::canceled, mDialog.get(), [this] {
            if (mOnCancel) mOnCancel();
        });
    }
    mDialog->setRange(mRange.start, RangeEnd());
    if (!mCaption.empty()) mDialog->setLabelText(QString::fromStdString(mCaption));
    if (mRange.start != RangeEnd()) mDialog->setValue(std::clamp(mValue, mRange.start, RangeEnd()));
    return *mDialog;
}

void KMProgressDialog::SetRange(const KVGenericRange<int>& range) {
    mRange = range;
    if (mDialog) mDialog->setRange(range.start, RangeEnd());
    mSincePaint->invalidate();  // a new range shows its first value at once
    ShowValue();
}

void KMProgressDialog::Increment(int steps) {
    mValue = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{mValue} + steps, INT_MIN, INT_MAX));
    ShowValue();
}

void KMProgressDialog::SetShown(bool shown) {
    gShown = shown;
}

bool KMProgressDialog::IsShown() {
    return gShown;
}

void KMProgressDialog::SetCaption(const std::string& caption) {
    mCaption = caption;
    // Unshown, the caption waits for a window made later.
    if (!gShown && !mDialog) return;
    Dialog().setLabelText(QString::fromStdString(caption));
    if (!gShown) return;
    mDialog->show();
    // A modal dialog is drawn as it shows: a busy indicator takes no values that would paint it,
    // and work on the main thread lets no paint through until it ends (or until a message
    // shows over a window still black).
    ProcessEvents();
}

void KMProgressDialog::SetValue(int value) {
    mValue = value;
    ShowValue();
}

bool KMProgressDialog::WasCancelled() const {
    return mDialog && mDialog->wasCanceled();
}

std::string KMProgressDialog::GetCaption() const {
    return mCaption;
}

bool KMProgressDialog::IsPaintDue(int value) const {
    return value == RangeEnd() || !mSincePaint->isValid() || mSincePaint->hasExpired(kPaintIntervalMs);
}

void KMProgressDialog::ShowValue() {
    // Without a window the value waits in mValue for the one made.
    if (!mDialog) return;
    const int minimum = mDialog->minimum();
    const int maximum = mDialog->maximum();
    if (minimum == maximum) return;  // indeterminate: Qt shows a busy bar
    const int value = std::clamp(mValue, minimum, maximum);
    // The bar takes every value; between paints its updates are off, so that Qt's immediate
    // repaint of a moved bar (and the events Qt processes for a modal dialog) paint nothing.
    const bool paint = !mBar || IsPaintDue(value);
    if (mBar) mBar->setUpdatesEnabled(paint);
    mDialog->setValue(value);
    if (!paint) return;
    mSincePaint->start();
    ProcessEvents();
}

// The work runs on the main thread: a shown modal dialog lets Qt paint it (and take a press of
// its cancel button) here, as Qt's own progress dialogs do. Never nested.
void KMProgressDialog::ProcessEvents() {
    if (!mDialog || !mDialog->isVisible() || !mDialog->isModal() || mProcessingEvents) return;
    mProcessingEvents = true;
    QCoreApplication::processEvents();
    mProcessingEvents = false;
}
