#include "FolioText/Paged/KVHeaderMgr.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Common/Core/KVUnitConversion.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationSuppressor.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVEngineEmbedLookup.h"
#include "FolioText/Utils/KVStreamFieldTransfer.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "FolioText/Wrapper/KVLayoutBatch.h"
#include "engine/document/TEDocumentSettings.h"

using KVStreamFieldTransfer::Transfer;

namespace {

constexpr int kFieldUnits = 2;
constexpr std::size_t kHeightsKept = 16;
constexpr std::array<KVHeaderMgr::Part, 2> kParts = {KVHeaderMgr::Part::kHeader, KVHeaderMgr::Part::kFooter};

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

// Reads a text's record into the manager's text, which gives up its default content only when
// the record is there.
class KVHeaderMgr::TextReader : public KVStreamObject {
public:
    TextReader(KVHeaderMgr& manager, Part part) : mManager(manager), mPart(part) {}
    void Read(KVIStream& stream) override { mManager.TextToRead(mPart).Read(stream); }
    void Write(KVOStream& stream) override { mManager.GetText(mPart).Write(stream); }

private:
    KVHeaderMgr& mManager;
    Part mPart;
};

// The paper is taken now, for the default texts made later, as a manager that made them now would.
KVHeaderMgr::KVHeaderMgr() : mPaperRect(KVPrintAreaInfo::GetCurrentPaperRect()) {
    for (std::unique_ptr<KVFolioText>& text : mTexts) text = std::make_unique<KVFolioText>();
    InvalidateHeights();
}

KVHeaderMgr::~KVHeaderMgr() = default;
KVHeaderMgr::KVHeaderMgr(KVHeaderMgr&&) noexcept = default;
KVHeaderMgr& KVHeaderMgr::operator=(KVHeaderMgr&&) noexcept = default;

template <class Stream, class Header, class Footer>
void KVHeaderMgr::TransferFields(Stream& stream, Header& header, Footer& footer) {
    Transfer(stream, header);
    Transfer(stream, footer);
    Transfer(stream, headerVisible);
    Transfer(stream, footerVisible);
    Transfer(stream, headerFirstPage);
    Transfer(stream, footerFirstPage);
    Transfer(stream, startingPage);
}

void KVHeaderMgr::Read(KVIStream& stream) {
    InvalidateHeights();
    TextReader header(*this, Part::kHeader);
    TextReader footer(*this, Part::kFooter);
    TransferFields(stream, header, footer);
}

void KVHeaderMgr::Write(KVOStream& stream) {
    TransferFields(stream, GetHeaderText(), GetFooterText());
}

KVFolioText& KVHeaderMgr::GetText(Part part) const {
    return TextWithContent(part);
}

KVFolioText& KVHeaderMgr::TextWithContent(Part part) const {
    KVFolioText& text = *mTexts[Index(part)];
    if (mDefaultPending[Index(part)]) {
        mDefaultPending[Index(part)] = false;
        FillDefault(part, text, mPaperRect);
    }
    return text;
}

KVFolioText& KVHeaderMgr::TextToRead(Part part) {
    KVFolioText& text = *mTexts[Index(part)];
    if (mDefaultPending[Index(part)]) {
        mDefaultPending[Index(part)] = false;
        const KVNotificationSuppressor quiet(KVNotificationCenter::GetInstance());
        text.SetViewRect(mPaperRect);
    }
    return text;
}

KVFolioText& KVHeaderMgr::EmptyText(Part part) {
    KVFolioText& text = TextToRead(part);
    if (text.GetTextLength() > 0) {
        const KVNotificationSuppressor quiet(KVNotificationCenter::GetInstance());
        text.RemoveRange(KVRangeSpec(0, text.GetTextLength()));
    }
    InvalidateHeights();
    return text;
}

void KVHeaderMgr::ReplaceText(Part part, const KVFolioText& content) {
    TextToRead(part).CopyFrom(content);
    InvalidateHeights();
}

template <class Fill>
void KVHeaderMgr::ResetText(KVFolioText& text, const KVGenericRect<int>& paper, Fill fill) {
    const KVNotificationSuppressor quiet(KVNotificationCenter::GetInstance());
    text.SetViewRect(paper);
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

void KVHeaderMgr::FillDefault(Part part, KVFolioText& text, const KVGenericRect<int>& paper) {
    if (part == Part::kFooter) {
        ResetText(text, paper, [](KVFolioText& footer) { footer.TypeText(KVString(" ")); });
        return;
    }
    ResetText(text, paper, [](KVFolioText& header) {
        KVEmbeddedHeaderObject pageNumber(
            KVEmbeddedHeaderObject::GetKindName(KVEmbeddedHeaderObject::kPageNumberField),
            KVEmbeddedHeaderObject::kPageNumberField);
        header.InsertEmbeddedRefAtSelection(pageNumber);
        header.TypeText(KVString("."));
    });
}

void KVHeaderMgr::ResetHeader() {
    InvalidateHeights();
    mDefaultPending[Index(Part::kHeader)] = false;
    FillDefault(Part::kHeader, *mTexts[Index(Part::kHeader)], KVPrintAreaInfo::GetCurrentPaperRect());
}

void KVHeaderMgr::ResetFooter() {
    InvalidateHeights();
    mDefaultPending[Index(Part::kFooter)] = false;
    FillDefault(Part::kFooter, *mTexts[Index(Part::kFooter)], KVPrintAreaInfo::GetCurrentPaperRect());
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

// A height is measured on a copy made from the text's record, so the record and the rectangle
// decide it: the headers of the documents a process opens are most often alike, and the last few
// heights are kept with the records they were measured for.
int KVHeaderMgr::MeasureHeight(const KVFolioText& text, const KVGenericRect<int>& rect) {
    struct Measured {
        const TextEngine::EngineGlobals* engine;
        KVGenericRect<int> rect;
        std::vector<std::uint8_t> record;
        int height;
    };
    static std::vector<Measured> measured;
    KVMemObject memory(1024, 1024);
    {
        KVOStream out(memory);
        // Writing reads the text's document and changes nothing in it.
        out.WriteObject(const_cast<KVFolioText&>(text));
    }
    const std::span<const std::uint8_t> record(memory.GetData(),
                                               static_cast<std::size_t>(memory.GetLength()));
    const TextEngine::EngineGlobals* engine = KVFolioWrapper::GetEngineGlobals();
    for (const Measured& entry : measured)
        if (entry.engine == engine && entry.rect == rect && std::ranges::equal(entry.record, record))
            return entry.height;
    KVFolioText scratch(text);
    ReplaceFieldsWithStandIns(scratch);
    scratch.SetViewRect(rect);
    const int height = scratch.GetDocumentHeight();
    if (measured.size() >= kHeightsKept) measured.erase(measured.begin());
    measured.push_back({engine, rect, {record.begin(), record.end()}, height});
    return height;
}

// The default texts are the same for every manager while the default font stays: each height
// is measured on a text of its own, once.
int KVHeaderMgr::DefaultHeight(Part part, const KVGenericRect<int>& paper, const KVGenericRect<int>& rect) {
    struct Measured {
        const TextEngine::EngineGlobals* engine;
        Part part;
        KVGenericRect<int> paper;
        KVGenericRect<int> rect;
        std::string fontName;
        int height;
    };
    static std::vector<Measured> measured;
    const TextEngine::EngineGlobals* engine = KVFolioWrapper::GetEngineGlobals();
    const std::string fontName = KVFontSpec::GetDefaultFontName();
    for (const Measured& entry : measured)
        if (entry.engine == engine && entry.part == part && entry.paper == paper && entry.rect == rect &&
            entry.fontName == fontName)
            return entry.height;
    KVFolioText text;
    FillDefault(part, text, paper);
    const int height = MeasureHeight(text, rect);
    // A few paper and margin settings are ever in use: the list stays short.
    if (measured.size() >= kHeightsKept) measured.clear();
    measured.push_back({engine, part, paper, rect, fontName, height});
    return height;
}

int KVHeaderMgr::GetHeight(Part part, const KVGenericRect<int>& rect) const {
    if (mDefaultPending[Index(part)]) return DefaultHeight(part, mPaperRect, rect);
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

// Settings of the view, not content: a text still waiting for its default content takes them as
// it is, and keeps them when the content comes.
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
    for (const Part part : kParts) {
        ForEachEmbeddedObject(GetText(part), [](TextEngine::MemoryRef record, int offset) {
            KVEmbeddedHeaderObject field(record);
            if (field.GetType() == kHeaderFieldType) field.StoreToEngineRecord();
            return offset + kFieldUnits;
        });
    }
}
