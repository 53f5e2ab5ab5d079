/*
 * Keeps an omitted scene's text and bounds inside a marker, and draws the marker as a small
 * triangle on a filled box. Read and Write must agree on the order: base fields, nested text,
 * bounds. The reserved bytes come last, so Read can stop before them.
 */
#include "FolioText/Embedded/KVEmbeddedOmittedScene.h"

#include <cstdint>
#include <memory>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"

namespace {

// The triangle: six vertical lines, each one shorter at both ends than the one before.
constexpr int kTriangleInset = 3;
constexpr int kTriangleLines = 6;
// Each line loses one unit at both ends, so the sixth has length 10 - 2 * 5 = 0 and forms the tip.
// A change to the height or the number of lines has to keep the two in step, or the last lines
// would turn over.
constexpr int kTriangleHeight = 10;
// The bounds are stored as four int32 corners.
constexpr int kBoundsFields = 4;

}  // namespace

KVEmbeddedOmittedScene::KVEmbeddedOmittedScene() : KVEmbeddedTextRef(kOmittedSceneType, 0, 0) {
    // The text is used unchecked, so the base constructor must already have made one.
    KVFolioText& text = *GetText();
    text.SetFontDesc(KVFontDesc(KVFontSpec(kTextFontName, kTextFontSize, 0, KVColor::Black, KVColor::White)),
                     KVRangeSpec(text.GetSelection()), KVFolioText::UndoRecording::kRecord);
}

KVEmbeddedOmittedScene::KVEmbeddedOmittedScene(TextEngine::MemoryRef record)
    : KVEmbeddedTextRef(kNoEmbeddedType, 0, 0) {
    LoadFromEngineRecord(record);
}

KVEmbeddedOmittedScene::KVEmbeddedOmittedScene(const TextEngine::EmbedObject& record)
    : KVEmbeddedTextRef(kNoEmbeddedType, 0, 0) {
    LoadFromEngineRecord(record);
}

void KVEmbeddedOmittedScene::Read(KVIStream& stream) {
    KVEmbeddedRef::Read(stream);
    auto text = std::make_shared<KVFolioText>();
    stream.ReadObject(*text);
    // Every marker record has its bounds: one cut short before them is damaged.
    stream.CheckCount(kBoundsFields, sizeof(std::int32_t));
    KVGenericRect<int> bounds = GetBounds();
    stream >> bounds;
    // The text and bounds were read into locals and are handed over only here, so a read that
    // fails earlier leaves the marker's own text and bounds in place.
    ReplaceText(std::move(text));
    SetBounds(bounds);
}

void KVEmbeddedOmittedScene::Write(KVOStream& stream) {
    KVEmbeddedRef::Write(stream);
    stream.WriteObject(*GetText());
    stream << GetBounds();
    WriteReservedBytes(stream);
}

KVGenericDimension<int> KVEmbeddedOmittedScene::GetSize(KVGraphics*) {
    return {kMarkerSize, kMarkerSize};
}

void KVEmbeddedOmittedScene::Draw(KVGraphics* graphics, const KVGenericRect<int>& rect) {
    if (graphics == nullptr) return;
    // Both colours start black, so the triangle stands out only after the caller has set them
    // apart.
    graphics->DrawRect(rect, KVPen(mFillColor), KVBrush(mFillColor));
    const KVPen line(mLineColor);
    const int x0 = rect.x + kTriangleInset;
    const int y0 = rect.y;
    for (int k = 0; k < kTriangleLines; ++k)
        graphics->DrawLine({x0 + k, y0 + k}, {x0 + k, y0 + kTriangleHeight - k}, line);
}
