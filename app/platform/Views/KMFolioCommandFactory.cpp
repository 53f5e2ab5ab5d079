/*
 * Resolves a Qt window to one text view, then hands that view's display and text to the base
 * factory, which makes the command. A window without a text view is not refused here: the base
 * factory gets a pair of nulls.
 */
#include "app/platform/Views/KMFolioCommandFactory.h"

#include <QList>
#include <QWidget>

#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Commands/KMCommandFocus.h"
#include "app/platform/Views/KMFolioTextView.h"

void KMFolioCommandFactory::Install() {
    KVFolioCommandFactory::SetCreator([] { return std::make_unique<KMFolioCommandFactory>(); });
}

KMFolioTextView* KMFolioCommandFactory::FindTextView(QWidget* window) {
    if (!window) return nullptr;
    if (auto* view = qobject_cast<KMFolioTextView*>(window)) return view;
    // The view that has the focus, when it lies in the window.
    for (QWidget* focused = KMCommandFocus::Widget(); focused; focused = focused->parentWidget()) {
        // isAncestorOf is false for the window itself, which was tested above, and for a view in
        // another window; the search then falls through to the window's first view.
        if (auto* view = qobject_cast<KMFolioTextView*>(focused); view && window->isAncestorOf(view))
            return view;
    }
    const QList<KMFolioTextView*> views = window->findChildren<KMFolioTextView*>();
    return views.isEmpty() ? nullptr : views.front();
}

KVFolioCommandFactory::Window KMFolioCommandFactory::WindowOf(QWidget* window) {
    KMFolioTextView* view = FindTextView(window);
    if (!view) return {};
    return {view->GetTextDisplay(), view->GetFolioText()};
}

std::unique_ptr<KVCommandImp> KMFolioCommandFactory::CreateCommandForWindow(int commandID, QWidget* window,
                                                                            const std::string& title) {
    return CreateCommand(commandID, WindowOf(window), title);
}
