#pragma once
// KMScriptWindow: the Qt window of a screenplay.

#include <QPoint>
#include <QRect>

#include "app/platform/Windows/KMKorvelDocumentWindow.h"

// Its origin is not set on its own, and once it is closing, frame changes requested by
// restoration or animation are ignored. Main thread only.
class KMScriptWindow : public KMKorvelDocumentWindow {
    Q_OBJECT
public:
    explicit KMScriptWindow(QWidget* parent = nullptr);
    ~KMScriptWindow() override;

    // Ignored: the script window's origin moves only with its whole frame.
    void SetFrameOrigin(const QPoint& origin);
    // Moves and resizes the window unless it is closing.
    void SetFrame(const QRect& frame);
};
