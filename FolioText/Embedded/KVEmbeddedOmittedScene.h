#pragma once
// KVEmbeddedOmittedScene: the marker that stands in the text for an omitted scene.

#include "Common/Graphics/KVColor.h"
#include "FolioText/Embedded/KVEmbeddedTextRef.h"

// An omitted scene (type 4): the scene's text is kept in the marker's own text until the scene is
// restored. Drawn as a small right-pointing triangle in a 12 x 12 box. Record after the base
// fields: the text (a nested record), the bounds (left, top, right, bottom), then 44 reserved
// zero bytes that are never read. The two colours are not stored: the handler takes them from
// the text that shows the marker.
class KVEmbeddedOmittedScene : public KVEmbeddedTextRef {
public:
    static constexpr int kMarkerSize = 12;
    // The font the kept scene text starts with.
    static constexpr const char* kTextFontName = "Times";
    static constexpr int kTextFontSize = 12;

    // An empty marker whose text is set in Times 12, black on white.
    KVEmbeddedOmittedScene();
    explicit KVEmbeddedOmittedScene(TextEngine::MemoryRef record);
    explicit KVEmbeddedOmittedScene(const TextEngine::EmbedObject& record);

    // Reads into fresh values and takes them only when the whole record was read, so a damaged
    // record ("Corrupted file", also for one that ends before its bounds) leaves the marker as it
    // was.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // Always 12 x 12, whatever the text.
    KVGenericDimension<int> GetSize(KVGraphics* graphics) override;
    // Fills the rectangle in the fill colour, then draws the triangle in the line colour.
    void Draw(KVGraphics* graphics, const KVGenericRect<int>& rect) override;

    const KVColor& GetLineColor() const { return mLineColor; }
    void SetLineColor(const KVColor& color) { mLineColor = color; }
    const KVColor& GetFillColor() const { return mFillColor; }
    void SetFillColor(const KVColor& color) { mFillColor = color; }

private:
    KVColor mLineColor = KVColor::Black;
    KVColor mFillColor = KVColor::Black;
};
