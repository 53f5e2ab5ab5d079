#pragma once
// KVMultiPageText: a text laid out on paper, with margins, a header and a footer.

#include <functional>
#include <memory>
#include <string>

#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Paged/KVPaperType.h"
#include "FolioText/Paged/KVWatermark.h"
#include "FolioText/Text/KVFolioText.h"

// Extends the text object with a paper, page margins, header and footer settings, three view
// modes (page, normal, speed) and page labels. Speed view drops pagination and reads every
// margin as 0; page and normal view paginate over the paper's rectangle.
class KVMultiPageText : public KVFolioText {
public:
    using ViewMode = KVMultiPageData::ViewMode;
    // Page number (counted from 1, offset applied) to label, and back.
    using LabelFormatter = std::function<std::string(int)>;
    using LabelParser = std::function<int(const std::string&)>;

    // 0.2 inch in whole points, a document setting of the screenplay text's view switch.
    static constexpr int kTwoTenthsInch = 14;

    // A new empty document on the paper (null: the default printer's paper).
    explicit KVMultiPageText(KVUndoMgr* undoMgr = nullptr, const KVPaperType* paper = nullptr);

    // ---- Page settings ----
    KVMultiPageData& GetMultiPageData() { return mPageData; }
    const KVMultiPageData& GetMultiPageData() const { return mPageData; }
    // Each margin is 0 in speed view; the setters only store.
    int GetTopMargin() const;
    int GetBottomMargin() const;
    int GetHeaderMargin() const;
    int GetFooterMargin() const;
    void SetTopMargin(int points) { mPageData.topMargin = points; }
    void SetBottomMargin(int points) { mPageData.bottomMargin = points; }
    void SetHeaderMargin(int points) { mPageData.headerMargin = points; }
    void SetFooterMargin(int points) { mPageData.footerMargin = points; }

    // ---- Paper ----
    const std::string& GetPaperName() const { return mPaper.name; }
    // An unknown name or size gives the default paper; both re-apply the page rectangle.
    void SetPaperName(const std::string& name);
    void SetPaperSize(double widthInches, double heightInches);
    // Inches; in speed view the view rectangle's size.
    double GetPaperWidth() const;
    double GetPaperHeight() const;
    // In speed view the view rectangle, else the page origin with the paper's size in points.
    KVGenericRect<int> GetPageRect() const;

    // ---- View modes and pagination ----
    void SetPageView();
    void SetNormalView();
    void SetSpeedView();
    bool IsPageView() const { return mPageData.viewMode == ViewMode::kPage; }
    bool IsSpeedView() const { return mPageData.viewMode == ViewMode::kSpeed; }
    // Keeps the view rectangle's origin for the page rectangle.
    void SaveViewOrigin();
    void SetPaginated(bool on);
    // Called after the page rectangle was applied; nothing here.
    virtual void OnLayoutDone() {}

    // ---- Header, footer and insets ----
    // Never in speed view.
    bool IsHeaderShown() const;
    bool IsFooterShown() const;
    // Points; 0 for a header or footer not shown.
    KVGenericDimension<int> GetHeaderFooterHeights() const;
    // Where the engine lays text out on each page: below the top margin or the header, whichever
    // reaches lower, and above the bottom margin or the footer.
    int GetTopTextInset() const;
    int GetBottomTextInset() const;
    KVGenericRect<int> GetHeaderRect() const;
    KVGenericRect<int> GetFooterRect() const;

    // ---- Page labels ----
    void SetPageLabelProcs(LabelFormatter formatter, LabelParser parser);
    KVString GetPageLabel(int page) const override;
    int PageIndexFromLabel(const KVString& label) const override;
    KVString GetPageLabelAt(const KVRangeSpec& spec, PageLayout layout) override;

    // ---- Watermark ----
    KVWatermark& GetWatermark() { return *mWatermark; }
    // The watermark text object's whole text.
    KVString GetWatermarkText() const override;
    void SetWatermarkText(const KVString& text) override;

    // ---- Colours and switches ----
    // Around the pages, and the frame of a page: the themes' default colours here.
    virtual KVColor GetWindowBackgroundColor();
    virtual KVColor GetBorderColor();
    // The colour the page (index from 0) is filled with: the background colour here.
    virtual KVColor GetPageColor(int page);
    // Filled in place of a page colour equal to the background colour: the themes' default here.
    virtual KVColor GetFallbackPageColor();
    // Whether printed text keeps its colours; false here.
    virtual bool PrintsColoredText() const;

protected:
    void ReadData(KVIStream& stream) override;
    void WriteData(KVOStream& stream) override;

private:
    // Points the engine's page margins at this text's insets.
    void InstallPageHooks();
    void ApplyPageRect(const KVGenericRect<int>& rect);
    // The margin, or 0 in speed view.
    int MarginOrZero(std::int32_t margin) const;

    KVMultiPageData mPageData;
    KVGenericPoint<int> mPageOrigin;
    LabelFormatter mLabelFormatter;
    LabelParser mLabelParser;
    KVPaperType mPaper;
    std::unique_ptr<KVWatermark> mWatermark = std::make_unique<KVWatermark>();
};
