#pragma once
// KMNamesDatabaseDialog: Tools > Names Database..., the window that looks names up by their first
// letters and adds one to the front screenplay's SmartType characters.

#include <QWidget>

#include <functional>

#include "dialogs/NamesDatabase/KVNamesDatabaseDialog.h"
#include "platform/UI/KMDialogControls.h"

class KVSPText;

// One window for the whole application, not modal: the letters, Look Up, the names found (title
// case) with their count, and Add to SmartType, enabled while a found name is chosen and a
// screenplay is in front. Escape closes it; shown again after it was closed it starts empty, shown
// while open it keeps its look-up. Main thread only.
class KMNamesDatabaseDialog : public QWidget {
    Q_OBJECT
public:
    // The screenplay text Add to SmartType adds to (may be null: nothing to add to).
    using TextSource = std::function<KVSPText*()>;

    explicit KMNamesDatabaseDialog(TextSource text, KVNamesDatabaseDialog logic = KVNamesDatabaseDialog());

    // Tools > Names Database...: makes the one window on first use; a hidden one starts empty.
    static void Show(TextSource text);
    // The one window; null before the first Show.
    static KMNamesDatabaseDialog* GetShown();

    void ResetAllFields();
    void LookUp();
    void AddToSmartType();
    void EnableButtons();

    QLineEdit& GetNameField() const { return *mName; }
    QListWidget& GetTable() const { return *mTable; }
    QLabel& GetCountLabel() const { return *mCount; }
    QPushButton& GetLookUpButton() const { return *mLookUp; }
    QPushButton& GetAddButton() const { return *mAdd; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TextSource mText;
    KVNamesDatabaseDialog mLogic;
    QLineEdit* mName;
    QListWidget* mTable;
    QLabel* mCount;
    QPushButton* mLookUp;
    QPushButton* mAdd;
};
