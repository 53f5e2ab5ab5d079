/*
 * Builds the whole toolbar of a script window in its constructor and adds it to that window. Text
 * commands leave through copies of one handler, while the view and split items work on the shared
 * KMSPSplitView. The order of construction matters, since later items are given objects made
 * earlier, and the command validation is attached at the end.
 */
#include "app/platform/Toolbar/KMScriptToolbar.h"

#include <QMainWindow>

#include "app/Shell/KVAppCommandUpdater.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/SplitView/KMSPSplitView.h"
#include "app/platform/Toolbar/KMBookmarkToolbarItem.h"
#include "app/platform/Toolbar/KMChangeElementToolbarItem.h"
#include "app/platform/Toolbar/KMHighlighterToolbarItem.h"
#include "app/platform/Toolbar/KMSegmentedControlToolbarItem.h"
#include "app/platform/Toolbar/KMShowHideToolbarItem.h"
#include "app/platform/Toolbar/KMSplitToolbarItems.h"
#include "app/platform/Toolbar/KMToolbarButtonItem.h"
#include "platform/UI/KMToolbarCommandUIObject.h"

KMScriptToolbar::KMScriptToolbar(QMainWindow& window, KMCommandValidation* validation, CommandHandler handler,
                                 SplitViewSource splitView)
    : KMDocumentToolbar(&window) {
    // QMainWindow's saveState and restoreState recognise a toolbar by its object name, so changing
    // it loses the saved position.
    setObjectName(QStringLiteral("Script Toolbar"));
    setMovable(false);
    // Made before the items, because several of them are handed this pointer below.
    mSplitControls = new KMSPSplitView(std::move(splitView), this);
    mHighlighter = new KMHighlighterToolbarItem(this);
    mHighlighter->SetCommandHandler(handler);

    mPrint = new KMToolbarButtonItem(QStringLiteral("Print"), KMToolbarCommandUIObject::kUnassignedTag, this);
    mPrint->setObjectName(QString::fromLatin1(kPrintIdentifier));
    mPrint->SetCommandHandler(handler);
    addAction(mPrint);
    addSeparator();

    mElement = new KMChangeElementToolbarItem(this);
    mStyle = new KMSegmentedControlStyleItem(this);
    mAlignment = new KMAlignmentToolbarItem(this);
    // Its constructor takes over the highlighter's split view, which still holds placeholders
    // until Setup runs below.
    mHighlighterItem = new KMHighLighterToolbarItemSub(*mHighlighter, this);
    mHighlighterItem->SetSplitView(mSplitControls);
    mBookmarks = new KMBookmarkToolbarItem(this);
    mBookmarks->SetSplitView(mSplitControls);
    mBookmarkControl = new KMBookmarkCtrlToolbarItem(this);
    mRevisions = new KMRevisionsCtrlToolbarItem(this);
    mViewMode = new KMSegmentedControlScriptViewItem(this);
    mViewMode->SetSplitView(mSplitControls);
    mSplitSegments = new KMSplitSegmentToolbarItem(this);
    mSplitSegments->SetSplitView(mSplitControls);
    mSplit = new KMSplitToolbarItem(this);
    mSplit->SetSplitView(mSplitControls);

    for (KMToolbarItem* item : std::initializer_list<KMToolbarItem*>{
             mElement, mStyle, mAlignment, mHighlighterItem, mBookmarks, mBookmarkControl, mRevisions}) {
        // Each item stores its own copy of the handler. The highlight button and its colours use
        // the copy given to mHighlighter above.
        item->SetCommandHandler(handler);
        addAction(item);
    }
    addSeparator();
    // No command handler is set for these three; their choices act on the split view through
    // mSplitControls.
    for (KMToolbarItem* item : std::initializer_list<KMToolbarItem*>{mViewMode, mSplitSegments, mSplit})
        addAction(item);
    addSeparator();
    mShowHide = new KMShowHideToolbarItem(this);
    mShowHide->AddEntry(KVAppCommandUpdater::kShowHideNavigator,
                        QString::fromLatin1(KVAppCommandUpdater::kShowNavigatorTitle));
    mShowHide->AddEntry(KVAppCommandUpdater::kShowHideStoryMap, QStringLiteral("Show Story Map"));
    mShowHide->BuildMenuForm();
    mShowHide->SetCommandHandler(handler);
    addAction(mShowHide);

    // Puts the real button and pop-up into the split view that mHighlighterItem already holds, and
    // starts following colour changes.
    mHighlighter->Setup();
    window.addToolBar(this);
    // Comes last, when the bar has all its items and stands in the window.
    if (validation) validation->WatchToolbar(*this);
}

// The items are children of the toolbar and are deleted with it. The highlighter has handed over
// its split view by then, so it does not delete that view too.
KMScriptToolbar::~KMScriptToolbar() = default;
