#pragma once
// KMBookmarkToolbarItem: the toolbar's bookmarks pop-up, and the delegate that fills its menu with
// the bookmarks of the front window's text.

#include <QObject>

#include <cstdint>

#include "Common/UI/KVCommandID.h"
#include "app/platform/Toolbar/KMToolbarItem.h"

class KMSPSplitView;
class KVTextDisplay;
class QMenu;
class QToolButton;

// Rebuilds the menu each time it is about to show: between the menu's first item and its last
// two, one item per bookmark of the front window's text in text order (titled with the bookmark's
// name, carrying its paragraph's offset), or one disabled "No Bookmarks". The bookmark items and
// the last item are disabled while the front script window's active panel shows index cards or
// the outline, while the text is secured and while the application disables command 32931.
// Choosing a bookmark selects its paragraph (without the paragraph end) and scrolls it into view.
class KMBookmarksToolbarItemMenuDelegate : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kNoBookmarksTitle = "No Bookmarks";
    static constexpr std::int32_t kBookmarksCommand = 32931;

    // Lives as long as the menu (a child of it).
    explicit KMBookmarksToolbarItemMenuDelegate(QMenu& menu);

    void UpdateMenu(QMenu& menu);
    // The item's offset (its data) names the paragraph to select.
    void MenuItemSelected(const QAction& item);

    // The text display the front window shows its text in: its active panel's, else the first
    // panel's that shows the text; null when there is none.
    static KVTextDisplay* FrontTextDisplay();
};

// The pop-up is enabled while the application allows command 32931 and the active panel of the
// window's split view shows the script text; validated only while it stands in a shown document
// window. Its menu: "Edit Bookmarks..." (2301), a separator and "Add Bookmark..." (2300), around
// the bookmarks the delegate puts between them; the two commands go to the command handler.
class KMBookmarkToolbarItem : public KMToolbarItem {
    Q_OBJECT
public:
    static constexpr std::int32_t kEditBookmarksCommand = KVCommandIDs::kEditBookmarks;
    static constexpr std::int32_t kAddBookmarkCommand = KVCommandIDs::kAddBookmark;

    explicit KMBookmarkToolbarItem(QObject* parent = nullptr);
    QToolButton* GetPopUpButton() const { return mButton; }
    QMenu* GetMenu() const { return mMenu; }
    KMBookmarksToolbarItemMenuDelegate& GetMenuDelegate() const { return *mDelegate; }
    void SetSplitView(KMSPSplitView* splitView) { mSplitView = splitView; }
    void Validate() override;

private:
    QToolButton* mButton;
    QMenu* mMenu;
    KMBookmarksToolbarItemMenuDelegate* mDelegate;
    KMSPSplitView* mSplitView = nullptr;
};
