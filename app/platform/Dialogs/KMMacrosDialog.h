#pragma once
// KMMacrosDialog: Tools > Macros..., the window that names and fills the twenty macros.

#include <QDialog>

#include "dialogs/Macros/KVMacrosDialog.h"
#include "platform/UI/KMDialogControls.h"

class KVSPText;

// One row per macro, labelled with its key and name; the selected row's name, text, element and
// following element below. Typing in a field changes the row at once (its label follows the
// name); OK writes the macros into the script, Cancel leaves them. Main thread only.
class KMMacrosDialog : public QDialog {
    Q_OBJECT
public:
    KMMacrosDialog(KVSPText& text, QWidget* parent = nullptr);

    // Runs the window modally over the text's macros.
    static void Run(KVSPText& text, QWidget* parent);

    KVMacrosDialog& GetLogic() { return mLogic; }
    QListWidget& GetTable() const { return *mTable; }
    QLineEdit& GetNameField() const { return *mName; }
    QLineEdit& GetTextField() const { return *mText; }
    QComboBox& GetElementPopUp() const { return *mElement; }
    QComboBox& GetTransitionPopUp() const { return *mTransition; }
    QPushButton& GetOKButton() const { return *mOK; }

protected:
    // Up on the first row goes to the last, down on the last to the first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSelected();
    void Select(int row);

    KVMacrosDialog mLogic;
    QListWidget* mTable;
    QLineEdit* mName;
    QLineEdit* mText;
    QComboBox* mElement;
    QComboBox* mTransition;
    QPushButton* mOK;
    // While the fields are filled from the row, their signals are not edits.
    bool mFilling = false;
};
