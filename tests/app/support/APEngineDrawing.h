#pragma once
// A fresh drawing of a text view's whole picture, for comparing with what the view shows.

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRegion>

#include "app/platform/Views/KMFolioTextView.h"

namespace apptest {

// What a paint of the whole view draws (the text at its display zoom with the view's pane as the
// text's pane, then the highlight or the shown caret), into an image of the view's size over the
// window's background.
inline QImage EngineDrawingOf(KMFolioTextView& view) {
    QImage image(view.size(), QImage::Format_RGB32);
    image.fill(view.palette().color(QPalette::Window));
    QPainter painter(&image);
    view.DrawArea(painter, QRegion(view.rect()));
    return image;
}

}  // namespace apptest
