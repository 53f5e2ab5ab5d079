/*
 * Keeps a picture's display size beside its data id, reads and writes the size after the base
 * fields, and draws the picture in the rectangle the caller gives. The pixels are shared through
 * KVImage and looked up by data id at each sizing or drawing, so the object holds none itself. The
 * bitmap, placeholder, frame and resize handle are placed from GetImageRect, while the cursor
 * rectangle is worked out from the outer rectangle. GetSize may make the shared image decode its
 * bytes; Draw uses only what is already decoded.
 */
#include "FolioText/Embedded/KVEmbeddedImage.h"

#include <cstdint>
#include <memory>

#include "Common/Core/KVMath.h"
#include "Common/Graphics/KVBitmap.h"
#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "FolioText/Embedded/KVImage.h"

namespace {

// The display size is stored as two int32.
constexpr int kSizeBytes = 2 * sizeof(std::int32_t);
// The placeholder's light grey.
constexpr KVColor kPlaceholderGrey{0xCB20, 0xCB20, 0xCB20};

// The frame of the picture and of its handle: one point wide, solid.
KVPen FramePen(const KVColor& color) {
    return KVPen(1, 1, color, KVPen::kSolid);
}

}  // namespace

KVEmbeddedImage::KVEmbeddedImage(const KVUUID& dataID, const KVGenericDimension<int>& displaySize)
    : KVEmbeddedData(kImageType, 0, 0), mDisplaySize(displaySize) {
    SetDataID(dataID);
    KVImage::FindOrRegister(dataID);
}

// The type starts as kNoEmbeddedType and the record supplies the real one. The load runs in this
// constructor's body, when the object is already a KVEmbeddedImage, so the virtual Read that is
// reached also takes the display size.
KVEmbeddedImage::KVEmbeddedImage(TextEngine::MemoryRef record) : KVEmbeddedData(kNoEmbeddedType, 0, 0) {
    LoadFromEngineRecord(record);
}

KVEmbeddedImage::KVEmbeddedImage(const TextEngine::EmbedObject& record)
    : KVEmbeddedData(kNoEmbeddedType, 0, 0) {
    LoadFromEngineRecord(record);
}

void KVEmbeddedImage::Read(KVIStream& stream) {
    KVEmbeddedData::Read(stream);
    // A record that ends after the data id is accepted and leaves the size as it was; with the
    // default {0, 0}, GetSize then turns to the picture.
    if (stream.GetBytesLeft() < kSizeBytes) return;
    std::int32_t width = 0;
    std::int32_t height = 0;
    stream >> width >> height;
    mDisplaySize = {width, height};
}

void KVEmbeddedImage::Write(KVOStream& stream) {
    KVEmbeddedData::Write(stream);
    stream << static_cast<std::int32_t>(mDisplaySize.width) << static_cast<std::int32_t>(mDisplaySize.height);
}

KVGenericDimension<int> KVEmbeddedImage::GetSize(KVGraphics*) {
    // Both dimensions must be positive: {200, 0} counts as not known and goes on to the picture.
    if (mDisplaySize.width > 0 && mDisplaySize.height > 0) return mDisplaySize;
    const std::shared_ptr<KVImage> image = KVImage::Find(GetDataID());
    if (!image) return mDisplaySize;
    if (!image->GetBitmap()) image->load(GetDataID());
    const std::shared_ptr<const KVBitmap> bitmap = image->GetBitmap();
    return bitmap ? bitmap->GetPointSize() : mDisplaySize;
}

void KVEmbeddedImage::Draw(KVGraphics* graphics, const KVGenericRect<int>& rect) {
    if (graphics == nullptr) return;
    const std::shared_ptr<KVImage> image = KVImage::Find(GetDataID());
    // This shared pointer keeps the bitmap alive until it has been drawn.
    const std::shared_ptr<const KVBitmap> bitmap = image ? image->GetBitmap() : nullptr;
    if (bitmap) {
        graphics->DrawBitmap(*bitmap, GetImageRect(rect));
    } else {
        DrawPlaceholder(*graphics, rect);
    }
    DrawFrame(*graphics, rect);
}

int KVEmbeddedImage::GetDescent(KVGraphics*) {
    return KVMath::Round(kHandleSize / 2.0) + 1;
}

void KVEmbeddedImage::SetSize(const KVGenericDimension<int>& size) {
    mDisplaySize = size;
}

void KVEmbeddedImage::DrawFrame(KVGraphics& graphics, const KVGenericRect<int>& rect) {
    if (graphics.IsPrinting()) return;
    graphics.DrawRect(GetImageRect(rect), FramePen(KVColor::Black), KVBrush::Hollow());
    for (const KVGenericRect<int>& handle : GetResizeHandles(rect))
        graphics.DrawRect(handle, FramePen(KVColor::Black), KVBrush(KVColor::White));
}

std::vector<KVGenericRect<int>> KVEmbeddedImage::GetResizeHandles(const KVGenericRect<int>& rect) {
    // For {10, 20, 106, 56} the image rectangle is {13, 23, 100, 50}; the handle then starts at 13
    // + 100 - 3 = 110 and 23 + 50 - 3 = 70.
    const KVGenericRect<int> image = GetImageRect(rect);
    return {{image.x + image.width - kImageInset, image.y + image.height - kImageInset, kHandleSize,
             kHandleSize}};
}

void KVEmbeddedImage::ForEachResizeCursorRect(const KVGenericRect<int>& rect,
                                              const CursorRectCallback& callback) {
    if (!callback) return;
    constexpr double kHalf = kHandleSize / 2.0;
    // For {10, 20, 106, 56} the centre is 113.5, 73.5 and the callback gets 111, 71, 5, 5.
    const double right = rect.x + rect.width - kHalf;
    const double bottom = rect.y + rect.height - kHalf;
    callback(right - kHalf, bottom - kHalf, kHandleSize, kHandleSize);
}

KVGenericRect<int> KVEmbeddedImage::GetImageRect(const KVGenericRect<int>& rect) {
    return {rect.x + kImageInset, rect.y + kImageInset, rect.width - 2 * kImageInset,
            rect.height - 2 * kImageInset};
}

void KVEmbeddedImage::DrawPlaceholder(KVGraphics& graphics, const KVGenericRect<int>& rect) {
    const KVGenericRect<int> image = GetImageRect(rect);
    const KVPen grey = FramePen(kPlaceholderGrey);
    graphics.DrawRect(image, grey, KVBrush::Hollow());
    const int right = image.x + image.width;
    const int bottom = image.y + image.height;
    graphics.DrawLine({image.x, image.y}, {right, bottom}, grey);
    graphics.DrawLine({right, image.y}, {image.x, bottom}, grey);
}
