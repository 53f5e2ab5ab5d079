#include "FolioText/Paged/KVHeaderMgr.h"

#include <atomic>

#include "Common/Core/KVUnitConversion.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationSuppressor.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVEngineEmbedLookup.h"
#include "FolioText/Utils/KVStreamFieldTransfer.h"
#include "FolioText/Wrapper/KVLayoutBatch.h"
#include "engine/document/TEDocumentSettings.h"

using KVStreamFieldTransfer::Transfer;

namespace {

constexpr int kFieldUnits = 2;

std::uint64_t NextStamp() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// Calls visit with each embedded object's record and offset, from the start on; visit answers
// where the search goes on.
template <class Visit>
void ForEachEmbeddedObject(KVFolioText& text, Visit visit) {
    using KVFolioUtils::SearchDirection;
    std::int64_t position = 0;
    for (KVFolioUtils::FoundEmbed found =
             KVFolioUtils::FindEmbedAround(text.GetEngineRef(), SearchDirection::kForward, position);
         found.object;
         found = KVFolioUtils::FindEmbedAround(text.GetEngineRef(), SearchDirection::kForward, position))
        position = visit(found.object, static_cast<int>(found.offset));
}

// Every embedded object becomes the two characters of the stand-in.
void ReplaceFieldsWithStandIns(KVFolioText& text) {
    const KVNotificationSuppressor quiet(KVNotificationCenter::GetInstance());
    ForEachEmbeddedObject(text, [&text](TextEngine::MemoryRef, int offset) {
        text.SetText(KVString(KVHeaderMgr::kFieldStandIn), KVRangeSpec(offset, offset + kFieldUnits));
        return offset + kFieldUnits;
    });
}

}  // namespace

KVHeaderMgr::KVHeaderMgr() {
    for (std::unique_ptr<KVFolioText>& text : mTexts) text = std::make_unique<KVFolioText>();
    ResetHeader();
    ResetFooter();
}

KVHeaderMgr::~KVHeaderMgr() = default;
KVHeaderMgr::KVHeaderMgr(KVHeaderMgr&&) noexcept = default;
KVHeaderMgr& KVHeaderMgr::operator=(KVHeaderMgr&&) noexcept = default;

template <class Stream, class Data>
void KVHeaderMgr::TransferFields(Stream& stream, Data& data) {
    Transfer(stream, *data.mTexts[Index(Part::kHeader)]);
    Transfer(stream, *data.mTexts[Index(Part::kFooter)]);
    Transfer(stream, data.headerVisible);
    Transfer(stream, data.footerVisible);
    Transfer(stream, data.headerFirstPage);
    Transfer(stream, data.footerFirstPage);
    Transfer(stream, data.startingPage);
}

void KVHeaderMgr::Read(KVIStream& stream) {
    InvalidateHeights();
    TransferFields(stream, *this);
}

void KVHeaderMgr::Write(KVOStream& stream) {
    TransferFields(stream, *this);
}

template <class Fill>
void KVHeaderMgr::ResetText(KVFolioText& text, Fill fill) {
    const KVNotificationSuppressor quiet(KVNotificationCenter::GetInstance());
    text.SetViewRect(KVPrintAreaInfo::GetCurrentPaperRect());
    text.SetFontDesc(KVFontDesc(KVFontSpec(KVFontSpec::GetDefaultFontName(), kDefaultFontSize, 0,
                                           KVColor::Black, KVColor::White)),
                     KVRangeSpec(text.GetSelection()), KVFolioText::UndoRecording::kRecord);
    fill(text);
    text.SetSelection(KVRangeSpec(0, 0), KVFolioText::CaretDisplay::kHidden);
    const KVRangeSpec selection(text.GetSelection());
    // Both paragraph formats, laid out once.
    KVLayoutBatch layout(text);
    text.SetParagraphDesc(KVParagraphDesc::MakeIndents(0, KVUnitConversion::InchesToPoints(kLeftIndentInches),
                                                       KVUnitConversion::InchesToPoints(kRightIndentInches)),
                          selection);
    text.SetParagraphDesc(KVParagraphDesc::MakeAlignment(KVParagraphSpec::kAlignRight), selection);
    layout.End();
}

void KVHeaderMgr::ResetHeader() {
    InvalidateHeights();
    ResetText(GetHeaderText(), [](KVFolioText& text) {
        KVEmbeddedHeaderObject pageNumber(
            KVEmbeddedHeaderObject::GetKindName(KVEmbeddedHeaderObject::kPageNumberField),
            KVEmbeddedHeaderObject::kPageNumberField);
        text.InsertEmbeddedRefAtSelection(pageNumber);
        text.TypeText(KVString("."));
    });
}

void KVHeaderMgr::ResetFooter() {
    InvalidateHeights();
    ResetText(GetFooterText(), [](KVFolioText& text) { text.TypeText(KVString(" ")); });
}

std::unique_ptr<KVFolioText> KVHeaderMgr::CreateText(Part part, const KVGenericRect<int>& rect) const {
    auto copy = std::make_unique<KVFolioText>(GetText(part));
    copy->SetViewRect(rect);
    return copy;
}

std::unique_ptr<KVFolioText> KVHeaderMgr::CreateHeaderText(const KVGenericRect<int>& rect) const {
    return CreateText(Part::kHeader, rect);
}

std::unique_ptr<KVFolioText> KVHeaderMgr::CreateFooterText(const KVGenericRect<int>& rect) const {
    return CreateText(Part::kFooter, rect);
}

int KVHeaderMgr::MeasureHeight(const KVFolioText& text, const KVGenericRect<int>& rect) {
    KVFolioText scratch(text);
    ReplaceFieldsWithStandIns(scratch);
    scratch.SetViewRect(rect);
    return scratch.GetDocumentHeight();
}

int KVHeaderMgr::GetHeight(Part part, const KVGenericRect<int>& rect) const {
    KVFolioText& text = GetText(part);
    HeightCache& cache = mHeights[Index(part)];
    const std::int64_t changes = TextEngine::GetChangeCount(text.GetEngineRef());
    if (cache.height != -1 && cache.key == rect && cache.changeCount == changes) return cache.height;
    cache = {rect, changes, MeasureHeight(text, rect)};
    return cache.height;
}

void KVHeaderMgr::InvalidateHeights() {
    mHeights = {};
    mStamp = NextStamp();
}

void KVHeaderMgr::SetZoomLevel(int thousandths) {
    for (const std::unique_ptr<KVFolioText>& text : mTexts) text->SetZoomLevel(thousandths);
}

void KVHeaderMgr::SetBackgroundColor(const KVColor& color) {
    for (const std::unique_ptr<KVFolioText>& text : mTexts) text->SetBackgroundColor(color);
}

void KVHeaderMgr::SetForegroundColor(const KVColor& color) {
    for (const std::unique_ptr<KVFolioText>& text : mTexts) text->SetForegroundColor(color);
}

// Only header fields are rewritten: another kind's record read as a field would lose its own data.
void KVHeaderMgr::RefreshFieldRecords() {
    for (const std::unique_ptr<KVFolioText>& text : mTexts) {
        ForEachEmbeddedObject(*text, [](TextEngine::MemoryRef record, int offset) {
            KVEmbeddedHeaderObject field(record);
            if (field.GetType() == kHeaderFieldType) field.StoreToEngineRecord();
            return offset + kFieldUnits;
        });
    }
}
