/*
 * Builds the question window once, in the constructor, and afterwards only changes its texts. A
 * tick in a check box goes to the base class at once, whichever button is pressed later, while the
 * choice of button is the result of DoModal. The widgets belong to the dialog as Qt children, so
 * the raw pointers are valid as long as mWindow is.
 */
#include "platform/Document/KMAskBeforeAutosaveDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/UI/KMDialogPlacement.h"
#include "platform/UI/KMDialogTitle.h"

namespace {

// The size is passed along, so a zero byte inside the text does not cut it short.
QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

KMAskBeforeAutosaveDialog::KMAskBeforeAutosaveDialog(const std::string& message, const std::string& title,
                                                     const std::string& saveButtonTitle)
    : KVAskBeforeAutosaveDlgImp(message, title, saveButtonTitle) {
    // The window must exist first, because the text setters write into widgets that BuildWindow
    // creates.
    BuildWindow();
    ApplyTexts();
}

// Defined here because the header only forward-declares QDialog, and deleting it through
// unique_ptr needs the complete type.
KMAskBeforeAutosaveDialog::~KMAskBeforeAutosaveDialog() = default;

void KMAskBeforeAutosaveDialog::BuildWindow() {
    mWindow = std::make_unique<QDialog>();
    mWindow->setModal(true);
    auto* layout = new QVBoxLayout(mWindow.get());
    mMessage = new QLabel(mWindow.get());
    mMessage->setWordWrap(true);
    layout->addWidget(mMessage);
    mDontAskAgain = new QCheckBox(QStringLiteral("Don't ask again"), mWindow.get());
    mTurnOff = new QCheckBox(QStringLiteral("Turn off automatic saving"), mWindow.get());
    layout->addWidget(mDontAskAgain);
    layout->addWidget(mTurnOff);
    auto* buttons = new QDialogButtonBox(mWindow.get());
    mDontSave = buttons->addButton(QStringLiteral("Don't Save"), QDialogButtonBox::RejectRole);
    mSave = buttons->addButton(QStringLiteral("Save"), QDialogButtonBox::AcceptRole);
    mSave->setDefault(true);
    layout->addWidget(buttons);

    QObject::connect(buttons, &QDialogButtonBox::accepted, mWindow.get(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, mWindow.get(), &QDialog::reject);
    QObject::connect(mDontAskAgain, &QCheckBox::toggled, mWindow.get(),
                     [this](bool checked) { SetDontAskAgain(checked); });
    // The first box is disabled but keeps its tick, so unticking this one brings the earlier
    // choice back.
    QObject::connect(mTurnOff, &QCheckBox::toggled, mWindow.get(), [this](bool checked) {
        SetTurnAutoSaveOff(checked);
        mDontAskAgain->setEnabled(!checked);
    });
}

int KMAskBeforeAutosaveDialog::DoModal() {
    KMDialogPlacement::Centre(*mWindow);
    // Escape also rejects the dialog, so it counts as kDontSave.
    return mWindow->exec() == QDialog::Accepted ? kSave : kDontSave;
}

void KMAskBeforeAutosaveDialog::SetTitle() {
    KMDialogTitle::Give(*mWindow, ToQString(GetTitle()));
}

void KMAskBeforeAutosaveDialog::SetMessage() {
    mMessage->setText(ToQString(GetMessage()));
}

void KMAskBeforeAutosaveDialog::SetSaveButtonTitle() {
    mSave->setText(ToQString(GetSaveButtonTitle()));
}
