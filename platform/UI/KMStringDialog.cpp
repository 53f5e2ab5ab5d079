#include "platform/UI/KMStringDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

#include "platform/UI/KMDialogTitle.h"

KMStringDialog::KMStringDialog(const KVStringQuestion& question, QWidget* parent)
    : QDialog(parent), mQuestion(question) {
    KMDialogTitle::Give(*this, QString::fromStdString(question.title));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(QString::fromStdString(question.prompt), this);
    mEntry = new QLineEdit(QString::fromStdString(question.initialValue), this);
    prompt->setBuddy(mEntry);
    if (question.maximumLength > 0) mEntry->setMaxLength(question.maximumLength);
    auto* buttons = new QDialogButtonBox(this);
    mConfirm = buttons->addButton(QString::fromStdString(question.buttonTitle), QDialogButtonBox::AcceptRole);
    mConfirm->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(prompt);
    layout->addWidget(mEntry);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &KMStringDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    mEntry->selectAll();
    // An entry shorter than the least length cannot be confirmed: the button says so as it is typed.
    const auto updateConfirm = [this] {
        const int least = mQuestion.minimumLength;
        mConfirm->setEnabled(least <= 0 || mEntry->text().size() >= least);
    };
    connect(mEntry, &QLineEdit::textChanged, this, updateConfirm);
    updateConfirm();
}

std::string KMStringDialog::GetEntryText() const {
    return mEntry->text().toStdString();
}

// The filter judges the entry only when the writer confirms it: a filter may explain its refusal
// in an alert, which must not come up as the dialog opens or at every key typed.
void KMStringDialog::accept() {
    const std::string entry = GetEntryText();
    if (!mQuestion.IsWithinLengthLimits(entry)) return;
    if (mQuestion.filter && !mQuestion.filter(entry)) return;
    QDialog::accept();
}

std::optional<std::string> KMStringDialog::Ask(const KVStringQuestion& question) {
    KMStringDialog dialog(question, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.GetEntryText();
}
