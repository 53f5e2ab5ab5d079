#pragma once
// KMChangeElementToolbarItem: the toolbar's pop-up of the front script's elements.

#include <QTimer>

#include <string>

#include "Common/Notify/KVObserver.h"
#include "app/platform/Toolbar/KMDropDownToolbarItem.h"

class KMChangeElementMenuDelegate;
class KVSPDocument;

// Its menu is the element submenu of the Format menu in another place: rebuilt each time it is
// about to show, the current element checked (KMChangeElementMenuDelegate). The pop-up is enabled
// by the Format menu's rule for the change-element command (KMFormatMenuDelegate::CanChangeElement)
// against the window's validators.
//
// The pop-up's title follows the element of the paragraph at the selection of its window's script
// (the default element when the paragraph has none): on "Selection Changed", "Element Changed" and
// "elements changed" from any sender, and on each validation pass, the menu is rebuilt and the
// entry with that element's name becomes the shown one; when no entry has the name the title
// stays. A pop-up whose window is hidden is not touched. Notifications are answered on the next
// event-loop turn, with the toolbar's validation, so that a burst of them (typing) updates the
// pop-up once and a change chosen from the menu never rebuilds it under its own entry. The text-only form is
// a menu item titled with the label whose submenu is an element submenu of its own. Main thread only.
class KMChangeElementToolbarItem : public KMDropDownToolbarItem, public KVObserver {
    Q_OBJECT
public:
    explicit KMChangeElementToolbarItem(QObject* parent = nullptr);
    ~KMChangeElementToolbarItem() override;

    KMChangeElementMenuDelegate& GetMenuDelegate() const { return *mDelegate; }
    KMChangeElementMenuDelegate& GetMenuFormDelegate() const { return *mFormDelegate; }
    void Validate() override;

    // Brings the pop-up's title in step with the element at the selection of the window's script.
    void UpdatePopStatus();
    // The title of the shown entry; empty before one was shown.
    const std::string& GetSelectedTitle() const { return mSelected; }

    void Notify(const KVNotification& notification) override;

private:
    // The script of the window the pop-up stands in; null for another window or none.
    KVSPDocument* GetWindowScript() const;
    // The pop-up at least as wide as its widest entry.
    void FitTitles();

    KMChangeElementMenuDelegate* mDelegate;      // child of the pop-up's menu
    KMChangeElementMenuDelegate* mFormDelegate;  // child of the menu form's submenu
    std::string mSelected;
    QTimer mUpdate;
};
