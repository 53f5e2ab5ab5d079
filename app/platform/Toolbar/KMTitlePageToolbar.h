#pragma once
// KMTitlePageToolbar: the toolbar of the title page window.

#include <QToolBar>

#include "app/platform/Toolbar/KMToolbarItem.h"

class KMAlignmentToolbarItem;
class KMCommandValidation;
class KMSegmentedControlStyleItem;
class KMToolbarButtonItem;

// Print, the character styles and the alignment of the title page text; their commands go to
// the window's command handler, and every toolbar refresh of the command validation validates
// them as the script toolbar's are. A change of its button style, icon size or visibility
// redraws every visible title page window at once; other windows are left alone. Main thread
// only.
class KMTitlePageToolbar : public QToolBar {
    Q_OBJECT
public:
    using CommandHandler = KMToolbarItem::CommandHandler;

    // Adds itself to the window; validation may be null (the items then stay as built).
    KMTitlePageToolbar(QMainWindow& window, KMCommandValidation* validation, CommandHandler handler);
    ~KMTitlePageToolbar() override;

    KMToolbarButtonItem& GetPrintItem() const { return *mPrint; }
    KMSegmentedControlStyleItem& GetStyleItem() const { return *mStyle; }
    KMAlignmentToolbarItem& GetAlignmentItem() const { return *mAlignment; }

    // Every visible title page window of the application redraws itself now.
    static void UpdateAllOpenTitlePageWindows();

private:
    KMToolbarButtonItem* mPrint;  // children of the toolbar
    KMSegmentedControlStyleItem* mStyle;
    KMAlignmentToolbarItem* mAlignment;
};
