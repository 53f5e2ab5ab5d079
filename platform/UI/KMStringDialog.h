#pragma once
// KMStringDialog: the Linux dialog that asks for one line of text.

#include <functional>
#include <optional>
#include <string>

#include <QDialog>

#include "Common/UI/KVDialogUtils.h"

class QLineEdit;
class QPushButton;

// Shows a KVStringQuestion: its title, its prompt above a line entry holding the initial value
// (selected), and the question's button with Cancel. The entry keeps within the question's most
// length, and the button is enabled only while it has the least. Confirming asks the question's
// filter: while it refuses the entry the dialog stays open. Main thread only.
class KMStringDialog : public QDialog {
public:
    // Built, not shown; its parent is the active window (may be none).
    explicit KMStringDialog(const KVStringQuestion& question, QWidget* parent = nullptr);

    // Runs the dialog modally: the entry when confirmed, nothing when cancelled. The asker the
    // platform installs for KVDialogUtils::AskForString.
    static std::optional<std::string> Ask(const KVStringQuestion& question);

    QLineEdit& GetEntry() const { return *mEntry; }
    QPushButton& GetConfirmButton() const { return *mConfirm; }
    std::string GetEntryText() const;

    // Closes the dialog as confirmed when the filter accepts the entry; otherwise it stays open.
    void accept() override;

private:
    KVStringQuestion mQuestion;
    QLineEdit* mEntry = nullptr;
    QPushButton* mConfirm = nullptr;
};
