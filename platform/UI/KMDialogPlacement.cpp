/*
 * Turns Qt geometry into the plain rectangles that KVWindowPlacement computes with, and applies
 * the answer to the widget. Centre picks a position first and leaves the correction at the
 * screen's edges to KeepOnScreen; both KeepOnScreen and PlaceBesideAnchor take their limits from
 * AvailableArea.
 */
#include "platform/UI/KMDialogPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include "Common/UI/KVWindowPlacement.h"

namespace KMDialogPlacement {

void Centre(QDialog& dialog) {
    // Comes first because the centring below uses the dialog's size.
    dialog.adjustSize();
    QRect area;
    if (QWidget* active = QApplication::activeWindow()) {
        area = active->frameGeometry();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    // With an area of 1000x800 at the origin and a dialog of 400x300 the centres are (499, 399)
    // and (199, 149), so the dialog moves to (300, 250). The area stays invalid without an active
    // window and a screen, and the dialog is then not moved here.
    if (area.isValid()) dialog.move(area.center() - dialog.rect().center());
    KeepOnScreen(dialog, QApplication::activeWindow());
}

namespace {

KVGenericRect<int> ToRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QRect ToQRect(const KVGenericRect<int>& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

}  // namespace

QRect AvailableArea(const QWidget* widget) {
    const QScreen* screen = widget ? widget->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void KeepOnScreen(QWidget& window, const QWidget* owner) {
    const QRect area = AvailableArea(owner ? owner : &window);
    if (area.isEmpty()) return;
    // The frame (title bar and borders) counts; the window keeps the same margins inside it.
    const QRect frame = window.frameGeometry();
    const QSize margins = frame.size() - window.size();
    const KVGenericRect<int> kept = KVWindowPlacement::KeepInside(ToRect(frame), ToRect(area));
    // QWidget::resize takes the size without the frame, so the margins come off: a kept height of
    // 700 with 30 of title bar and borders gives 670. QWidget::move takes the frame's corner and
    // needs no such correction.
    if (kept.width != frame.width() || kept.height != frame.height())
        window.resize(kept.width - margins.width(), kept.height - margins.height());
    if (kept.x != frame.x() || kept.y != frame.y()) window.move(kept.x, kept.y);
}

void PlaceBesideAnchor(QWidget& popover, const QRect& anchor, int x, const QWidget* owner, int gap) {
    // A hidden popover takes the size its contents ask for now, as showing it would give it.
    if (!popover.isVisible()) {
        popover.ensurePolished();
        if (QLayout* layout = popover.layout()) layout->activate();
        popover.adjustSize();
    }
    const QSize size = popover.size();
    const KVGenericRect<int> placed = KVWindowPlacement::PlaceBesideAnchor(
        ToRect(anchor), x, size.width(), size.height(), ToRect(AvailableArea(owner)), gap);
    popover.setGeometry(ToQRect(placed));
}

}  // namespace KMDialogPlacement
