#include "app/platform/Dialogs/KMAdjustPageDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

KMAdjustPageDialog::KMAdjustPageDialog(const std::vector<std::string>& labels, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QString::fromUtf8(kTitle));
    setObjectName(QStringLiteral("KMAdjustPageDialog"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Choose the locked page to adjust:"), this));
    mTable = new QListWidget(this);
    for (const std::string& label : labels) mTable->addItem(QString::fromStdString(label));
    layout->addWidget(mTable);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Ok(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { Cancel(); });
    connect(mTable, &QListWidget::itemDoubleClicked, this, [this] { Ok(); });
}

void KMAdjustPageDialog::Ok() {
    const QList<QListWidgetItem*> selected = mTable->selectedItems();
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
    return {choice.button != 0, choice.row};
}
