#pragma once
// KVHeaderMgr: the header and footer of a paged text.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/Streams/KVStreamObject.h"

class KVFolioText;

// The header text, the footer text, their switches and the page-number offset of a paged text.
// The texts are made on first use and laid out at the width of the page they head; the zoom and
// colours given here reach both, also when a text is made later. Streamed as the four switches
// (header shown, footer shown, header on the first page, footer on the first page) and the
// offset; the texts are not part of the record.
class KVHeaderMgr : public KVStreamObject {
public:
    enum class Part { kHeader = 0, kFooter = 1 };

    KVHeaderMgr();
    ~KVHeaderMgr() override;
    KVHeaderMgr(KVHeaderMgr&&) noexcept;
    KVHeaderMgr& operator=(KVHeaderMgr&&) noexcept;

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    bool headerShown = false;
    bool footerShown = false;
    bool headerOnFirstPage = false;
    bool footerOnFirstPage = false;
    // Added to a page index before it is labelled.
    std::int32_t pageNumberOffset = 0;

    // Made on first use.
    KVFolioText& GetText(Part part);
    KVFolioText& GetHeaderText() { return GetText(Part::kHeader); }
    KVFolioText& GetFooterText() { return GetText(Part::kFooter); }
    bool HasText(Part part) const { return mTexts[Index(part)] != nullptr; }

    // Points: the height the engine lays each text out in at the view rectangle's width (the
    // header as width, the footer as height); 0 for a text never made.
    KVGenericDimension<int> GetLaidOutHeights(const KVGenericRect<int>& viewRect) const;

    // Thousandths, for both texts.
    void SetZoom(int thousandths);
    void SetBackgroundColor(const KVColor& color);
    void SetForegroundColor(const KVColor& color);

private:
    template <class Stream, class Data>
    static void TransferFields(Stream& stream, Data& data);
    static std::size_t Index(Part part) { return static_cast<std::size_t>(part); }
    void ApplyLook(KVFolioText& text) const;
    static int LaidOutHeight(KVFolioText* text, int width);

    std::array<std::unique_ptr<KVFolioText>, 2> mTexts;
    std::optional<int> mZoom;
    std::optional<KVColor> mBackground;
    std::optional<KVColor> mForeground;
};
