#pragma once
// KMScopedFocusLock: brackets drawing into a widget outside its paint event (the engine drawing a
// text pane, the caret or a drag highlight drawn at once), released on every exit path.

#include <QPointer>
#include <QRect>

#include <memory>

class QImage;
class QPainter;
class QWidget;

// Qt paints a widget only inside its paint event, so drawing asked for at any other time goes
// into the widget's backing image (KMFocusBacking), and the end of the lock asks for an update of
// the area drawn, never a painter on the widget itself. The lock is taken only for a widget that
// can draw now: one that is shown in a shown window. Locks nest: the focus is the innermost
// widget locked, and a lock ends only while its widget still has the focus, so a lock whose widget
// lost the focus to another before its end releases neither (its widget is released when the
// locks over it end). Main thread only.
class KMScopedFocusLock {
public:
    // Takes the focus for the widget when it can draw; null, hidden or windowless: no lock.
    explicit KMScopedFocusLock(QWidget* view);
    ~KMScopedFocusLock();
    KMScopedFocusLock(const KMScopedFocusLock&) = delete;
    KMScopedFocusLock& operator=(const KMScopedFocusLock&) = delete;

    bool IsLocked() const { return mLocked; }
    // A painter on the widget's backing image, in widget coordinates, while locked and the widget
    // keeps one; null otherwise. Whatever it draws is shown at the end of the lock.
    QPainter* GetPainter();

    // The widget that has the focus now; null when no lock holds it.
    static QWidget* GetFocusView();

private:
    bool mLocked = false;
    QPointer<QWidget> mView;
    std::unique_ptr<QPainter> mPainter;
};

// What a widget drawn into outside its paint event keeps: an image of its size, shown by its
// paint event (PaintBacking), into which the focus lock's painter draws.
class KMFocusBacking {
public:
    virtual ~KMFocusBacking() = default;

    // The image the widget shows, of its size in device pixels; made or resized on demand.
    QImage& GetBackingImage(const QWidget& widget);
    // Draws the backing image's part within `area` (widget coordinates) with the painter.
    void PaintBacking(QPainter& painter, const QRect& area) const;

protected:
    KMFocusBacking();
    KMFocusBacking(const KMFocusBacking&) = delete;
    KMFocusBacking& operator=(const KMFocusBacking&) = delete;

private:
    std::unique_ptr<QImage> mImage;
};
