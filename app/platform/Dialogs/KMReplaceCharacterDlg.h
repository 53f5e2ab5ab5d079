#pragma once
// KMReplaceCharacterDlg: Script > Rename Character..., the window that renames a character of the
// front script everywhere the script keeps the name.

#include <QDialog>

#include <string>

#include "dialogs/Characters/KVReplaceCharacterDlg.h"
#include "platform/UI/KMDialogControls.h"

class KVFolioDocument;
class KVScript;

// A pop-up of the script's cast sorted by name (the first chosen) and the new name. OK renames
// through the engine; a name the cast already has asks first, and Cancel there keeps the window
// open with the typed name. OK is disabled when the script has no characters. Main thread only.
class KMReplaceCharacterDlg : public QDialog, public KVReplaceCharacterDlg {
    Q_OBJECT
public:
    KMReplaceCharacterDlg(KVScript* script, QWidget* parent = nullptr);

    // Runs the window modally over the script; returns when it closed.
    static void Run(KVScript* script, QWidget* parent);
    // The document command's opener: the document's script.
    static void Open(KVFolioDocument& document, QWidget* window);
    // Makes Open the opener of Script > Rename Character...
    static void Install();

    QComboBox& GetCastList() const { return *mCastList; }
    QLineEdit& GetNewNameField() const { return *mNewName; }
    QPushButton& GetOKButton() const { return *mOK; }
    QPushButton& GetCancelButton() const { return *mCancel; }
    // The name chosen in the pop-up; empty when none is.
    std::string GetNameToReplace() const;
    std::string GetNewNameFromTextField() const;

private:
    void Confirm();

    QComboBox* mCastList;
    QLineEdit* mNewName;
    QLabel* mWarning;
    QPushButton* mOK;
    QPushButton* mCancel;
};
