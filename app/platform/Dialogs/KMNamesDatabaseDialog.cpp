/*
 * Keeps a single modeless window that searches names through the logic object and copies the
 * result into a list. Each look-up or reset changes the logic first, then rebuilds the list and
 * the count from it, and ends by setting the add button's state. Adding passes the chosen row and
 * the text source's current answer to the logic. The static pointer below finds the window again
 * and turns null by itself when the window is deleted.
 */
#include "app/platform/Dialogs/KMNamesDatabaseDialog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/UI/KMDialogTitle.h"

namespace {

// The window lives from its first showing until the application quits (never past it).
QPointer<KMNamesDatabaseDialog>& Shown() {
    static QPointer<KMNamesDatabaseDialog> shown;
    return shown;
}

}  // namespace

KMNamesDatabaseDialog::KMNamesDatabaseDialog(TextSource text, KVNamesDatabaseDialog logic)
    : QWidget(nullptr, Qt::Window), mText(std::move(text)), mLogic(std::move(logic)) {
    KMDialogTitle::Give(*this, QStringLiteral("Names Database"));
    mName = new QLineEdit(this);
    mName->setObjectName(QStringLiteral("nameTextField"));
    mName->setPlaceholderText(QStringLiteral("First letters"));
    mLookUp = new QPushButton(QStringLiteral("Look Up"), this);
    mLookUp->setObjectName(QStringLiteral("lookUpButton"));
    mLookUp->setDefault(true);
    mTable = new QListWidget(this);
    mTable->setObjectName(QStringLiteral("lookUpTable"));
    mCount = new QLabel(this);
    mCount->setObjectName(QStringLiteral("numberOfItemsLabel"));
    mAdd = new QPushButton(QStringLiteral("Add to SmartType"), this);
    mAdd->setObjectName(QStringLiteral("addToSmartTypeButton"));
    connect(mLookUp, &QPushButton::clicked, this, &KMNamesDatabaseDialog::LookUp);
    // A default button answers Return only inside a QDialog, and this is a plain QWidget, so the
    // field's Return is connected to the look-up separately.
    connect(mName, &QLineEdit::returnPressed, this, &KMNamesDatabaseDialog::LookUp);
    connect(mAdd, &QPushButton::clicked, this, &KMNamesDatabaseDialog::AddToSmartType);
    connect(mTable, &QListWidget::currentRowChanged, this, &KMNamesDatabaseDialog::EnableButtons);
    auto* top = new QHBoxLayout;
    top->addWidget(mName);
    top->addWidget(mLookUp);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Names found:"), this));
    bottom->addWidget(mCount);
    bottom->addStretch();
    bottom->addWidget(mAdd);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(mTable);
    layout->addLayout(bottom);
    resize(320, 420);
    ResetAllFields();
}

void KMNamesDatabaseDialog::ResetAllFields() {
    mName->clear();
    mName->setFocus();
    mLogic.Reset();
    mTable->clear();
    mCount->setText(QString::fromStdString(mLogic.GetCountText()));
    EnableButtons();
}

void KMNamesDatabaseDialog::LookUp() {
    mLogic.LookUp(mName->text().toStdString());
    mTable->clear();
    for (const std::string& name : mLogic.GetShownNames()) mTable->addItem(QString::fromStdString(name));
    // Choosing the first row makes the add button usable at once; with nothing found the current
    // row stays -1.
    if (mTable->count() > 0) mTable->setCurrentRow(0);
    mCount->setText(QString::fromStdString(mLogic.GetCountText()));
    EnableButtons();
}

void KMNamesDatabaseDialog::AddToSmartType() {
    // The source is asked on each call, since the front screenplay can change while this modeless
    // window stays open.
    mLogic.AddToSmartType(mTable->currentRow(), mText ? mText() : nullptr);
}

void KMNamesDatabaseDialog::EnableButtons() {
    mAdd->setEnabled(mLogic.CanAdd(mTable->currentRow(), mText ? mText() : nullptr));
}

void KMNamesDatabaseDialog::keyPressEvent(QKeyEvent* event) {
    // QWidget, unlike QDialog, does not close on Escape by itself.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void KMNamesDatabaseDialog::Show(TextSource text) {
    QPointer<KMNamesDatabaseDialog>& shown = Shown();
    if (!shown) {
        // The source is stored only here; later calls reuse the window with the source it was made
        // with.
        shown = new KMNamesDatabaseDialog(std::move(text));
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, shown.data(),
                         [window = shown.data()] { delete window; });
    } else if (!shown->isVisible() && !shown->isMinimized()) {
        shown->ResetAllFields();
    }
    shown->EnableButtons();
    shown->show();
    shown->raise();
    shown->activateWindow();
}

KMNamesDatabaseDialog* KMNamesDatabaseDialog::GetShown() {
    return Shown().data();
}
