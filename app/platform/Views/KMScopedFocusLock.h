#pragma once
// KMScopedFocusLock: brackets drawing into a widget outside its paint event (the engine drawing a
// text pane's change, the caret or a drag highlight at once), released on every exit path.

#include <QPointer>

#include <memory>

#include "platform/Graphics/KMDamageDevice.h"

class QPainter;
class QWidget;

// Qt paints a widget only inside its paint event, so drawing asked for at any other time paints
// nothing: it goes onto the widget's damage device (KMDamageTarget), and the end of the lock
// updates exactly the area drawn, which the widget's paint event then draws afresh. The lock is
// taken only for a widget that can draw now: one that is shown in a shown window. Locks nest: the
// focus is the innermost widget locked, and a lock ends only while its widget still has the
// focus, so a lock whose widget lost the focus to another before its end releases neither (its
// widget is released, and its damage shown, when the locks over it end). Main thread only.
class KMScopedFocusLock {
public:
    // Takes the focus for the widget when it can draw; null, hidden or windowless: no lock.
    explicit KMScopedFocusLock(QWidget* view);
    ~KMScopedFocusLock();
    KMScopedFocusLock(const KMScopedFocusLock&) = delete;
    KMScopedFocusLock& operator=(const KMScopedFocusLock&) = delete;

    bool IsLocked() const { return mLocked; }
    // A painter on the widget's damage device, in widget coordinates, while locked and the widget
    // keeps one; null otherwise. What it paints is repainted after the end of the lock.
    QPainter* GetPainter();

    // The widget that has the focus now; null when no lock holds it.
    static QWidget* GetFocusView();

private:
    bool mLocked = false;
    bool mPainting = false;
    QPointer<QWidget> mView;
};

// What a widget drawn into outside its paint event keeps: the device that collects what is drawn
// as the widget's damage, which the focus lock's end updates.
class KMDamageTarget {
public:
    // The device, following the widget's size and resolution.
    KMDamageDevice& GetDamageDevice(const QWidget& widget);
    // The one painter on the device, shared by the locks that ask for it and ended with the last.
    QPainter* AcquirePainter(const QWidget& widget);
    void ReleasePainter();
    QPainter* GetPainter() const { return mPainter.get(); }
    // Updates the damage gathered so far on the widget; answers whether there was any.
    bool ShowDamage(QWidget& widget);

protected:
    KMDamageTarget();
    ~KMDamageTarget();
    KMDamageTarget(const KMDamageTarget&) = delete;
    KMDamageTarget& operator=(const KMDamageTarget&) = delete;

private:
    KMDamageDevice mDevice;
    std::unique_ptr<QPainter> mPainter;
    int mPainterUsers = 0;
};
