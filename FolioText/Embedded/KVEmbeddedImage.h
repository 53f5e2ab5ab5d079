#pragma once
// KVEmbeddedImage: a picture placed in a text.

#include <functional>
#include <vector>

#include "FolioText/Embedded/KVEmbeddedData.h"

// An image (type 5) whose picture lives in the embedded-data store under its data id (a KVImage
// record). The object is drawn in its rectangle with the picture inset 3 on every side, framed in
// black with one 5 x 5 resize handle at the lower-right corner (neither while printing). Its size
// is the display size it was given; while that is not known ({0, 0}), the size of the decoded
// picture in points. Record after the data id: display width and height as int32.
class KVEmbeddedImage : public KVEmbeddedData {
public:
    // The picture is inset this much from the object's rectangle.
    static constexpr int kImageInset = 3;
    static constexpr int kHandleSize = 5;
    // Called with x, y, width and height of each rectangle that shows the resize cursor.
    using CursorRectCallback = std::function<void(double, double, double, double)>;

    // An image of data the store holds (or will hold) under the id: an empty image record is
    // registered under the id when the store has none.
    KVEmbeddedImage(const KVUUID& dataID, const KVGenericDimension<int>& displaySize);
    explicit KVEmbeddedImage(TextEngine::MemoryRef record);
    explicit KVEmbeddedImage(const TextEngine::EmbedObject& record);

    // Takes both dimensions only when both were read, so a damaged record keeps the old size.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // The display size; while it is not known, the picture's own size, decoding the record's
    // bytes first when nothing is decoded yet ({0, 0} without a picture).
    KVGenericDimension<int> GetSize(KVGraphics* graphics) override;
    // The decoded picture in the image rectangle, or the placeholder when the store has none
    // decoded; then the frame and handle.
    void Draw(KVGraphics* graphics, const KVGenericRect<int>& rect) override;
    // round(2.5) + 1 = 4, whatever the image's size.
    int GetDescent(KVGraphics* graphics) override;

    const KVGenericDimension<int>& GetDisplaySize() const { return mDisplaySize; }
    virtual void SetSize(const KVGenericDimension<int>& size);
    // Nothing when printing; otherwise the image rectangle framed in black and each handle
    // filled white in a black frame.
    virtual void DrawFrame(KVGraphics& graphics, const KVGenericRect<int>& rect);
    // The one handle: the 5 x 5 square 3 left of and above the image rectangle's lower-right corner.
    virtual std::vector<KVGenericRect<int>> GetResizeHandles(const KVGenericRect<int>& rect);
    // The 5 x 5 square centred on the lower-right corner of the rectangle inset by 2.5.
    virtual void ForEachResizeCursorRect(const KVGenericRect<int>& rect, const CursorRectCallback& callback);
    virtual KVGenericRect<int> GetImageRect(const KVGenericRect<int>& rect);
    // The image rectangle framed in light grey with both its diagonals.
    void DrawPlaceholder(KVGraphics& graphics, const KVGenericRect<int>& rect);

private:
    KVGenericDimension<int> mDisplaySize{0, 0};
};
