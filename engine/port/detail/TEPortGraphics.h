#pragma once
// What a port record's context is on Linux: a bitmap of the port's own (QImage; it needs no GUI
// application) or a painter of the application's that the engine draws through for a while.

#include <QImage>
#include <QPainter>

#include <memory>

namespace TextEngine {

struct PortGraphics {
    std::unique_ptr<QImage> bitmap;  // the pixels of a bitmap context; null for a painter context
    QPainter* painter = nullptr;     // the application's painter (not owned); null for a bitmap
    double height = 0;               // the context's height, for flipping coordinates

    // A context over the application's painter on a device of the given height (in points).
    static std::unique_ptr<PortGraphics> ForPainter(QPainter* painter, double height) {
        auto graphics = std::make_unique<PortGraphics>();
        graphics->painter = painter;
        graphics->height = height;
        return graphics;
    }
};

}  // namespace TextEngine
