/*
 * Builds a modal dialog around mChoice, which holds the names, the chosen index and the answer.
 * The combo box passes each change of index to it, and the OK and Cancel buttons settle it before
 * they close the window. Pick wraps one run of the dialog in a single call, which Install hands to
 * the scenes table.
 */
#include "app/platform/Characters/KMCharacterPicker.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "navigator/Scenes/KVCastListDynamicTableDelegate.h"
#include "platform/UI/KMDialogButtons.h"
#include "platform/UI/KMDialogTitle.h"

namespace {

constexpr const char* kPrompt = "Choose a Character";

}  // namespace

KMCharacterPicker::KMCharacterPicker(KVScript* script, const std::string& title, QWidget* parent)
    : QDialog(parent), mChoice(script) {
    KMDialogTitle::Give(*this, QString::fromStdString(title));
    setModal(true);
    auto* prompt = new QLabel(QString::fromLatin1(kPrompt), this);
    prompt->setObjectName(QStringLiteral("promptText"));
    mCastList = new QComboBox(this);
    mCastList->setObjectName(QStringLiteral("castListPopUpButton"));
    for (const std::string& name : mChoice.GetNames()) mCastList->addItem(QString::fromStdString(name));
    // Set before the signal is connected, so this first selection is not sent back to mChoice. The
    // names were added in the order of GetNames, so both sides count by the same index.
    mCastList->setCurrentIndex(mChoice.GetChosenIndex());
    connect(mCastList, &QComboBox::currentIndexChanged, this, [this](int index) { mChoice.Choose(index); });
    const KMDialogButtons row = KMDialogButtons::MakeOKCancel(*this);
    QDialogButtonBox* buttons = row.box;
    mOK = row.ok;
    mOK->setEnabled(mChoice.CanConfirm());
    mCancel = row.cancel;
    connect(buttons, &QDialogButtonBox::accepted, this, &KMCharacterPicker::Confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        mChoice.Cancel();
        reject();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(mCastList);
    layout->addWidget(buttons);
    setMinimumWidth(280);
}

void KMCharacterPicker::Confirm() {
    // The default button answers Return even while disabled: nothing to confirm, nothing done.
    if (!mChoice.CanConfirm()) return;
    // The answer is settled before accept ends the modal loop, because Run reads it straight
    // afterwards.
    mChoice.Confirm();
    accept();
}

bool KMCharacterPicker::Run() {
    // Closing the window by any way other than OK fails the first test, so a name counts only
    // after Confirm.
    return exec() == QDialog::Accepted && !GetStringValue().empty();
}

std::string KMCharacterPicker::Pick(const std::string& title, KVScript* script) {
    if (!script) return {};
    KMCharacterPicker picker(script, title, QApplication::activeWindow());
    return picker.Run() ? picker.GetStringValue() : std::string();
}

void KMCharacterPicker::Install() {
    // Pick is static and makes its own dialog for each call, so no picker has to stay alive for
    // the table.
    KVCastListDynamicTableDelegate::SetCharacterPicker(&KMCharacterPicker::Pick);
}
