#pragma once
// KMScriptCastListDlg: the modal window in which the writer chooses how the script's cast lists
// are ordered: alphabetically, by appearance, or in a custom order dragged in a table.

#include <QDialog>

class KMCastListTableViewController;
class KVScript;
class QButtonGroup;
class QTableView;

// Shows the script's option and its whole cast in the stored custom order; the table can be used
// only while the custom order is chosen. OK stores the option (and, for the custom order, the
// table's names in order) when anything was changed, then posts "castlist sort order changed"
// with the script and "Text Changed" with its text; Cancel stores and posts nothing. The script
// (borrowed) must outlive the window. Main thread only.
class KMScriptCastListDlg : public QDialog {
public:
    static constexpr int kAlphabetical = 0;
    static constexpr int kAppearance = 1;
    static constexpr int kCustom = 2;

    explicit KMScriptCastListDlg(KVScript& script, QWidget* parent = nullptr);
    ~KMScriptCastListDlg() override;

    // Runs the window modally over the script.
    static void Run(KVScript& script, QWidget* parent);

    int GetSortOrder() const { return mSortOrder; }
    // As a click on the option of the order.
    void ChooseSortOrder(int order);
    bool IsDirty() const { return mDirty; }
    KMCastListTableViewController& GetTableController() const { return *mModel; }
    QTableView& GetTable() const { return *mTable; }

    void accept() override;

private:
    void EnableCastListTable();
    void SaveSortPreference();

    KVScript& mScript;
    KMCastListTableViewController* mModel;
    QTableView* mTable;
    QButtonGroup* mOptions;
    int mSortOrder = 0;
    bool mDirty = false;
};
