#pragma once
// KMDialogPlacement: where a dialog, window or popover of the program appears: always wholly
// inside the usable area of the screen of the window it belongs to.

#include <QRect>

class QDialog;
class QWidget;

namespace KMDialogPlacement {

// Sizes the dialog to its contents and centres it over the active window, else on the primary
// screen's usable area.
void Centre(QDialog& dialog);

// The usable area (without panels and docks) of the screen the widget is on, else of the primary
// screen; empty without screens.
QRect AvailableArea(const QWidget* widget);

// Moves the window (shrinking it when larger) wholly inside the usable area of the owner's
// screen (the window's own when the owner is null).
void KeepOnScreen(QWidget& window, const QWidget* owner = nullptr);

// Shows nothing: places the popover, at its size hint, beside the anchor (global coordinates):
// its left edge at x, the gap below the anchor or above it when the screen has no room below,
// and wholly on the owner's screen.
void PlaceBesideAnchor(QWidget& popover, const QRect& anchor, int x, const QWidget* owner, int gap);

}  // namespace KMDialogPlacement
