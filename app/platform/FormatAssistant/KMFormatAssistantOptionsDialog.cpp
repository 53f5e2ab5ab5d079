/*
 * Shows the format assistant's two printing options in a modal Qt dialog. The caller sets both
 * boxes, runs DoModal and reads the boxes back; nothing is stored here, so acting on kOK or
 * kCancel is the caller's part. The child widgets belong to the dialog, which keeps the plain
 * pointers to them valid as long as mWindow lives.
 */
#include "app/platform/FormatAssistant/KMFormatAssistantOptionsDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

KMFormatAssistantOptionsDialog::KMFormatAssistantOptionsDialog() : mWindow(std::make_unique<QDialog>()) {
    mWindow->setModal(true);
    mWindow->setWindowTitle(QStringLiteral("Format Assistant Options"));
    auto* layout = new QVBoxLayout(mWindow.get());
    mScanBeforePrinting = new QCheckBox(QStringLiteral("Scan the script before printing"), mWindow.get());
    mAlwaysAsk = new QCheckBox(QStringLiteral("Always ask before printing"), mWindow.get());
    layout->addWidget(mScanBeforePrinting);
    layout->addWidget(mAlwaysAsk);
    auto* buttons = new QDialogButtonBox(mWindow.get());
    mCancel = buttons->addButton(QDialogButtonBox::Cancel);
    mOK = buttons->addButton(QDialogButtonBox::Ok);
    mOK->setDefault(true);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, mWindow.get(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, mWindow.get(), &QDialog::reject);
    // Asking only makes sense while the scan runs.
    QObject::connect(mScanBeforePrinting, &QCheckBox::toggled, mAlwaysAsk, &QCheckBox::setEnabled);
    // A new check box is off and toggled fires only on a change, so the first state has to be set
    // by hand.
    mAlwaysAsk->setEnabled(false);
}

KMFormatAssistantOptionsDialog::~KMFormatAssistantOptionsDialog() = default;

int KMFormatAssistantOptionsDialog::DoModal() {
    // Escape and the close button end exec with Rejected, so they count as kCancel.
    return mWindow->exec() == QDialog::Accepted ? kOK : kCancel;
}

void KMFormatAssistantOptionsDialog::SetScanBeforePrinting(bool on) {
    mScanBeforePrinting->setChecked(on);
}

void KMFormatAssistantOptionsDialog::SetAlwaysAskBeforePrinting(bool on) {
    // This works on a disabled box too, so the two setters may be called in either order.
    mAlwaysAsk->setChecked(on);
}

bool KMFormatAssistantOptionsDialog::GetScanBeforePrinting() const {
    return mScanBeforePrinting->isChecked();
}

bool KMFormatAssistantOptionsDialog::GetAlwaysAskBeforePrinting() const {
    return mAlwaysAsk->isChecked();
}
