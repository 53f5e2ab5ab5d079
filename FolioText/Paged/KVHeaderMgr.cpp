#include "FolioText/Paged/KVHeaderMgr.h"

#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVStreamFieldTransfer.h"

using KVStreamFieldTransfer::Transfer;

namespace {

// Tall enough that the engine never breaks a header or footer onto a second page.
constexpr int kUnboundedHeight = 0x3FFFFFFF;

}  // namespace

KVHeaderMgr::KVHeaderMgr() = default;
KVHeaderMgr::~KVHeaderMgr() = default;
KVHeaderMgr::KVHeaderMgr(KVHeaderMgr&&) noexcept = default;
KVHeaderMgr& KVHeaderMgr::operator=(KVHeaderMgr&&) noexcept = default;

template <class Stream, class Data>
void KVHeaderMgr::TransferFields(Stream& stream, Data& data) {
    Transfer(stream, data.headerShown);
    Transfer(stream, data.footerShown);
    Transfer(stream, data.headerOnFirstPage);
    Transfer(stream, data.footerOnFirstPage);
    Transfer(stream, data.pageNumberOffset);
}

void KVHeaderMgr::Read(KVIStream& stream) {
    TransferFields(stream, *this);
}

void KVHeaderMgr::Write(KVOStream& stream) {
    TransferFields(stream, *this);
}

KVFolioText& KVHeaderMgr::GetText(Part part) {
    std::unique_ptr<KVFolioText>& text = mTexts[Index(part)];
    if (!text) {
        text = std::make_unique<KVFolioText>();
        ApplyLook(*text);
    }
    return *text;
}

void KVHeaderMgr::ApplyLook(KVFolioText& text) const {
    if (mZoom) text.SetZoomLevel(*mZoom);
    if (mBackground) text.SetBackgroundColor(*mBackground);
    if (mForeground) text.SetForegroundColor(*mForeground);
}

int KVHeaderMgr::LaidOutHeight(KVFolioText* text, int width) {
    if (!text) return 0;
    const KVGenericRect<int> view = text->GetViewRect();
    // Setting the same rectangle again would lay the text out again for nothing.
    if (view.width != width || view.height != kUnboundedHeight)
        text->SetViewRect({0, 0, width, kUnboundedHeight});
    return text->GetDocumentHeight();
}

KVGenericDimension<int> KVHeaderMgr::GetLaidOutHeights(const KVGenericRect<int>& viewRect) const {
    return {LaidOutHeight(mTexts[Index(Part::kHeader)].get(), viewRect.width),
            LaidOutHeight(mTexts[Index(Part::kFooter)].get(), viewRect.width)};
}

void KVHeaderMgr::SetZoom(int thousandths) {
    mZoom = thousandths;
    for (const std::unique_ptr<KVFolioText>& text : mTexts)
        if (text) text->SetZoomLevel(thousandths);
}

void KVHeaderMgr::SetBackgroundColor(const KVColor& color) {
    mBackground = color;
    for (const std::unique_ptr<KVFolioText>& text : mTexts)
        if (text) text->SetBackgroundColor(color);
}

void KVHeaderMgr::SetForegroundColor(const KVColor& color) {
    mForeground = color;
    for (const std::unique_ptr<KVFolioText>& text : mTexts)
        if (text) text->SetForegroundColor(color);
}
