#pragma once
// KMToolbarButtonItem: a toolbar button that runs one command.

#include <QAction>
#include "app/platform/Commands/KMCommandSender.h"

#include <cstdint>
#include <functional>

// The button is the action itself, its tag the action's data; it is validated as a toolbar item
// on every toolbar refresh (KMToolbarCommandUIObject: the tags 2901 and -1 may stand for other
// commands by the item's identifier, a checkable button shows the "on" state by its check).
// Choosing it while it is enabled hands the command id to the command handler. The text-only
// form is a menu item with the label and the tag that chooses the button. Main thread only.
class KMToolbarButtonItem : public QAction {
    Q_OBJECT
public:
    using CommandHandler = std::function<void(const KMCommandSender& sender)>;

    KMToolbarButtonItem(const QString& label, std::int32_t tag, QObject* parent = nullptr);

    // The command id the button stands for (its tag as its command UI object reads it).
    std::int32_t GetCommandID() const;
    void SetCommandHandler(CommandHandler handler) { mHandler = std::move(handler); }
    QAction* GetMenuFormRepresentation() const { return mMenuForm; }

private:
    void Choose();

    CommandHandler mHandler;
    QAction* mMenuForm;  // child of the button
};
