#pragma once
// KVHeaderMgr: the header and footer of a paged text.

#include <array>
#include <cstdint>
#include <memory>

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/Streams/KVStreamObject.h"

class KVFolioText;

// The header text, the footer text and the switches that say where they appear, with the
// starting page (kept from 0) that page labels count from. A new manager's header is a "Page #"
// field followed by "." set right in the application's default font; its footer is one space.
// Record: the header text and the footer text (nested records of their own form), the four
// switches (header visible, footer visible, header on the first page, footer on the first page)
// and the starting page. The heights measured for a rectangle are cached with the rectangle and
// measured again when the rectangle, the texts' content or the record change; a measured height
// is also kept with the record of the text it was measured on (the last few, for the process).
// The default texts are made when first asked for: a manager whose texts are read never makes
// them, and the height of a default text for a rectangle is measured once for the process.
class KVHeaderMgr : public KVStreamObject {
public:
    enum class Part { kHeader = 0, kFooter = 1 };

    // The default texts' paragraph: no first indent, a left indent of 1.25 inches and a right
    // indent of 7.25 inches (from the page's left edge), set right.
    static constexpr double kLeftIndentInches = 1.25;
    static constexpr double kRightIndentInches = 7.25;
    static constexpr int kDefaultFontSize = 12;
    // What a field stands in for while a header is measured: fields take two units each, so the
    // text's offsets stay.
    static constexpr const char* kFieldStandIn = "XX";

    KVHeaderMgr();
    ~KVHeaderMgr() override;
    KVHeaderMgr(KVHeaderMgr&&) noexcept;
    KVHeaderMgr& operator=(KVHeaderMgr&&) noexcept;

    // Replaces the texts and switches wholesale; a record that ends early leaves the fields it
    // does not hold as they were, a damaged one throws KVException "Corrupted file".
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // Put the default content of the header (footer) into its text now.
    virtual void ResetHeader();
    virtual void ResetFooter();

    bool headerVisible = true;
    bool footerVisible = false;
    bool headerFirstPage = false;
    bool footerFirstPage = true;
    // Added to a page index before it is labelled.
    std::int32_t startingPage = 0;

    KVFolioText& GetText(Part part) const;
    KVFolioText& GetHeaderText() const { return GetText(Part::kHeader); }
    KVFolioText& GetFooterText() const { return GetText(Part::kFooter); }

    // Empties the text for a reader that fills it anew: a default content still to come is
    // dropped, and heights are measured again. Answers the emptied text.
    KVFolioText& EmptyText(Part part);
    // Gives the text the content of `content` (fields included); heights are measured again.
    void ReplaceText(Part part, const KVFolioText& content);

    // A new text of the caller's, a copy of the member text (fields included) with the view
    // rectangle; editing or expanding it leaves the member text as it is.
    std::unique_ptr<KVFolioText> CreateText(Part part, const KVGenericRect<int>& rect) const;
    std::unique_ptr<KVFolioText> CreateHeaderText(const KVGenericRect<int>& rect) const;
    std::unique_ptr<KVFolioText> CreateFooterText(const KVGenericRect<int>& rect) const;

    // Points: the height of the text laid out in the rectangle, every field counted as "XX".
    int GetHeight(Part part, const KVGenericRect<int>& rect) const;
    int GetHeaderHeight(const KVGenericRect<int>& rect) const { return GetHeight(Part::kHeader, rect); }
    int GetFooterHeight(const KVGenericRect<int>& rect) const { return GetHeight(Part::kFooter, rect); }
    // For editors that change the texts' formats: the next height query measures again, and the
    // texts a paged text keeps for drawing its pages are copied again.
    void InvalidateHeights();
    // Changes whenever Read, a reset or InvalidateHeights replaces what the texts hold, to a value
    // no manager has had; with a text's edit count it says whether a copy of it is still current.
    std::uint64_t GetStamp() const { return mStamp; }

    // The same call on both texts.
    void SetZoomLevel(int thousandths);
    void SetBackgroundColor(const KVColor& color);
    void SetForegroundColor(const KVColor& color);

    // Rewrites every embedded object of both texts as a header field at the current record
    // format (documents of older formats carry older records).
    void RefreshFieldRecords();

private:
    // What a height was measured for: the rectangle and the text's edit count then.
    struct HeightCache {
        KVGenericRect<int> key{0, 0, 0, 0};
        std::int64_t changeCount = -1;
        int height = -1;
    };

    class TextReader;

    template <class Stream, class Header, class Footer>
    void TransferFields(Stream& stream, Header& header, Footer& footer);
    static std::size_t Index(Part part) { return static_cast<std::size_t>(part); }
    // Gives the text the default font, paragraph and view rectangle, with the caret at 0
    // afterwards; fill puts the content in at the selection first.
    template <class Fill>
    static void ResetText(KVFolioText& text, const KVGenericRect<int>& paper, Fill fill);
    static int MeasureHeight(const KVFolioText& text, const KVGenericRect<int>& rect);
    static void FillDefault(Part part, KVFolioText& text, const KVGenericRect<int>& paper);
    static int DefaultHeight(Part part, const KVGenericRect<int>& paper, const KVGenericRect<int>& rect);
    // The text, with its default content put in first if it still waits for it.
    KVFolioText& TextWithContent(Part part) const;
    // The text about to be read from a record: it keeps what the default content would have given
    // it that a read does not replace.
    KVFolioText& TextToRead(Part part);

    std::array<std::unique_ptr<KVFolioText>, 2> mTexts;
    // The paper when the manager was made: the default texts' view rectangle.
    KVGenericRect<int> mPaperRect;
    // The texts that still wait for their default content.
    mutable std::array<bool, 2> mDefaultPending{true, true};
    mutable std::array<HeightCache, 2> mHeights;
    std::uint64_t mStamp = 0;
};
