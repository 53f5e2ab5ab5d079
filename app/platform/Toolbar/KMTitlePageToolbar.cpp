/*
 * Assembles the title page toolbar and wires it up entirely in the constructor: items first, then
 * their handlers, the change signals, the window and last the validation. The three change signals
 * end in one static function that goes through the application's top-level widgets, so a change on
 * one toolbar also repaints the other visible title page windows.
 */
#include "app/platform/Toolbar/KMTitlePageToolbar.h"

#include <QApplication>
#include <QMainWindow>

#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Toolbar/KMSegmentedControlToolbarItem.h"
#include "app/platform/Toolbar/KMToolbarButtonItem.h"
#include "app/platform/Windows/KMTitlePageWindow.h"
#include "platform/UI/KMToolbarCommandUIObject.h"

KMTitlePageToolbar::KMTitlePageToolbar(QMainWindow& window, KMCommandValidation* validation,
                                       CommandHandler handler)
    : QToolBar(&window) {
    setObjectName(QStringLiteral("Title Page Toolbar"));
    setMovable(false);
    mPrint = new KMToolbarButtonItem(QStringLiteral("Print"), KMToolbarCommandUIObject::kUnassignedTag, this);
    mPrint->setObjectName(QString::fromLatin1(KMToolbarCommandUIObject::kPrintItemIdentifier));
    mStyle = new KMSegmentedControlStyleItem(this);
    mAlignment = new KMAlignmentToolbarItem(this);
    // Print is a QAction but not a KMToolbarItem, so it gets its handler here and not in the loop
    // below.
    mPrint->SetCommandHandler(handler);
    addAction(mPrint);
    addSeparator();
    for (KMToolbarItem* item : std::initializer_list<KMToolbarItem*>{mStyle, mAlignment}) {
        item->SetCommandHandler(handler);
        addAction(item);
    }
    // Connected before addToolBar, so a change the window makes to the toolbar while taking it in
    // is noticed as well.
    connect(this, &QToolBar::toolButtonStyleChanged, this, [] { UpdateAllOpenTitlePageWindows(); });
    connect(this, &QToolBar::iconSizeChanged, this, [] { UpdateAllOpenTitlePageWindows(); });
    connect(this, &QToolBar::visibilityChanged, this, [] { UpdateAllOpenTitlePageWindows(); });
    window.addToolBar(this);
    if (validation) validation->WatchToolbar(*this);
}

KMTitlePageToolbar::~KMTitlePageToolbar() = default;

void KMTitlePageToolbar::UpdateAllOpenTitlePageWindows() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<KMTitlePageWindow*>(widget);
        // The cast gives null for other kinds of top-level widget. repaint() paints before it
        // returns, where update() would wait for the event loop.
        if (window && window->isVisible()) window->repaint();
    }
}
