#pragma once
// KMToolbarItem: what the document windows' toolbar items that show a control of their own
// (segmented controls, pop-ups, the highlighter) share.

#include <QWidgetAction>

#include <cstdint>
#include <functional>

#include "app/platform/Commands/KMCommandSender.h"
#include "app/platform/Commands/KMValidatedToolbarItem.h"

class KMDocumentWindowController;
class KVFolioDocument;
class QWidget;

// The item shows one control (its view, the action's default widget) and validates it itself on
// every toolbar refresh. Commands chosen in the control go to the item's command handler as
// senders (the command id, and the title and colour of a chosen menu entry), the way the window's
// menu items hand theirs to the window. Main thread only.
class KMToolbarItem : public QWidgetAction, public KMValidatedToolbarItem {
    Q_OBJECT

public:
    using CommandHandler = std::function<void(const KMCommandSender& sender)>;

    // The item's label is the action's text.
    explicit KMToolbarItem(const QString& label, QObject* parent = nullptr);
    ~KMToolbarItem() override;

    QWidget* GetView() const { return defaultWidget(); }
    // The window of the item's view; null while the view stands in none.
    QWidget* GetViewWindow() const;
    // The view stands in a window that is shown.
    bool IsInVisibleWindow() const;
    // The widget of the item's window that has (or last had) the keyboard focus.
    QWidget* GetFirstResponder() const;
    // The controller of the document window the view stands in; null for another window.
    KMDocumentWindowController* GetWindowController() const;
    // The document shown in the document window the view stands in; null for another window.
    KVFolioDocument* GetWindowDocument() const;

    void SetCommandHandler(CommandHandler handler) { mHandler = std::move(handler); }
    // Hands the id (a toolbar item's sender) or the sender to the command handler; false without one.
    bool RunCommand(std::int32_t commandID) const;
    bool RunCommand(const KMCommandSender& sender) const;

    // The text-only form of the item (for the toolbar's overflow menu); made by the item.
    QAction* GetMenuFormRepresentation() const { return mMenuForm; }

protected:
    void SetMenuFormRepresentation(QAction* menuForm) { mMenuForm = menuForm; }

private:
    CommandHandler mHandler;
    QAction* mMenuForm = nullptr;  // child of the item
};
