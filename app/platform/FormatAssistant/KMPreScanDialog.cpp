/*
 * Asks in a modal Qt dialog whether to scan the script before it prints. DoModal returns the
 * answer left in mAnswer by the button pressed, and the two check boxes can be read afterwards
 * because the dialog lives as long as this object.
 */
#include "app/platform/FormatAssistant/KMPreScanDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/UI/KMDialogPlacement.h"

KMPreScanDialog::KMPreScanDialog() : mWindow(std::make_unique<QDialog>()) {
    mWindow->setModal(true);
    mWindow->setWindowTitle(QStringLiteral("Format Assistant"));
    auto* layout = new QVBoxLayout(mWindow.get());
    auto* question = new QLabel(
        QStringLiteral("Do you want the Format Assistant to scan your script for formatting problems before "
                       "it prints?"),
        mWindow.get());
    question->setWordWrap(true);
    layout->addWidget(question);
    mDontAskAgain = new QCheckBox(QStringLiteral("Don't ask again"), mWindow.get());
    mFormatAssistant =
        new QCheckBox(QStringLiteral("Don't run the Format Assistant before printing"), mWindow.get());
    layout->addWidget(mDontAskAgain);
    layout->addWidget(mFormatAssistant);
    auto* buttons = new QDialogButtonBox(mWindow.get());
    mPrintNow = buttons->addButton(QStringLiteral("&Print Now"), QDialogButtonBox::AcceptRole);
    mScan = buttons->addButton(QStringLiteral("&Scan"), QDialogButtonBox::RejectRole);
    mScan->setDefault(true);
    layout->addWidget(buttons);
    // The buttons have handlers of their own instead of the button box's accepted and rejected
    // signals. Each sets its answer before done ends exec, so DoModal reads the right one. Escape
    // rejects the dialog without pressing Scan, although Scan has the reject role.
    QObject::connect(mPrintNow, &QPushButton::clicked, mWindow.get(), [this] {
        mAnswer = kPrintNow;
        mWindow->done(QDialog::Accepted);
    });
    QObject::connect(mScan, &QPushButton::clicked, mWindow.get(), [this] {
        mAnswer = kScan;
        mWindow->done(QDialog::Rejected);
    });
}

KMPreScanDialog::~KMPreScanDialog() = default;

int KMPreScanDialog::DoModal() {
    // Escape and the close button end the session without a choice.
    mAnswer = kClosed;
    KMDialogPlacement::Centre(*mWindow);
    mWindow->exec();
    return mAnswer;
}

bool KMPreScanDialog::IsDontAskAgainOn() const {
    return mDontAskAgain->isChecked();
}

bool KMPreScanDialog::IsFormatAssistantOn() const {
    // True means the user ticked "Don't run the Format Assistant before printing".
    return mFormatAssistant->isChecked();
}
