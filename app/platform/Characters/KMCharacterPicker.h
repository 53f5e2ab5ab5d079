#pragma once
// KMCharacterPicker: the small modal window that picks a character of the script for a column
// of the navigator's scenes table.

#include <QDialog>

#include <string>

#include "script/Characters/KVCharacterPicker.h"

class KVScript;
class QComboBox;
class QPushButton;

// A pop-up of the script's cast, sorted by name, the first chosen; OK is disabled when the
// script has no characters. Main thread only.
class KMCharacterPicker : public QDialog {
    Q_OBJECT
public:
    // The script (may be null: nothing to choose) is read when the window is made.
    KMCharacterPicker(KVScript* script, const std::string& title, QWidget* parent = nullptr);

    // Runs the window modally: true when the writer confirmed a name.
    bool Run();
    // The confirmed name; empty until OK.
    const std::string& GetStringValue() const { return mChoice.GetAnswer(); }

    // What the scenes table asks when "Show Character..." or "Show Character Arc..." is chosen:
    // the chosen name, empty when cancelled or without a script.
    static std::string Pick(const std::string& title, KVScript* script);
    // Makes Pick the scenes table's character picker.
    static void Install();

    QComboBox& GetCastList() const { return *mCastList; }
    QPushButton& GetOKButton() const { return *mOK; }
    QPushButton& GetCancelButton() const { return *mCancel; }

private:
    void Confirm();

    KVCharacterPicker mChoice;
    QComboBox* mCastList;
    QPushButton* mOK;
    QPushButton* mCancel;
};
