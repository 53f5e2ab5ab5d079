/*
 * Shows a modal list of locked pages and turns the answer into a button code and a row. Ok and
 * Cancel store that pair before closing the dialog, and the callers read it once exec has
 * returned. The adjust and relock forms share the dialog and differ in their texts and in the row
 * selected at the start.
 */
#include "app/platform/Dialogs/KMAdjustPageDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

KMAdjustPageDialog::KMAdjustPageDialog(const std::vector<std::string>& labels, QWidget* parent,
                                       Purpose purpose)
    : QDialog(parent) {
    const bool relock = purpose == Purpose::kRelock;
    setWindowTitle(QString::fromUtf8(relock ? kRelockTitle : kTitle));
    setObjectName(QStringLiteral("KMAdjustPageDialog"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(relock ? QStringLiteral("Lock the pages again after the locked page:")
                                        : QStringLiteral("Choose the locked page to adjust:"),
                                 this));
    mTable = new QListWidget(this);
    for (const std::string& label : labels) mTable->addItem(QString::fromStdString(label));
    // Relocking starts with the first row selected, so Ok at once gives row 0; an empty list has
    // no row to select.
    if (relock && mTable->count() > 0) mTable->setCurrentRow(0);
    layout->addWidget(mTable);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Ok(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { Cancel(); });
    connect(mTable, &QListWidget::itemDoubleClicked, this, [this] { Ok(); });
}

void KMAdjustPageDialog::Ok() {
    const QList<QListWidgetItem*> selected = mTable->selectedItems();
    // The button code runs opposite to the dialog result: Ok stores 0 and finishes with 1, Cancel
    // stores 1 and finishes with 0. The row is -1 when nothing is selected.
    mChoice = {0, selected.isEmpty() ? -1 : mTable->row(selected.front())};
    done(1);
}

void KMAdjustPageDialog::Cancel() {
    mChoice = {1, -1};
    done(0);
}

KVLockedPageMgr::PageChoice KMAdjustPageDialog::Choose(const std::vector<std::string>& labels) {
    KMAdjustPageDialog dialog(labels, QApplication::activeWindow());
    dialog.exec();
    const UserChoice choice = dialog.GetUserChoice();
    // Ok on the third row gives {false, 2}, Cancel gives {true, -1}.
    return {choice.button != 0, choice.row};
}

KVRelockPageDialog::UserChoice KMRelockPageDialog::Run(const std::vector<std::string>& labels) {
    KMAdjustPageDialog dialog(labels, QApplication::activeWindow(), KMAdjustPageDialog::Purpose::kRelock);
    dialog.exec();
    const KMAdjustPageDialog::UserChoice choice = dialog.GetUserChoice();
    return {choice.button, choice.row};
}

KVLockedPageMgr::PageChoice KMRelockPageDialog::Choose(const std::vector<std::string>& labels) {
    KMRelockPageDialog dialog;
    // Goes through Run, so both ways in show the same relock form.
    return ToPageChoice(dialog.Run(labels));
}
