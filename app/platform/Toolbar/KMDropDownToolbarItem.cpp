/*
 * Puts a tool button with a menu of command entries into the toolbar and mirrors the entries in a
 * text-only submenu. Choices from both menus meet in the virtual ChooseEntry, so one override
 * serves both. BuildMenuForm copies what the pop-up holds at that moment, so it belongs after the
 * last AddEntry.
 */
#include "app/platform/Toolbar/KMDropDownToolbarItem.h"

#include <QApplication>
#include <QMenu>
#include <QToolButton>
#include <QVariant>

#include "app/platform/Commands/KMCommandValidator.h"

KMDropDownToolbarItem::KMDropDownToolbarItem(const QString& label, QObject* parent)
    : KMToolbarItem(label, parent) {
    mButton = new QToolButton;
    mButton->setText(label);
    mButton->setPopupMode(QToolButton::InstantPopup);
    mButton->setFocusPolicy(Qt::NoFocus);
    mMenu = new QMenu(mButton);
    mButton->setMenu(mMenu);
    setDefaultWidget(mButton);
}

KMDropDownToolbarItem::~KMDropDownToolbarItem() = default;

QAction& KMDropDownToolbarItem::AddEntry(std::int32_t tag, const QString& title) {
    QAction* entry = mMenu->addAction(title);
    entry->setData(tag);
    connect(entry, &QAction::triggered, this, [this, entry] { ChooseEntry(*entry); });
    return *entry;
}

QAction* KMDropDownToolbarItem::EntryWithTag(std::int32_t tag) const {
    // An action without data, such as a separator, would convert to 0 and match a tag of 0, hence
    // the test for validity.
    for (QAction* entry : mMenu->actions())
        if (entry->data().isValid() && entry->data().toInt() == tag) return entry;
    return nullptr;
}

void KMDropDownToolbarItem::BuildMenuForm() {
    // A form set earlier, by this method or by a subclass, is kept.
    if (GetMenuFormRepresentation()) return;
    auto* form = new QAction(text(), this);
    auto* submenu = new QMenu;
    connect(form, &QObject::destroyed, submenu, &QObject::deleteLater);
    for (QAction* entry : mMenu->actions()) {
        if (entry->isSeparator()) {
            submenu->addSeparator();
            continue;
        }
        QAction* copy = submenu->addAction(entry->text());
        copy->setData(entry->data());
        // The copy passes on the pop-up's own entry, so ChooseEntry sees the same action from
        // either menu. That entry must live as long as the copy can be chosen.
        QAction* original = entry;
        connect(copy, &QAction::triggered, this, [this, original] { ChooseEntry(*original); });
    }
    form->setMenu(submenu);
    SetMenuFormRepresentation(form);
}

void KMDropDownToolbarItem::ChooseEntry(QAction& entry) {
    const std::int32_t tag = entry.data().toInt();
    // Missing or non-numeric data converts to 0, which runs no command.
    if (tag != 0) RunCommand(tag);
}

KMCommandValidator* KMDropDownToolbarItem::CurrentValidator() const {
    QWidget* widget = GetFirstResponder();
    if (!widget) widget = GetViewWindow();
    for (; widget; widget = widget->parentWidget())
        if (auto* validator = dynamic_cast<KMCommandValidator*>(widget)) return validator;
    // Null when the application does not validate either, so callers have to allow for it.
    return dynamic_cast<KMCommandValidator*>(QCoreApplication::instance());
}
