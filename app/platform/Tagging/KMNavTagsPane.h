#pragma once
// KMNavTagsPane: the navigator's tags pane on Linux.

#include <QWidget>

#include <array>
#include <memory>
#include <string>

#include "platform/UI/KMDialogControls.h"
#include "tagging/Display/KVNavTagsController.h"

class QSplitter;
class KMNavTagsPane;

// The pane model with its view: the platform operations of the tags pane model on the pane.
class KMNavTagsController : public KVNavTagsController {
public:
    explicit KMNavTagsController(KMNavTagsPane& pane) : mPane(pane) {}

    void SetHeadingEnabled(bool enabled) override;
    void SetHeadingText(const std::string& text) override;
    void TagDataChanged() override;
    KVFileSpec ChooseImportFile() override;
    KVNavTagCtlrSettings GetSettings() const override;
    void ApplySettings(const KVNavTagCtlrSettings& settings) override;
    void Refresh() override;

    // Installs what ChooseImportFile asks (tests); empty: the open-file dialog.
    using FileChooser = std::function<KVFileSpec()>;
    static FileChooser SetFileChooser(FileChooser chooser);

private:
    KMNavTagsPane& mPane;
};

// Side by side: the script's categories (row 0 "All"), the tags of the current scene (of the
// chosen category) and a list of the script's tags chosen from its header's menu; above them the
// current scene's heading; below them the buttons that add, delete and reorder categories and add
// and delete tags. A click on the categories' header imports categories from another file; a
// double click opens a category or tag for editing. Main thread only.
class KMNavTagsPane : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kCategoriesTitle = "Categories";
    static constexpr const char* kImportToolTip = "Import categories from another file.";
    static constexpr const char* kSceneTagsToolTip =
        "A list of tags that appear in the current scene, filtered by the selected category.";
    static constexpr const char* kScriptTagsToolTip = "Click to change which tags appear in this list.";
    static constexpr const char* kAddSceneTagToolTip = "Add a tag to the current scene";
    static constexpr const char* kTurnOnTagModeToolTip =
        "To add scene tags, turn on Tags Mode in the Production menu";
    static constexpr const char* kPlaceInHeadingToolTip =
        "To add a scene tag, put the cursor in a scene heading or select scene headings";
    static constexpr const char* kSplitterKey = "NavTagsSplitView";
    // What the pane follows while it is shown: the navigator's buffered notices of the front
    // script's changes and selection (a few times a second, never while the writer types).
    static constexpr std::array<const char*, 4> kFollowedNames{
        "Buffered Script Changed Message", "Buffered Text Changed Message",
        "Buffered Selection Change Message", "Buffered Refresh Navigator Message"};

    explicit KMNavTagsPane(QWidget* parent = nullptr);
    ~KMNavTagsPane() override;

    KMNavTagsController& GetModel() { return *mModel; }

    void ReloadTables();
    void ReloadCategories();
    void ReloadTagTables();
    void UpdateControls();
    void ApplySettings(const KVNavTagCtlrSettings& settings);
    KVNavTagCtlrSettings GetSelectedRows() const;
    // Selects the row alone when it is 0 or more; a negative row changes nothing.
    static void SelectRow(int row, QTableWidget& table);

    // The actions.
    void AddCategory();
    void EditCategory(int row);
    void AddSceneTag();
    void EditTag(QTableWidget& table, int row);
    void CategoriesHeaderClicked();
    void ScriptTagsHeaderClicked();

    QLineEdit& GetHeading() const { return *mHeading; }
    QTableWidget& GetCategoryTable() const { return *mCategories; }
    QTableWidget& GetSceneTagTable() const { return *mSceneTags; }
    QTableWidget& GetScriptTagTable() const { return *mScriptTags; }
    QPushButton& GetAddCategoryButton() const { return *mAddCategory; }
    QPushButton& GetDeleteCategoryButton() const { return *mDeleteCategory; }
    QPushButton& GetCategoryUpButton() const { return *mCategoryUp; }
    QPushButton& GetCategoryDownButton() const { return *mCategoryDown; }
    QPushButton& GetAddSceneTagButton() const { return *mAddSceneTag; }
    QPushButton& GetDeleteSceneTagButton() const { return *mDeleteSceneTag; }
    QPushButton& GetDeleteScriptTagButton() const { return *mDeleteScriptTag; }

private:
    void SelectionChanged(QTableWidget& table);
    void FillTagTable(QTableWidget& table, int count,
                      const std::function<const KVTagDefinition*(int)>& tagAt);

    // Receives what the pane follows; its registrations go with the pane.
    class Follower : public KVObserver {
    public:
        void Notify(const KVNotification&) override {}
    };

    std::unique_ptr<KMNavTagsController> mModel;
    Follower mFollower;
    QLineEdit* mHeading;
    QSplitter* mSplitter;
    QTableWidget* mCategories;
    QTableWidget* mSceneTags;
    QTableWidget* mScriptTags;
    QPushButton* mAddCategory;
    QPushButton* mDeleteCategory;
    QPushButton* mCategoryUp;
    QPushButton* mCategoryDown;
    QPushButton* mAddSceneTag;
    QPushButton* mDeleteSceneTag;
    QPushButton* mDeleteScriptTag;
    bool mReloading = false;
};

// The tags pane that the navigator's "Tags" tab shows for the front script window.
QWidget* CreateTagsPaneWidget(QWidget* parent = nullptr);
