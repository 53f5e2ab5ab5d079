#pragma once
// KMDropDownToolbarItem: a toolbar item that shows a pop-up button (a tool button with a menu of
// command items).

#include <cstdint>

#include "app/platform/Toolbar/KMToolbarItem.h"

class KMCommandValidator;
class QMenu;
class QToolButton;

// The pop-up's entries carry their command id as the action's data; choosing one hands it to
// ChooseEntry (by default the command handler). The text-only form, built once by BuildMenuForm
// when the entries are in place, is a menu item titled with the item's label whose submenu holds
// a copy of every entry in order; choosing a copy chooses its entry. Main thread only.
class KMDropDownToolbarItem : public KMToolbarItem {
    Q_OBJECT

public:
    explicit KMDropDownToolbarItem(const QString& label, QObject* parent = nullptr);
    ~KMDropDownToolbarItem() override;

    QToolButton* GetPopUpButton() const { return mButton; }
    QMenu* GetPopUpMenu() const { return mMenu; }
    // Adds an entry with the command id at the end of the pop-up.
    QAction& AddEntry(std::int32_t tag, const QString& title);
    // The first entry with the command id; null when there is none.
    QAction* EntryWithTag(std::int32_t tag) const;

    void BuildMenuForm();
    // Drop-down items have no validation of their own unless a subclass gives one.
    void Validate() override {}

    virtual void ChooseEntry(QAction& entry);

protected:
    // The validator answering for the item's window: its focused widget or the nearest widget
    // around it that validates, else the application when it validates.
    KMCommandValidator* CurrentValidator() const;

private:
    QToolButton* mButton;  // the view
    QMenu* mMenu;          // child of the button
};
