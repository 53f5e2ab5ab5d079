#pragma once
// The delegates that keep the dynamic parts of a window's main menu current: the main menu's,
// the Format menu's and the Format menu's element submenu's.

#include <QObject>

#include <cstdint>
#include <functional>

#include "Common/UI/KVCommandID.h"
#include "app/platform/Views/KMTextCommandIDs.h"

class KMCommandValidation;
class KMCommandValidator;
class KVSPDocument;
class QMenu;
class QMenuBar;

// The element submenu: emptied and rebuilt each time it is about to show, one item per element of
// the front script's element list in list order (tag 52000, no shortcut), the element of the
// paragraph at the selection checked (names compared byte for byte). Without a front script, or
// when the paragraph has no element, the submenu stays empty. Choosing an item gives the
// paragraphs of the selection that element (the element handler, when one is set, instead).
class KMChangeElementMenuDelegate : public QObject {
    Q_OBJECT
public:
    static constexpr int kChangeElementTag = 52000;
    static constexpr const char* kElementIndexProperty = "korvelElementIndex";
    using ElementHandler = std::function<void(int elementIndex)>;

    // Lives as long as the menu (a child of it).
    explicit KMChangeElementMenuDelegate(QMenu& menu);

    void BuildElementsMenu(QMenu& menu);
    // As BuildElementsMenu, over the document (may be null: the submenu stays empty) in place of
    // the front script.
    void BuildElementsMenu(QMenu& menu, KVSPDocument* document);
    void SetElementHandler(ElementHandler handler) { mHandler = std::move(handler); }
    void PerformChangeElement(int elementIndex);

private:
    ElementHandler mHandler;
};

// The Format menu (tag -6): makes the element submenu's delegate for the submenu of its item
// 52000 and rebuilds the submenus of its items 5006 (text colour) and 5010 (highlight colour)
// from the colour list (KMColorMenuMgr::RebuildColorMenu: each colour item carries its colour's
// command id and takes the action of the submenu's first item, "Custom..." that of its last; an
// empty submenu is left alone). Each time the menu is about to show, the item 52000 is enabled exactly
// when a validator of the focused window takes the change-element command and the front script
// is not the document of a collaboration session or the local participant holds control.
class KMFormatMenuDelegate : public QObject {
    Q_OBJECT
public:
    static constexpr int kTextColorTag = KMTextCommandIDs::kTextColorMenu;
    static constexpr int kHighlightColorTag = KVCommandIDs::kHighlightColor;

    // `validation` (may be null: then nothing takes the change-element command) finds the
    // validator answering now.
    KMFormatMenuDelegate(QMenu& menu, KMCommandValidation* validation);

    void MenuNeedsUpdate(QMenu& menu);
    // The rule of the change-element command: the validator (may be null) takes it, and the front
    // script is not the document of a collaboration session or the local participant holds control.
    static bool CanChangeElement(KMCommandValidator* validator);
    // The front document when it is a screenplay; null otherwise.
    static KVSPDocument* GetDocument();
    // The element delegate; null when the menu has no item 52000 with a submenu.
    KMChangeElementMenuDelegate* GetChangeElementMenuDelegate() const { return mChangeElement; }

private:
    KMCommandValidation* mValidation;
    KMChangeElementMenuDelegate* mChangeElement = nullptr;  // child of the element submenu
};

// Made for a window's menu bar (a child of it): makes the Format menu's delegate when the bar
// has a menu of tag -6.
class KMMainMenuDelegate : public QObject {
    Q_OBJECT
public:
    KMMainMenuDelegate(QMenuBar& bar, KMCommandValidation* validation);
    KMFormatMenuDelegate* GetFormatMenuDelegate() const { return mFormat; }

private:
    KMFormatMenuDelegate* mFormat = nullptr;  // child of the Format menu
};
