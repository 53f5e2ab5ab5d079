#pragma once
// KMNavCastListPanel: the cast list of the current scene, below the Scenes tab's table.

#include <QPointer>

#include <optional>
#include <string>

#include "navigator/Panes/KVNavCastListController.h"

class KMCastListTableViewController;
class KVScript;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QWidget;

// The scene's characters (speaking or not) in the cast list table (the scene's order, which the
// pane does not let the writer change), whose non-speaking names can be edited; the buttons that
// add and remove non-speaking characters; and the selected character's arc beat for the scene.
// Main thread only.
class KMNavCastListController : public KVNavCastListController {
public:
    KMNavCastListController();
    ~KMNavCastListController() override;

    QWidget* GetView() const { return mView; }
    QTableView& GetTable() const { return *mTable; }
    KMCastListTableViewController& GetTableModel() const { return *mModel; }
    QPushButton& GetAddButton() const { return *mAdd; }
    QPushButton& GetRemoveButton() const { return *mRemove; }
    QPlainTextEdit& GetArcBeatView() const { return *mArcBeat; }

    void RefreshData() override;
    int GetSelectedRow() const override;
    void SelectRow(int row) override;
    KVAttributedString GetArcBeat() const override;
    void SetArcBeatText(const KVAttributedString& text) override;
    void EditCharacter(const std::string& name) override;
    void SetRemoveButtonEnabled(bool enabled) override;
    void SetAddButtonEnabled(bool enabled) override;
    // How many refreshes rebuilt the table (the others found it showing what it would show).
    int GetRebuildCount() const { return mRebuilds; }

private:
    // What the table, buttons and arc-beat view follow from.
    struct Shown {
        const KVScript* script = nullptr;
        int scene = -1;
        KVCastMemberList cast;
        std::string name;
        std::string arcBeat;
        std::string arcBeatView;
        int row = -1;
        bool editingDisabled = false;
        bool operator==(const Shown&) const = default;
    };
    Shown CurrentlyShown() const;
    void FillTable();

    QPointer<QWidget> mView;
    QTableView* mTable = nullptr;
    KMCastListTableViewController* mModel = nullptr;
    QPushButton* mAdd = nullptr;
    QPushButton* mRemove = nullptr;
    QPlainTextEdit* mArcBeat = nullptr;
    bool mFilling = false;
    std::optional<Shown> mShown;
    int mRebuilds = 0;
};
