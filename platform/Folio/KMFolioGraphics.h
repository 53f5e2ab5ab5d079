#pragma once
// KMFolioGraphics: the Linux graphics over a text engine document's drawing port, and its factory.

#include <QPainter>

#include <memory>

#include "FolioText/Display/KVFolioFactory.h"
#include "FolioText/Display/KVFolioGraphicsImp.h"
#include "platform/Graphics/KMGraphicsImp.h"

// Draws with the ordinary painter operations into the painter the engine document currently
// draws through (borrowed; without one it draws nothing), and has the engine draw documents into
// it. Its bounds are {0, 0, -1 (not bounded), port height}; its zoom is the document's scaling.
class KMFolioGraphics : public KMGraphicsImp, public KVFolioGraphicsImp {
public:
    // painter: the port's painter, or null; portHeight in points; zoom in thousandths.
    KMFolioGraphics(QPainter* painter, int portHeight, int zoom);

    // Draw mode 3 when this graphics prints (or printing is on), else 5.
    void DrawInRect(TextEngine::MemoryRef document, const KVGenericRect<int>& rect) override;
    std::int64_t RunWithPort(TextEngine::MemoryRef document, const PortFunction& function) override;
};

// Makes a KMFolioGraphics over the painter of a document's current drawing port.
class KMFolioFactory : public KVFolioFactory {
public:
    std::unique_ptr<KVFolioGraphics> CreateGraphics(TextEngine::MemoryRef document) override;
};
