#pragma once
// KMRulerView: the strip above a text view where its ruler shows.

#include <QPoint>
#include <QWidget>

#include <memory>

#include "app/platform/Views/KMClickCounter.h"

class KMFolioTextPP;
class KMRuler;
class KVMouseEvent;

// Hosts the text's KMRuler: makes it at the first set-up (a later set-up re-targets the same
// ruler), draws it whole on every paint and hands it the strip's mouse events. A strip never set
// up draws nothing and ignores the mouse; a hidden strip draws nothing and counts as not shown
// for its ruler. Main thread only.
class KMRulerView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 24;

    explicit KMRulerView(QWidget* parent = nullptr);
    ~KMRulerView() override;

    // The pane whose paragraphs the ruler shows (not owned; null: none), and whether its tab stops
    // may be edited (a tab well, default tab marks).
    void SetupWithClient(KMFolioTextPP* client, bool tabsEnabled);
    // The pane while the ruler serves it; null before set-up and once the pane has gone.
    KMFolioTextPP* GetClient() const;
    bool AreTabsEnabled() const { return mTabsEnabled; }
    // Null until the first set-up.
    KMRuler* GetRuler() const { return mRuler.get(); }

    // The strip's mouse event for the ruler: Ctrl is Command, Alt is Option, and the right button
    // or a Meta-click is the right button; the click count only for presses and releases. A
    // pointer that left the strip (`exited`) is reported just outside it above or below.
    KVMouseEvent MakeMouseEvent(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                int clicks, bool exited) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Press(QMouseEvent& event, int clicks);

    std::unique_ptr<KMRuler> mRuler;
    KMFolioTextPP* mClient = nullptr;
    bool mTabsEnabled = false;
    KMClickCounter mClicks;
    QPoint mLastPointer;  // where the last mouse event was, for the exit
};
