#pragma once
// KVMultiPageText: a text laid out on paper, with margins, a header and a footer.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FolioText/Paged/KVHeaderMgr.h"
#include "FolioText/Text/KVFolioText.h"

namespace TextEngine {
struct Color;
struct Point;
struct Rect;
}  // namespace TextEngine

class KVHeaderDisplayObject;
// How the text is shown (FolioText/Paged/KVViewMode.h).
enum class KVViewMode : std::int32_t;
class KVMultiPageData;
class KVWatermark;
struct KVPaperType;

// Extends the text object with a paper, page margins, header and footer settings, three view
// modes (page, normal, speed) and page labels. Speed view drops pagination and reads every
// margin as 0; page and normal view paginate over the paper's rectangle.
class KVMultiPageText : public KVFolioText {
public:
    using ViewMode = KVViewMode;
    // Page number (counted from 1, offset applied) to label, and back.
    using LabelFormatter = std::function<std::string(int)>;
    using LabelParser = std::function<int(const std::string&)>;

    // 0.2 inch in whole points, a document setting of the screenplay text's view switch.
    static constexpr int kTwoTenthsInch = 14;

    // A new empty document on the paper (null: the default printer's paper).
    explicit KVMultiPageText(KVUndoMgr* undoMgr = nullptr, const KVPaperType* paper = nullptr);
    ~KVMultiPageText() override;

    // ---- Page settings ----
    KVMultiPageData& GetMultiPageData() { return *mPageData; }
    const KVMultiPageData& GetMultiPageData() const { return *mPageData; }
    // Each margin is 0 in speed view; the setters only store.
    int GetTopMargin() const;
    int GetBottomMargin() const;
    int GetHeaderMargin() const;
    int GetFooterMargin() const;
    void SetTopMargin(int points);
    void SetBottomMargin(int points);
    void SetHeaderMargin(int points);
    void SetFooterMargin(int points);

    // ---- Paper ----
    const std::string& GetPaperName() const;
    // An unknown name or size gives the default paper (a known paper's size turned sideways
    // gives that paper laid landscape); both re-apply the page rectangle.
    void SetPaperName(const std::string& name);
    void SetPaperSize(double widthInches, double heightInches);
    // Inches; in speed view the view rectangle's size.
    double GetPaperWidth() const;
    double GetPaperHeight() const;
    // In speed view the view rectangle, else the page origin with the paper's size in points.
    KVGenericRect<int> GetPageRect() const;

    // ---- View modes and pagination ----
    // Virtual: a text that keeps settings of its own per view mode switches them too, also when
    // the switch is asked through this class (StShowPagesInSpeedView).
    virtual void SetPageView();
    virtual void SetNormalView();
    virtual void SetSpeedView();
    bool IsPageView() const;
    bool IsSpeedView() const;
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
    // The insets the engine lays text out within on each page; the text insets here, texts that
    // reserve more room on their pages (page marks) answer more.
    virtual int GetEffectiveTopMargin() { return GetTopTextInset(); }
    virtual int GetEffectiveBottomMargin() { return GetBottomTextInset(); }
    // Both at once, the top one as width and the bottom one as height (the engine asks for both
    // whenever a line goes to another page).
    virtual KVGenericDimension<int> GetEffectiveMargins() {
        return {GetEffectiveTopMargin(), GetEffectiveBottomMargin()};
    }
    KVGenericRect<int> GetHeaderRect() const;
    KVGenericRect<int> GetFooterRect() const;
    // Lays the text out again when the insets its pages were laid out within no longer hold (a
    // header or footer text edited to another height); writing and reading the layout call it
    // first. Speed view shows no header or footer.
    void RefitToPageInsets();

    // ---- Page labels ----
    void SetPageLabelProcs(LabelFormatter formatter, LabelParser parser);
    // Counts the changes of the label procedures: a reader keeping labels made with them keeps
    // them while the count and the starting page stand.
    std::uint64_t GetPageLabelProcsSerial() const { return mLabelProcsSerial; }
    KVString GetPageLabel(int page) const override;
    int PageIndexFromLabel(const KVString& label) const override;
    KVString GetPageLabelAt(const KVRangeSpec& spec, PageLayout layout) override;

    // ---- Watermark ----
    KVWatermark& GetWatermark() { return *mWatermark; }
    // The watermark text object's whole text.
    KVString GetWatermarkText() const override;
    void SetWatermarkText(const KVString& text) override;

    // ---- Header fields ----
    // The embedded-reference type of header-field objects in header and footer texts.
    static constexpr std::int64_t kHeaderFieldRefType = 2;
    // A new display of a header field's kind for this text, owned by the caller; null leaves
    // the field as it is.
    virtual std::unique_ptr<KVHeaderDisplayObject> CreateHeaderDisplay(int kind);
    // Replaces every header field of the text (a header or footer text) with what its display
    // shows on the page, keeping the field's font, and gives the text this text's colours.
    void ExpandHeaderFields(KVFolioText& text, int page);
    // The text of the header (footer) as the page shows it (case styles applied, embedded marks
    // left out), put together from a template made once for the text and the fields' texts on
    // the page: a walk over every page edits and lays out no copy.
    KVString GetShownPartText(KVHeaderMgr::Part part, int page);

    // ---- Colours and drawing switches ----
    // The themes' default "BackgroundColor".
    virtual KVColor GetWindowBackgroundColor();
    // The themes' default "BorderStrokeColor".
    virtual KVColor GetBorderColor();
    // The background colour here.
    virtual KVColor GetPageColor(int page);
    // The themes' default "BackgroundColor".
    virtual KVColor GetFallbackPageColor();
    // The colour of the ring beside a page in page view: the page's colour, or the fallback page
    // colour when that is the background colour.
    KVColor GetPageRingColor(int page);
    // The colour of a page's paper on screen: the page's colour when the text shows revision page
    // colours and a revision colours the page, else the engine document's own page colour.
    KVColor GetPaperColor(int page);
    // Set by the screenplay text while it exports, prints or colours revised pages; never here.
    virtual bool IsDrawingForExport() const { return false; }
    virtual bool IsDrawingForPrint() const { return false; }
    virtual bool UsesRevisionPageColors() const { return false; }
    virtual bool PrintsColoredText() const { return false; }

    // ---- Page drawing ----
    // Draws one page: unless the document is being printed, the page's surround and frame and
    // the bands of its margins, then its header and footer. False (nothing drawn) while the text
    // is not paginated. pageRect in view units at zoom 1000.
    bool DrawPageExtras(KVGraphics& graphics, int page, const KVGenericRect<int>& pageRect,
                        PageKind kind) override;
    // Draws the header and the footer of a page where they meet the graphics' clip (the engine's
    // page overlay).
    virtual void DrawHeaderAndFooter(KVGraphics& graphics, int page, const KVGenericRect<int>& pageRect);
    // Draw the header (footer) text with its fields for the page into the rectangle: only while
    // the engine draws into an external port, never in speed view, when shown, on page 0 only
    // when shown on the first page, and only when the page exists.
    virtual void DrawHeader(KVGraphics& graphics, int page, const KVGenericRect<int>& rect);
    // The watermark across a page shown on screen (page rectangle in document points); nothing in
    // speed view, for print or export (the page drawer draws it there) or without a watermark.
    void DrawShownWatermark(KVGraphics& graphics, const KVGenericRect<int>& pageRect);
    void DrawFooter(KVGraphics& graphics, int page, const KVGenericRect<int>& rect);
    // Fills the graphics' bounds with the page's colour.
    void FillWithPageColor(KVGraphics& graphics, int page);
    // Nothing while printing, exporting or without a surface; else the part of the surface within
    // the rectangle (view units): in the background colour when paginated, then the pages and the
    // text that meet it. DrawWithGraphics draws the whole surface so.
    void DrawWithGraphics(KVGraphics& graphics) override;
    void DrawRect(KVGraphics& graphics, const KVGenericRect<int>& rect) override;
    // The page procedures draw the page's decorations, header and footer into the graphics.
    int PrintPage(KVGraphics& graphics, const KVGenericRect<int>& page, int offset) override;
    // Scrolls half a view toward the point (document units).
    void ScrollTowardPoint(const KVGenericPoint<int>& point) override;
    // While the idle layout runs, the pages past the text's last one are drawn as pages; once it
    // ends they are desk: at both turns the band below the text's end is told changed.
    void OnIdleLayoutStarted() override;
    void OnIdleLayoutDone() override;
    // The header and footer texts take the colours too.
    void SetBackgroundColor(const KVColor& color) override;
    void SetForegroundColor(const KVColor& color) override;
    // The graphics the text is being drawn into, for the page procedures; null between drawings.
    KVGraphics* GetDrawingGraphics() const { return mDrawingGraphics; }

protected:
    // For a derived text: its hook slots join the paged text's, and its constructor writes them
    // (WriteHooks) once it is set up.
    KVMultiPageText(KVUndoMgr* undoMgr, const KVPaperType* paper, const KVHookPatch& derivedHooks);

    // The page rectangle applied again after what the page insets depend on changed.
    void ReapplyPageRect() { ApplyPageRect(GetPageRect()); }
    // Pages of the rectangle's size from its origin (in speed view the view rectangle); the text
    // stays paginated or not as it is.
    void SetPageSize(const KVGenericRect<int>& rect);
    // Runs the function with the view mode set to the given one (nothing applied), then puts the
    // mode back: for reading what a page would measure in another view.
    template <class Function>
    auto WithViewMode(ViewMode mode, Function function) {
        const ViewMode saved = GetViewMode();
        SetViewModeOnly(mode);
        struct Restore {
            KVMultiPageText& text;
            ViewMode mode;
            ~Restore() { text.SetViewModeOnly(mode); }
        } restore{*this, saved};
        return function();
    }
    void ReadData(KVIStream& stream) override;
    void WriteData(KVOStream& stream) override;
    void WillWrite(KVOStream& stream) override;
    void WillReadLayout() override { RefitToPageInsets(); }
    // The page's width: the lines are laid out on the pages.
    int GetLineWidth() const override;
    // The kind of display a header-field object asks for: the field kind its record keeps; 0
    // for a damaged record.
    virtual int GetHeaderFieldKind(TextEngine::MemoryRef object);

private:
    // The paged text's slots: the engine's page drawing, page overlay, progress and page margins
    // go to this text.
    static KVHookPatch PageHooks();
    void ApplyPageRect(const KVGenericRect<int>& rect);
    // The margin, or 0 in speed view.
    int MarginOrZero(std::int32_t margin) const;
    // The page data's view mode; setting it applies nothing.
    ViewMode GetViewMode() const;
    void SetViewModeOnly(ViewMode mode);

    // The page settings and the paper, kept behind the face so that including it does not
    // compile them.
    std::unique_ptr<KVMultiPageData> mPageData;
    KVGenericPoint<int> mPageOrigin;
    LabelFormatter mLabelFormatter;
    LabelParser mLabelParser;
    std::uint64_t mLabelProcsSerial = 0;
    std::unique_ptr<KVPaperType> mPaper;
    std::unique_ptr<KVWatermark> mWatermark;
    // While the surface is drawn with a watermark: the rectangles of the pages drawn.
    std::optional<std::vector<KVGenericRect<int>>> mWatermarkedPages;
    // The insets the engine was last given for laying out pages (top as width); none once the
    // page rectangle was applied again, which lays every page out anew.
    std::optional<KVGenericDimension<int>> mLaidOutInsets;

    // ---- Header fields ----
    // A header field as a copy of the header or footer shows it, and the kept copy of a header
    // or footer (FolioText/Paged/detail/KVMultiPageTextShownParts.h).
    struct ShownField;
    struct ShownPart;
    struct ShownTextTemplate;
    // Replaces every header field of the text by its display's text on the page; answers the
    // fields as shown.
    std::vector<ShownField> ReplaceHeaderFields(KVFolioText& text, int page);
    // Replaces the field object at offset; answers the field as shown.
    ShownField ExpandHeaderField(KVFolioText& text, TextEngine::MemoryRef object, int offset, int page);
    // Shows the fields of a copy shown for another page as this page shows them, replacing only
    // the texts that differ. False when a field's text turns empty or stops being empty (or a
    // display starts or stops answering): the copy is made again, as an empty text leaves no
    // character that keeps the field's place and format.
    bool ReshowHeaderFields(KVFolioText& text, std::vector<ShownField>& fields, int page);
    // The display's text for a field kind on the page; none when no display answers for it.
    std::optional<KVString> FieldTextOnPage(int kind, int page);
    // The text put over range with the field's format; answers where it ends.
    static int PutFieldText(KVFolioText& text, const KVGenericRange<int>& range, const KVFontDesc& font,
                            const KVString& shown);
    // The page's colours for a header or footer text.
    void GiveHeaderColors(KVFolioText& text, int page);
    // The kept copy of the header (footer) at the zoom, shown for the page; copied again when the
    // manager's text changed since.
    KVFolioText& ShownPartText(KVHeaderMgr::Part part, int zoom, int page);
    // The template the part's shown text is put together from; made again when the manager's
    // text changed since.
    const ShownTextTemplate& ShownTemplate(KVHeaderMgr::Part part);
    // The header's and the footer's, made with the text.
    std::unique_ptr<std::array<ShownPart, 2>> mShownParts;

    // ---- Page drawing ----
    // The background and the text over the area of the surface (view units), drawn into the
    // graphics.
    void DrawSurface(KVGraphics& graphics, const KVGenericRect<int>& area);
    void DrawPageBackground(KVGraphics& graphics, int page, const KVGenericRect<int>& pageRect,
                            PageKind kind);
    void DrawPageViewSurround(KVGraphics& graphics, int page, const KVGenericRect<int>& pageRect,
                              PageKind kind);
    void DrawPageBottom(KVGraphics& graphics, const KVGenericRect<int>& pageRect);
    void PaintMarginBands(KVGraphics& graphics, const KVGenericRect<int>& pageRect, const KVColor& color);
    bool ShouldDrawPart(KVHeaderMgr::Part part, int page);
    void DrawPart(KVHeaderMgr::Part part, KVGraphics& graphics, int page, const KVGenericRect<int>& rect);
    // Makes the column (engine units, at the copy's zoom) the shown copy's page area, unless it
    // is already.
    static void UseColumn(ShownPart& shown, const TextEngine::Rect& column);

    // The engine procedures the page hooks stand in front of.
    static void DrawPageHook(TextEngine::Document* doc, const TextEngine::Rect* rects, std::int64_t count,
                             std::int64_t page, const TextEngine::Point* origin, std::int64_t mode,
                             std::int64_t callNumber);
    static void PageDecorationHook(TextEngine::Document* doc, const TextEngine::Rect* rects,
                                   std::int64_t count, std::int64_t page, const TextEngine::Point* origin,
                                   std::int64_t mode, std::int64_t callNumber);
    static void ProgressHook(TextEngine::Document* doc, std::int64_t verb, std::int64_t current,
                             std::int64_t total);
    static bool PageMarginsHook(TextEngine::Document* doc, std::int64_t page, TextEngine::Rect* insets,
                                std::int64_t flag);
    // The engine's erase of a page's areas (line bands, margins, the page around the text) in
    // that page's paper colour while a view's surface is drawn with revision page colours.
    static void ErasePageHook(TextEngine::Document* doc, std::int64_t page, const TextEngine::Rect* rect,
                              void* target, const TextEngine::Point* offset, std::int64_t verb, void* data);
    // Set while DrawWithGraphics draws (borrowed).
    KVGraphics* mDrawingGraphics = nullptr;
    // What the page procedures met while a view's surface is drawn in page view: the engine repeats
    // its page area without end, so past the text's last page it asks for pages the text does not
    // have, and its pass over the lines paints them in the page colour; they are desk.
    struct ShownPages {
        // Declared, so that the type is constructible within this class, where the initialisers
        // below are not yet read (clang).
        ShownPages() {}  // NOLINT(modernize-use-equals-default)
        // The bottom of the last page's frame, at the drawing's scale, when that page was met.
        std::optional<int> lastFrameBottom;
        bool metPages = false;
        bool metPagesPastLast = false;
    };
    std::optional<ShownPages> mShownPages;
    // While a view's surface is drawn with revision page colours: the engine document's own page
    // colour, which the erase of each page replaces by the page's paper colour and which comes
    // back when the drawing ends, and the paper colours of the pages met; between drawings, the
    // colour each page was last drawn in (defined where drawn).
    struct PaperColors;
    std::shared_ptr<PaperColors> mPaperColors;
    TextEngine::Color EnginePaperColor(int page);
    void BeginPaperColors();
    void EndPaperColors();
    bool IsDrawingPaperColors() const;
    // A page past the text's last one in page view: its band is desk.
    void DrawPagePastLast(KVGraphics& graphics, const KVGenericRect<int>& pageRect);
    // What the pass over the lines painted past the last page, in the desk colour.
    void CoverPagesPastLast(KVGraphics& graphics, const KVGenericRect<int>& area);
    // Tells the views that the band below the text's last line changed, in page view.
    void ReportPastTextEnd();
    // The pages whose headers and footers the page procedure drew for the page being printed:
    // nothing paints over a printed page, so the overlay that follows its text leaves them.
    std::vector<int> mPrintedHeaderPages;
};
