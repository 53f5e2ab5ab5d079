/*
 * Shows the macros in a list, with fields below for the selected one, and passes each edit to
 * mLogic at once. A selection travels from the list to mLogic and back into the fields through
 * ShowSelected. While code fills the controls, mFilling is set so that their change signals are
 * not taken for the user's edits. OK calls Apply before closing; Cancel closes without it.
 */
#include "app/platform/Dialogs/KMMacrosDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/UI/KMDialogButtons.h"
#include "platform/UI/KMDialogTitle.h"

namespace {

QComboBox* ElementPopUp(const KVMacrosDialog& logic, const char* name, QWidget* parent) {
    auto* popUp = new QComboBox(parent);
    popUp->setObjectName(QString::fromLatin1(name));
    const std::vector<std::string>& choices = logic.GetElementChoices();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        popUp->addItem(QString::fromStdString(choices[i]));
        // Goes in right after the first choice, so later ones are appended behind it: three
        // choices occupy indexes 0, 2 and 3, with the separator at 1.
        if (i == 0) popUp->insertSeparator(1);
    }
    return popUp;
}

// The pop-up's index of a choice, past the separator after "None".
int IndexOfChoice(int choice) {
    // Choice 1 is at index 2 and choice 2 at index 3.
    return choice == 0 ? 0 : choice + 1;
}

// Inverse of IndexOfChoice: index 3 gives choice 2. The separator's index 1 and Qt's -1 for no
// selection both give choice 0.
int ChoiceOfIndex(int index) {
    return index <= 1 ? 0 : index - 1;
}

}  // namespace

KMMacrosDialog::KMMacrosDialog(KVSPText& text, QWidget* parent) : QDialog(parent), mLogic(text) {
    KMDialogTitle::Give(*this, QStringLiteral("Macros"));
    setModal(true);
    mTable = new QListWidget(this);
    mTable->setObjectName(QStringLiteral("macroTable"));
    // Rows are added in the logic's order, so a list row number can be used directly as a macro's
    // row.
    for (const std::string& label : mLogic.GetRowLabels()) mTable->addItem(QString::fromStdString(label));
    mTable->installEventFilter(this);
    mName = new QLineEdit(this);
    mName->setObjectName(QStringLiteral("macroTitle"));
    mText = new QLineEdit(this);
    mText->setObjectName(QStringLiteral("macroText"));
    mElement = ElementPopUp(mLogic, "macroElementPopUp", this);
    mTransition = ElementPopUp(mLogic, "transitionElementPopUp", this);
    const KMDialogButtons row = KMDialogButtons::MakeOKCancel(*this);
    QDialogButtonBox* buttons = row.box;
    mOK = row.ok;
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        mLogic.Apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Row -1 means the list has no current row, and the fields are then left as they are.
    connect(mTable, &QListWidget::currentRowChanged, this, [this](int row) {
        if (mFilling || row < 0) return;
        mLogic.SelectRow(row);
        ShowSelected();
    });
    // textEdited fires for typing but not for setText, so the two line edits need no mFilling
    // check. The pop-ups' currentIndexChanged fires in both cases and does.
    connect(mName, &QLineEdit::textEdited, this, [this](const QString& name) {
        mLogic.SetName(name.toStdString());
        const int row = mLogic.GetSelectedRow();
        if (QListWidgetItem* item = mTable->item(row))
            item->setText(QString::fromStdString(mLogic.GetRowLabel(row)));
    });
    connect(mText, &QLineEdit::textEdited, this,
            [this](const QString& typed) { mLogic.SetText(typed.toStdString()); });
    connect(mElement, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!mFilling) mLogic.SetElementChoice(ChoiceOfIndex(index));
    });
    connect(mTransition, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!mFilling) mLogic.SetTransitionChoice(ChoiceOfIndex(index));
    });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), mName);
    form->addRow(QStringLiteral("Text:"), mText);
    form->addRow(QStringLiteral("Element:"), mElement);
    form->addRow(QStringLiteral("Then:"), mTransition);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mTable);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(420, 520);
    Select(mLogic.GetSelectedRow());
    mTable->setFocus();
}

// Sets the logic and the list together, with the list's signal muted so that the row is not
// selected a second time. A negative row changes nothing.
void KMMacrosDialog::Select(int row) {
    if (row < 0) return;
    mLogic.SelectRow(row);
    mFilling = true;
    mTable->setCurrentRow(row);
    mFilling = false;
    ShowSelected();
}

// Refills the fields from mLogic, so they show what it holds, not what the controls held before.
void KMMacrosDialog::ShowSelected() {
    const int row = mLogic.GetSelectedRow();
    if (row < 0) return;
    const KVMacroObject& macro = mLogic.GetMacro(row);
    mFilling = true;
    mName->setText(QString::fromStdString(macro.GetName()));
    mText->setText(QString::fromStdString(macro.GetText()));
    mElement->setCurrentIndex(IndexOfChoice(mLogic.ChoiceOf(macro.GetElement())));
    mTransition->setCurrentIndex(IndexOfChoice(mLogic.ChoiceOf(macro.GetTransition())));
    mFilling = false;
}

// Takes over the arrow keys only at the ends of the list; elsewhere the list moves by itself and
// currentRowChanged follows. With five macros, Down on row 4 asks SelectNext for the row to show,
// and returning true keeps the list from handling the key too.
bool KMMacrosDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mTable && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = mLogic.GetSelectedRow();
        if (key == Qt::Key_Up && row == 0) {
            mLogic.SelectPrevious();
            Select(mLogic.GetSelectedRow());
            return true;
        }
        if (key == Qt::Key_Down && row == mLogic.GetCount() - 1) {
            mLogic.SelectNext();
            Select(mLogic.GetSelectedRow());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Returns nothing about the outcome, since OK has already applied the changes by the time exec
// returns.
void KMMacrosDialog::Run(KVSPText& text, QWidget* parent) {
    KMMacrosDialog dialog(text, parent);
    dialog.exec();
}
