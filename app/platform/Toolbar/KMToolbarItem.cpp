/*
 * Works out where a toolbar item's control stands and what belongs to that place. Each lookup
 * starts from the view and goes on to its window, then to the window's focus widget or its
 * controller, and from the controller to the document; a missing step yields null. Commands leave
 * through a single handler, and the overload taking an id wraps it in a sender first.
 */
#include "app/platform/Toolbar/KMToolbarItem.h"

#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "app/platform/Commands/KMCommandFocus.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "platform/UI/KMDocumentWindow.h"

KMToolbarItem::KMToolbarItem(const QString& label, QObject* parent) : QWidgetAction(parent) {
    setText(label);
}

KMToolbarItem::~KMToolbarItem() = default;

QWidget* KMToolbarItem::GetViewWindow() const {
    QWidget* view = GetView();
    // In Qt a widget without a parent is its own window(), so without this test a view not yet
    // placed in a toolbar would pass for a window.
    if (!view || !view->parentWidget()) return nullptr;
    return view->window();
}

bool KMToolbarItem::IsInVisibleWindow() const {
    QWidget* window = GetViewWindow();
    return window && window->isVisible();
}

QWidget* KMToolbarItem::GetFirstResponder() const {
    QWidget* window = GetViewWindow();
    if (!window) return nullptr;
    // The window's own focusWidget() still answers while another window is active, unlike the
    // application's.
    QWidget* focus = window->focusWidget();
    // A menu bar opened from the keyboard holds the focus while it is open; the controls stay the
    // text's (rather than going grey and back, repainting twice).
    if (qobject_cast<QMenuBar*>(focus) || qobject_cast<QMenu*>(focus)) {
        QWidget* meant = KMCommandFocus::Widget();
        // A widget in another window is not taken; the menu or menu bar itself is then returned.
        if (meant && meant->window() == window) return meant;
    }
    return focus;
}

KMDocumentWindowController* KMToolbarItem::GetWindowController() const {
    QWidget* window = GetViewWindow();
    if (!window) return nullptr;
    // A document may have several window controllers, so all are searched, and the match is by
    // window identity.
    for (KMNSDocument* document : KMDocumentController::GetShared().GetDocuments())
        for (const auto& controller : document->GetWindowControllers())
            if (controller && controller->GetWindow() == window) return controller.get();
    return nullptr;
}

KVFolioDocument* KMToolbarItem::GetWindowDocument() const {
    KMDocumentWindowController* controller = GetWindowController();
    KMDocumentWindow* window = controller ? controller->GetMacDocumentWindow() : nullptr;
    return window ? window->GetFolioDocument() : nullptr;
}

bool KMToolbarItem::RunCommand(std::int32_t commandID) const {
    return RunCommand(KMCommandSender::ForCommand(commandID, KMCommandSender::Kind::kToolbarItem));
}

bool KMToolbarItem::RunCommand(const KMCommandSender& sender) const {
    if (!mHandler) return false;
    mHandler(sender);
    // True means that a handler was called, not that the command had an effect.
    return true;
}
