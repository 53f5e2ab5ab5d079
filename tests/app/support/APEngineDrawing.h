#pragma once
// The engine's own drawing of a text view's text, for comparing with what the view shows.

#include <QImage>
#include <QPainter>
#include <QPalette>

#include <memory>

#include "Common/Graphics/KVGraphics.h"
#include "FolioText/Display/StSetDisplayPane.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "platform/Graphics/KMGraphicsImp.h"

namespace apptest {

// The whole text drawn as the view's paint event asks for it (at the text's display zoom, with the
// view's pane as the text's pane), into an image of the view's size over the window's background.
inline QImage EngineDrawingOf(KMFolioTextView& view) {
    KVFolioText& text = *view.GetFolioText();
    QImage image(view.size(), QImage::Format_RGB32);
    image.fill(view.palette().color(QPalette::Window));
    QPainter painter(&image);
    const double scale = text.GetDisplayZoom() / static_cast<double>(KVFolioText::kDefaultZoom);
    painter.scale(scale, scale);
    const KVFolioUtils::ExternalDrawingScope external(text.GetEngineRef());
    const StSetDisplayPane pane(text, view.GetDisplayPane());
    KVGraphics graphics(
        std::make_unique<KMGraphicsImp>(painter, KVGenericRect<int>{0, 0, view.width(), view.height()}));
    text.DrawWithGraphics(graphics);
    return image;
}

}  // namespace apptest
