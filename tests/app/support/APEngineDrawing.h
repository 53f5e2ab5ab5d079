#pragma once
// A fresh drawing of a text view's whole picture, and what the window shows of the view, for
// comparing the two.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QScreen>
#include <QWindow>

#include "Common/Notify/KVNotificationCenter.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "engine/port/TELinePictures.h"

namespace apptest {

// What a paint of the whole view draws (the text at its display zoom with the view's pane as the
// text's pane, then the highlight or the shown caret), into an image of the view's size over the
// window's background. Every line is drawn anew, none put back from a kept picture.
inline QImage EngineDrawingOf(KMFolioTextView& view) {
    const TextEngine::FreshLinePicturesScope fresh;
    QImage image(view.size(), QImage::Format_RGB32);
    image.fill(view.palette().color(QPalette::Window));
    QPainter painter(&image);
    view.DrawArea(painter, QRegion(view.rect()));
    return image;
}

// What the window shows of the view now, as the paints left it (a grab would paint it again).
inline QImage ScreenOf(QWidget& view) {
    const QPoint at = view.mapTo(view.window(), QPoint(0, 0));
    return view.screen()
        ->grabWindow(view.window()->winId(), at.x(), at.y(), view.width(), view.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The deferred notifications, then every event and repaint they cause.
inline void SettlePaints() {
    for (int i = 0; i < 3; ++i) {
        KVNotificationCenter::GetInstance().Perform();
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

}  // namespace apptest
