/*
 * Represents a header or footer field as a displayed name plus a kind, which travels as the value
 * of the base reference. The object is built from a name and kind or loaded from an engine record,
 * then measured, drawn or streamed. Measuring and drawing use separate font constants, so changing
 * one does not change the other. A single table translates between kinds and names in both
 * directions.
 */
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"

#include <array>
#include <memory>
#include <utility>

#include "Common/Core/KVRestoreScope.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVParagraphSpec.h"

namespace {

struct KindName {
    int kind;
    const char* name;
};

// GetKindOfName compares with these strings exactly, so altering one also alters which names are
// recognised.
constexpr std::array<KindName, 8> kKindNames{{
    {KVEmbeddedHeaderObject::kPageNumberField, "Page #"},
    {KVEmbeddedHeaderObject::kDateField, "Date"},
    {KVEmbeddedHeaderObject::kSceneNumberField, "Scene #"},
    {KVEmbeddedHeaderObject::kLabelField, "Label"},
    {KVEmbeddedHeaderObject::kActiveRevisionField, "Active Revision"},
    {KVEmbeddedHeaderObject::kCollatedRevisionsField, "Collated Revisions"},
    {KVEmbeddedHeaderObject::kFileNameField, "File Name"},
    {KVEmbeddedHeaderObject::kWatermarkImageField, "Watermark Image"},
}};

// Documents written before the collated revisions had their name call them so.
constexpr const char* kOlderCollatedRevisionsName = "Last Revised";

KVFontSpec BlackOnWhite(const std::string& name, int size) {
    return KVFontSpec(name, size, 0, KVColor::Black, KVColor::White);
}

}  // namespace

KVEmbeddedHeaderObject::KVEmbeddedHeaderObject(std::string name, int kind)
    : KVEmbeddedRef(kHeaderFieldType, kind, 0), mName(std::move(name)) {}

KVEmbeddedHeaderObject::KVEmbeddedHeaderObject(TextEngine::MemoryRef record)
    : KVEmbeddedRef(kNoEmbeddedType, 0, 0) {
    // Runs in this body so that mName exists and virtual calls reach this class's Read; the base
    // starts with no type and zero values until then.
    LoadFromEngineRecord(record);
}

KVEmbeddedHeaderObject::KVEmbeddedHeaderObject(const TextEngine::EmbedObject& record)
    : KVEmbeddedRef(kNoEmbeddedType, 0, 0) {
    LoadFromEngineRecord(record);
}

void KVEmbeddedHeaderObject::Read(KVIStream& stream) {
    KVEmbeddedRef::Read(stream);
    stream >> mName;
}

void KVEmbeddedHeaderObject::Write(KVOStream& stream) {
    KVEmbeddedRef::Write(stream);
    stream << mName;
    // Goes last, because Read expects the name directly after the base fields.
    WriteReservedBytes(stream);
}

KVGenericDimension<int> KVEmbeddedHeaderObject::GetSize(KVGraphics* graphics) {
    // Declared outside the block so that an offscreen graphics lives until the measuring is done.
    std::unique_ptr<KVGraphics> offscreen;
    if (graphics == nullptr) {
        // Without a graphics service (a process that draws nothing) there is nothing to measure with.
        if (KVGraphicsFactory::TryGetInstance() == nullptr) return {0, 0};
        offscreen = KVGraphics::CreateOffscreen();
        graphics = offscreen.get();
    }
    // Covers an offscreen graphics that could not be made; the caller gets a zero size.
    if (graphics == nullptr) return {0, 0};
    // Measures at unit zoom, so the size does not depend on the view's current zoom. The scope
    // puts the old zoom back on return, and being declared after offscreen it is destroyed first,
    // while the graphics still exists.
    const KVRestoreScope<&KVGraphics::GetZoom, &KVGraphics::SetZoom> unitZoom(*graphics, kUnitZoom);
    const KVGenericPoint<int> size = graphics->MeasureText(
        KVString(mName), BlackOnWhite(KVFontSpec::GetDefaultFontName(), kMeasureFontSize));
    return {size.x, size.y};
}

void KVEmbeddedHeaderObject::Draw(KVGraphics* graphics, const KVGenericRect<int>& rect) {
    if (graphics == nullptr) return;
    // The white fill covers the whole rectangle first, including the corners outside the rounded
    // frame, which is itself hollow and would let old pixels show through.
    graphics->DrawRect(rect, KVPen(KVColor::White), KVBrush(KVColor::White));
    // Leaves one unit free on the left and right: x 10 and width 100 become x 11 and width 98. The
    // height is unchanged.
    const KVGenericRect<int> inner{rect.x + 1, rect.y, rect.width - 2, rect.height};
    // The graphics takes one corner radius: the horizontal one.
    graphics->DrawRoundRect(inner, kCornerWidth, KVPen(KVColor::Black), KVBrush::Hollow());
    graphics->DrawTextInRect(KVString(mName), inner, KVParagraphSpec::kAlignCenter,
                             BlackOnWhite(kDrawFontName, kDrawFontSize), false);
}

// A kind that is not in the table gives an empty name.
std::string KVEmbeddedHeaderObject::GetKindName(int kind) {
    for (const KindName& entry : kKindNames)
        if (entry.kind == kind) return entry.name;
    return {};
}

int KVEmbeddedHeaderObject::GetKindOfName(const std::string& name) {
    // Tested apart from the table, which holds one name per kind. Both names give the same kind,
    // and GetKindName turns that kind back into "Collated Revisions" only.
    if (name == kOlderCollatedRevisionsName) return kCollatedRevisionsField;
    for (const KindName& entry : kKindNames)
        if (name == entry.name) return entry.kind;
    // 0 stands for an unrecognised name; the comparison is case-sensitive, so "date" ends here
    // while "Date" is found.
    return 0;
}
