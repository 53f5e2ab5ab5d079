#pragma once
// A text fixture whose document's port paints into a white image: for tests of what the port's
// procedures and the drawing above them put on the pixels.

#include "tests/engine/support/TETextFixture.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/port/detail/TEPortGraphics.h"

#include <QImage>
#include <QPainter>

namespace TextEngine::Testing {

class ImagePortFixture : public TextFixture {
protected:
    static constexpr int kSize = 40;

    void SetUp() override {
        TextFixture::SetUp();
        mImage = QImage(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
        mImage.fill(Qt::white);
    }

    // Runs body inside a drawing bracket of the document's port painting into the image.
    template <class Body>
    void Paint(Body body) {
        QPainter painter(&mImage);
        auto graphics = PortGraphics::ForPainter(&painter, kSize);
        void* saved = Doc()->port.context;
        Doc()->port.context = graphics.get();
        Doc()->hooks.drawingBracketProc(Doc(), kBracketOpen, &Doc()->port);
        body();
        Doc()->hooks.drawingBracketProc(Doc(), kBracketClose, &Doc()->port);
        Doc()->port.context = saved;
        painter.end();
    }

    bool Dark(int x, int y) const { return qGray(mImage.pixel(x, y)) < 128; }

    QImage mImage;
};

}  // namespace TextEngine::Testing
