#pragma once
// KMHighlighterToolbarItem: the controller of the highlighter toolbar item (the highlight button
// beside the pop-up of highlight colours), and its toolbar item and split view.

#include <QObject>
#include <QPointer>
#include <QSplitter>
#include <QToolButton>

#include <memory>

#include "Common/Notify/KVNotificationNames.h"
#include "Common/UI/KVCommandID.h"
#include "app/platform/Toolbar/KMToolbarItem.h"

class KMSPSplitView;
class KVObserver;
class QAction;
class QMenu;

// A split view whose divider has no thickness and cannot be dragged.
class KMHighlighterToolbarItemSplitView : public QSplitter {
    Q_OBJECT
public:
    explicit KMHighlighterToolbarItemSplitView(QWidget* parent = nullptr);
};

// Owns the split view the window's highlighter item shows: the highlight button in its first
// part, the colour pop-up in its second. Between Setup and Shutdown it redraws the button's swatch
// whenever "Highlighter Color Changed" is posted (by any sender): a 44 x 32 image whose rectangle
// {10, 10, 23, 12} is outlined in the drawing colour and filled with the current highlight colour.
// The highlight button runs the highlight command, the colours carry their command ids; both go
// to the command handler. Main thread only.
class KMHighlighterToolbarItem : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kHighlighterColorChanged = KVNotificationNames::kHighlighterColorChanged;
    static constexpr int kSwatchWidth = 44;
    static constexpr int kSwatchHeight = 32;
    static constexpr std::int32_t kHighlightCommand =
        KVCommandIDs::kHighlightColor;                                    // the background (highlight) colour
    static constexpr std::int32_t kHighlighterColorCommand = 0x48744E6F;  // 'HtNo': a colour of its menu
    using CommandHandler = KMToolbarItem::CommandHandler;

    explicit KMHighlighterToolbarItem(QObject* parent = nullptr);
    ~KMHighlighterToolbarItem() override;

    void Setup();
    void Shutdown();
    void UpdateHighlightButtonColor();
    // The swatch as UpdateHighlightButtonColor draws it.
    static QImage DrawSwatch();

    KMHighlighterToolbarItemSplitView* GetHighlighterToolbarItemSplitView() const { return mSplitView; }
    QToolButton* GetHighlightAction() const { return mHighlightAction; }
    QToolButton* GetHighlightColorOptions() const { return mColorOptions; }
    QMenu* GetHighlighterMenu() const { return mHighlighterMenu; }
    QAction* GetHighlighterOverflowMenuItem() const { return mOverflowItem; }
    // Takes over the split view: the toolbar item shows it from then on.
    KMHighlighterToolbarItemSplitView* TakeSplitView();

    void SetCommandHandler(CommandHandler handler) { mHandler = std::move(handler); }
    // How many swatches were drawn so far.
    int GetSwatchDraws() const { return mSwatchDraws; }

private:
    void Run(std::int32_t commandID) const;

    KMHighlighterToolbarItemSplitView* mSplitView;  // owned until a toolbar item shows it
    bool mOwnsSplitView = true;
    QPointer<QToolButton> mHighlightAction;  // children of the split view after Setup
    QPointer<QToolButton> mColorOptions;
    QMenu* mHighlighterMenu;  // child of the colour pop-up
    QAction* mOverflowItem;   // child of this object
    std::unique_ptr<KVObserver> mObserver;
    CommandHandler mHandler;
    int mSwatchDraws = 0;
};

// The toolbar item over the highlighter's split view. While it stands in a shown document window,
// the highlight button is enabled exactly while the active panel shows the script text.
class KMHighLighterToolbarItemSub : public KMToolbarItem {
    Q_OBJECT
public:
    KMHighLighterToolbarItemSub(KMHighlighterToolbarItem& highlighter, QObject* parent = nullptr);
    QSplitter* GetSplitView() const;
    void SetSplitView(KMSPSplitView* splitView) { mSplitView = splitView; }
    void Validate() override;

private:
    KMHighlighterToolbarItem& mHighlighter;
    KMSPSplitView* mSplitView = nullptr;
};
