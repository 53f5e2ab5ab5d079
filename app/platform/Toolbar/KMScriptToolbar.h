#pragma once
// KMScriptToolbar: the toolbar of a script window.

#include <cstdint>
#include <functional>

#include "app/platform/Commands/KMCommandSender.h"
#include "app/platform/Windows/KMDocumentToolbar.h"

class KMAlignmentToolbarItem;
class KMBookmarkCtrlToolbarItem;
class KMBookmarkToolbarItem;
class KMChangeElementToolbarItem;
class KMCommandValidation;
class KMHighLighterToolbarItemSub;
class KMRevisionsCtrlToolbarItem;
class KMHighlighterToolbarItem;
class KMSPSplitView;
class KMSegmentedControlScriptViewItem;
class KMSegmentedControlStyleItem;
class KMShowHideToolbarItem;
class KMSplitSegmentToolbarItem;
class KMSplitToolbarItem;
class KMToolbarButtonItem;
class KVSplitView;
class QMainWindow;

// Print, the element pop-up, the character styles, the alignment, the highlighter, the bookmarks
// pop-up and buttons, the revision buttons, the script view modes, the split control, the split
// pop-up and the show/hide pop-up (the navigator and the story map). The text commands of its
// items go to the window's command handler as the menu items' do; the split view's controls land
// in the window's split view (KMSPSplitView). Every toolbar refresh of the command validation
// validates the items. Main thread only.
class KMScriptToolbar : public KMDocumentToolbar {
    Q_OBJECT
public:
    using CommandHandler = std::function<void(const KMCommandSender& sender)>;
    using SplitViewSource = std::function<KVSplitView*()>;

    static constexpr const char* kPrintIdentifier = "Print";

    // Adds itself to the window; validation may be null (the items then stay as built).
    KMScriptToolbar(QMainWindow& window, KMCommandValidation* validation, CommandHandler handler,
                    SplitViewSource splitView);
    ~KMScriptToolbar() override;

    KMSPSplitView& GetSplitViewControls() const { return *mSplitControls; }
    KMToolbarButtonItem& GetPrintItem() const { return *mPrint; }
    KMChangeElementToolbarItem& GetChangeElementItem() const { return *mElement; }
    KMSegmentedControlStyleItem& GetStyleItem() const { return *mStyle; }
    KMAlignmentToolbarItem& GetAlignmentItem() const { return *mAlignment; }
    KMHighlighterToolbarItem& GetHighlighter() const { return *mHighlighter; }
    KMHighLighterToolbarItemSub& GetHighlighterItem() const { return *mHighlighterItem; }
    KMBookmarkToolbarItem& GetBookmarksItem() const { return *mBookmarks; }
    KMBookmarkCtrlToolbarItem& GetBookmarkControl() const { return *mBookmarkControl; }
    KMRevisionsCtrlToolbarItem& GetRevisionsControl() const { return *mRevisions; }
    KMSegmentedControlScriptViewItem& GetViewModeItem() const { return *mViewMode; }
    KMSplitSegmentToolbarItem& GetSplitSegmentItem() const { return *mSplitSegments; }
    KMSplitToolbarItem& GetSplitItem() const { return *mSplit; }
    KMShowHideToolbarItem& GetShowHideItem() const { return *mShowHide; }

private:
    KMSPSplitView* mSplitControls;  // children of the toolbar
    KMHighlighterToolbarItem* mHighlighter;
    KMToolbarButtonItem* mPrint;
    KMChangeElementToolbarItem* mElement;
    KMSegmentedControlStyleItem* mStyle;
    KMAlignmentToolbarItem* mAlignment;
    KMHighLighterToolbarItemSub* mHighlighterItem;
    KMBookmarkToolbarItem* mBookmarks;
    KMBookmarkCtrlToolbarItem* mBookmarkControl;
    KMRevisionsCtrlToolbarItem* mRevisions;
    KMSegmentedControlScriptViewItem* mViewMode;
    KMSplitSegmentToolbarItem* mSplitSegments;
    KMSplitToolbarItem* mSplit;
    KMShowHideToolbarItem* mShowHide;
};
