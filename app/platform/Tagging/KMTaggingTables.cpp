/*
 * Fills the category and tag lists from the display manager and keeps lists, name field and stored
 * settings in step. Choosing a category stores its row and rebuilds the tags; choosing a tag
 * copies its name to the field and, under "All", moves on to the tag's category. Selecting a row
 * in code sets off the same handlers as a click, so handlers can run inside one another. The
 * mReloading flag holds them back while a list is refilled or cleared.
 */
#include "app/platform/Tagging/KMTaggingTables.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include <utility>

#include "app/platform/Tagging/KMTagNameStyle.h"
#include "tagging/Display/KVTagDisplayMgr.h"
#include "tagging/Manager/KVTagManager.h"
#include "tagging/Model/KVTagCategory.h"
#include "tagging/Model/KVTagDefinition.h"

namespace {

// Passed to both GetTagListSize and GetTagAt, so that count and rows refer to the same list.
constexpr int kCategoryListType = 1;

}  // namespace

KMTaggingTables::KMTaggingTables(KVTagDisplayMgr& displayMgr, QListWidget& categories, QListWidget& tags,
                                 QLineEdit& nameField, std::function<void()> updateControls)
    : mDisplayMgr(displayMgr),
      mCategories(categories),
      mTags(tags),
      mNameField(nameField),
      mUpdateControls(std::move(updateControls)) {
    QObject::connect(&mCategories, &QListWidget::itemSelectionChanged, &mCategories, [this] {
        if (!mReloading) CategoryChosen();
    });
    QObject::connect(&mTags, &QListWidget::itemSelectionChanged, &mTags, [this] {
        if (!mReloading) TagChosen();
    });
    QObject::connect(&mNameField, &QLineEdit::textChanged, &mNameField, [this] {
        if (mUpdateControls) mUpdateControls();
    });
}

void KMTaggingTables::ReloadCategories() {
    // An undone or redone change may have taken a category or a tag since the lists were built.
    if (!mDisplayMgr.IsCurrent()) mDisplayMgr.Rebuild();
    mReloading = true;
    const QSignalBlocker blocker(mCategories);
    mCategories.clear();
    mCategories.addItem(QString::fromUtf8(kAllTitle));
    // Follows the "All" row, so category i stands at list row i + 1.
    for (int i = 0; i < mDisplayMgr.GetCategoryCount(); ++i) {
        const KVTagCategory* category = mDisplayMgr.GetCategoryAt(i);
        // A null category still gets a blank row, which keeps that numbering intact.
        auto* item = new QListWidgetItem(category ? QString::fromStdString(category->GetName()) : QString(),
                                         &mCategories);
        KMTagNameStyle::Of(category, mCategories.font()).ApplyTo(*item);
    }
    mReloading = false;
}

void KMTaggingTables::ReloadTags() {
    if (!mDisplayMgr.IsCurrent()) mDisplayMgr.Rebuild();
    mReloading = true;
    const QSignalBlocker blocker(mTags);
    mTags.clear();
    const KVTagManager* manager = mDisplayMgr.GetTagManager();
    // Without a tag manager the list is left empty.
    for (int i = 0; manager && i < mDisplayMgr.GetTagListSize(kCategoryListType); ++i) {
        const KVTagDefinition* tag = mDisplayMgr.GetTagAt(i, kCategoryListType);
        if (!tag) continue;
        auto* item = new QListWidgetItem(QString::fromStdString(tag->GetName()), &mTags);
        KMTagNameStyle::Of(manager->FindCategory(tag->GetCategoryId()), mTags.font()).ApplyTo(*item);
        item->setIcon(KMTagNameStyle::LinkIconOf(*manager, *tag));
        if (!tag->GetLinks().empty())
            item->setToolTip(QString::fromStdString(manager->GetLinkedTagsText(*tag)));
    }
    mReloading = false;
}

// Row -1 clears the selection; anything lower, or past the end of the list, is ignored and the
// selection stays.
void KMTaggingTables::SelectRow(int row, QListWidget& list) {
    if (row < -1) return;
    if (row == -1) {
        list.clearSelection();
        return;
    }
    if (row >= list.count()) return;
    list.setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    list.scrollToItem(list.item(row));
}

void KMTaggingTables::CategoryChosen() {
    const int row = mCategories.currentRow();
    {
        // Clearing the selection would otherwise run TagChosen in the middle of the category
        // change.
        mReloading = true;
        mTags.clearSelection();
        mReloading = false;
    }
    KVNavTagCtlrSettings settings = mDisplayMgr.GetSettings();
    // No current row counts as "All".
    settings.categoryRow = row < 0 ? 0 : row;
    mDisplayMgr.SetSettings(settings);
    // The new row must be in the settings first, since the tag lists are rebuilt from them, and
    // the widget is refilled only after that.
    mDisplayMgr.RebuildTagLists();
    ReloadTags();
    if (mUpdateControls) mUpdateControls();
}

void KMTaggingTables::TagChosen() {
    const QList<QListWidgetItem*> selected = mTags.selectedItems();
    // Deselecting leaves the name field as it is; only the buttons are brought up to date.
    if (selected.isEmpty()) {
        if (mUpdateControls) mUpdateControls();
        return;
    }
    const int row = mTags.row(selected.front());
    const KVTagDefinition* tag = mDisplayMgr.GetTagAt(row, kCategoryListType);
    if (!tag) return;
    mNameField.setText(QString::fromStdString(tag->GetName()));
    KVNavTagCtlrSettings settings = mDisplayMgr.GetSettings();
    settings.scriptTagRow = row;
    mDisplayMgr.SetSettings(settings);
    // Within a definite category the list already fits the tag, so nothing needs to move.
    if (settings.categoryRow != 0) {
        if (mUpdateControls) mUpdateControls();
        return;
    }
    // Under "All": move to the tag's category, keeping the tag selected in the narrowed list.
    const KVUUID tagId = tag->GetId();
    // Ids are copied because selecting the category below rebuilds the tag lists, after which the
    // pointer and the old row should no longer be relied on.
    const KVUUID categoryId = tag->GetCategoryId();
    for (int i = 0; i < mDisplayMgr.GetCategoryCount(); ++i) {
        if (mDisplayMgr.GetCategoryIdAt(i) != categoryId) continue;
        // Runs CategoryChosen before it returns, so the loop below already searches the narrowed
        // list. Category 2 is selected as row 3.
        SelectRow(i + 1, mCategories);
        for (int r = 0; r < mDisplayMgr.GetTagListSize(kCategoryListType); ++r) {
            if (mDisplayMgr.GetTagAt(r, kCategoryListType)->GetId() == tagId) {
                // Enters TagChosen a second time, but the category row is no longer 0, so that
                // call returns early and the nesting ends there. It also stores the tag's row in
                // the narrowed list.
                SelectRow(r, mTags);
                break;
            }
        }
        break;
    }
    if (mUpdateControls) mUpdateControls();
}
