#pragma once
// KMFolioScrollFrame: a text view with its scroll bars.

#include <QColor>
#include <QRect>
#include <QWidget>

#include <vector>

#include "Common/Notify/KVObserver.h"

class QPainter;
class QScrollBar;
class KMFolioTextView;

// The text scrolls itself, so the bars do not move the view as a scroll area would: they show
// the text's scroll position within its largest position and how much of the text the view
// shows, on a fixed integer range (KVScrollerMapping); a bar with nothing to scroll is disabled
// (both stay, so that the view keeps its size as the text grows and a zoom does not resize it). Each bar
// action becomes a scroll verb of the text (a line, a page, to either end) or, for a dragged knob, a new
// position on its axis. The bars follow the pane's "Scroll Position Changed" and the text's changes; the
// view's controller drives them too.
// Beside the bars lies the desk: a paged text's view is as wide as its pages at the display zoom
// (the whole desk when that is narrower) and stands in the desk's middle, the rest of the desk in
// the text's window background colour, so that the pages stand centred with the desk on either
// side. The wheel over the desk scrolls the view. Owns the view; main thread only.
class KMFolioScrollFrame : public QWidget, public KVObserver {
    Q_OBJECT

public:
    // Takes the view (not null) as its child.
    explicit KMFolioScrollFrame(KMFolioTextView* view, QWidget* parent = nullptr);
    ~KMFolioScrollFrame() override;

    KMFolioTextView& GetView() const { return *mView; }
    QScrollBar& GetVerticalBar() const { return *mVertical; }
    QScrollBar& GetHorizontalBar() const { return *mHorizontal; }
    // Registers for the pane's and text's notifications; again after the view's text changed.
    void Follow();
    // The bars take the text's range and position now.
    void UpdateBars();

    // Where the view stands in the desk (the frame less its bars), in the desk's pixels.
    QRect GetViewPlace() const;
    // The colour of the desk around the view.
    QColor GetDeskColor() const;

    // The thickness of a bar that has something to scroll, in pixels.
    int GetScrollerSize() const { return mScrollerSize; }

    void Notify(const KVNotification& notification) override;

signals:
    // A bar action scrolled the text (the bars already show it).
    void Scrolled();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Desk;
    // One fill of the page sides on the desk.
    struct SideFill {
        QRect rect;
        QColor color;
        bool operator==(const SideFill&) const = default;
    };
    void RunBarAction(QScrollBar& bar, bool vertical, int action);
    // The view takes its place in the desk when it stands elsewhere.
    void PlaceView();
    // The fills of the page sides shown now, in the desk's pixels.
    std::vector<SideFill> GetPageSides() const;
    void DrawPageSides(QPainter& painter);
    void UpdatePageSides();

    Desk* mDesk;  // children of the frame; the view is the desk's child
    KMFolioTextView* mView;
    QScrollBar* mVertical;
    QScrollBar* mHorizontal;
    int mScrollerSize;
    // The page sides as the desk was last told to show them, and the view's place then.
    std::vector<SideFill> mShownSides;
    QRect mSidesPlace;
};
