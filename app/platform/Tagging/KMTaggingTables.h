#pragma once
// KMTaggingTables: the category and existing-tag lists with which the writer picks a tag.

#include <functional>

class QLineEdit;
class QListWidget;
class KVTagDisplayMgr;

// Fills the two lists of the tag editor and of the scene-tag dialog from the window's tag display
// manager: row 0 "All" and the categories in display order, and the tags of the chosen category
// (all tags under "All"), each name in its category's style with the link image and the linked
// tags as tool tip. Choosing a category keeps its row in the display manager's settings, so that
// the tags pane shows the same category; choosing a tag puts its name into the name field and,
// under "All", moves to the tag's category with the tag kept selected. Main thread only.
class KMTaggingTables {
public:
    static constexpr const char* kAllTitle = "All";

    // None of the objects is owned; all outlive this one. The owner's updateControls runs after
    // each choice.
    KMTaggingTables(KVTagDisplayMgr& displayMgr, QListWidget& categories, QListWidget& tags,
                    QLineEdit& nameField, std::function<void()> updateControls);
    KMTaggingTables(const KMTaggingTables&) = delete;
    KMTaggingTables& operator=(const KMTaggingTables&) = delete;

    void ReloadCategories();
    void ReloadTags();
    // Rows below -1 are ignored, -1 deselects every row, another row is selected alone and
    // scrolled into view; the list's selection handling runs.
    static void SelectRow(int row, QListWidget& list);

    // The selection handlers (connected to the lists).
    void CategoryChosen();
    void TagChosen();

private:
    KVTagDisplayMgr& mDisplayMgr;
    QListWidget& mCategories;
    QListWidget& mTags;
    QLineEdit& mNameField;
    std::function<void()> mUpdateControls;
    bool mReloading = false;
};
