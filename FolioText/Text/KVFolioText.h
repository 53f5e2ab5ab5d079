#pragma once
// KVFolioText: the general text object over one engine document.

#include <cstdint>
#include <memory>
#include <vector>

#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Notify/KVSubject.h"
#include "FolioText/Display/KVFolioTextScroller.h"
#include "FolioText/Text/KVFolioData.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"

class KVAbstractParagraphDataMgr;
class KVDrawPrepMgr;
class KVGraphics;
class KVPaintSurfaceImp;
class KVPositionSpec;
class KVRangeSpec;
class KVRegion;
class KVString;
class KVTextListener;
class KVUndoMgr;

// The text object every editor, pane and document text is or derives from: a wrapper over one
// engine document that sets the document up for the text objects (attributes, host word, view
// rectangle, tab origin, default font), carries its settings (KVFolioData) in its stream form
// after the engine document, and announces its destruction through its subject part. Texts are
// held by shared pointer. A text over a borrowed document never touches the document's settings.
class KVFolioText : public KVFolioWrapper,
                    public KVSubject,
                    public std::enable_shared_from_this<KVFolioText> {
public:
    // The zoom of a text never zoomed, in thousandths.
    static constexpr int kDefaultZoom = 1000;
    // Engine attributes of a text object's document: the exclusion area counts in the extent
    // (0x100), selected ranges keep their trailing spaces (0x1000).
    static constexpr std::int64_t kTextAttributes = 0x100 | 0x1000;
    // The view rectangle of a new text: x, y, width, height in points.
    static constexpr KVGenericRect<int> kInitialViewRect{0, 0, 100, 100};
    static constexpr std::int64_t kTabOrigin = -2;

    // A new empty document; the undo manager (not owned, may be null) is the owning document's.
    explicit KVFolioText(KVUndoMgr* undoMgr = nullptr);
    // Adopts or borrows an existing document (not null).
    KVFolioText(TextEngine::MemoryRef document, Ownership ownership, KVUndoMgr* undoMgr);
    // A new document sharing the template's formats and port.
    KVFolioText(TextEngine::MemoryRef templateDocument, KVUndoMgr* undoMgr);
    // A new document with the other text's content and settings; no undo manager.
    KVFolioText(const KVFolioText& other);
    KVFolioText& operator=(const KVFolioText&) = delete;
    ~KVFolioText() override;

    // The keeper of the text's paragraph data; texts without any answer the shared null manager.
    virtual KVAbstractParagraphDataMgr* GetParagraphDataMgr();
    // The undo manager the text records its edits in; null when none.
    KVUndoMgr* GetUndoMgr() const { return mUndoMgr; }
    bool IsReadOnly() const { return mReadOnly; }
    // False while the text is being built, read or written: no text events are sent then.
    bool AreEventsEnabled() const { return mEventsEnabled; }
    // The engine scaling as thousandths (1000 when the document was never scaled).
    int GetZoomLevel() const;

    void SetViewFollowsSurface(bool follows) { mSettings.viewFollowsSurface = follows; }
    bool GetViewFollowsSurface() const { return mSettings.viewFollowsSurface; }
    void SetCenterHorizontally(bool center) { mSettings.centerHorizontally = center; }
    bool GetCenterHorizontally() const { return mSettings.centerHorizontally; }
    // The settings that travel with the text.
    KVFolioData& GetFolioData() { return mSettings; }
    const KVFolioData& GetFolioData() const { return mSettings; }

    // Throw as the wrapper does; events are on again afterwards.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // ---- View, selection, zoom, pages, drawing and events ----
    enum class CaretDisplay : bool { kHidden = false, kShown = true };
    enum class CaretMove {
        kCharacter = 0,
        kLine = 1,
        kWord = 2,
        kLineEdge = 3,
        kNextWord = 4,
        kPreviousWord = 5,
        kTextEdge = 6
    };
    enum class Direction { kBackward, kForward };
    enum class Extension { kMove, kExtend };
    enum class Redraw : bool { kNo = false, kYes = true };
    enum class RectOrigin : bool { kView = false, kDocument = true };
    enum class RectUnits : bool { kDocument = false, kView = true };
    // Page queries on the layout as it stands or after laying the text out first.
    enum class PageLayout { kAsLaidOut = 0, kLayOut = 1 };
    enum class SurfaceUpdate { kIfChanged, kForce };
    // How a text event is posted: held until a flushing post or a change of surface, or sent now
    // with everything held.
    enum class EventPosting { kHold = 0, kFlush = 1 };
    // A selection this long or shorter that keeps one end grows or shrinks in place.
    static constexpr int kMaxInPlaceExtension = 9999;

    // The pane that brackets the text's drawing and the receiver of its text events (neither
    // owned; null when there is none).
    void SetPane(KVDrawPrepMgr* pane) { mPane = pane; }
    KVDrawPrepMgr* GetPane() const { return mPane; }
    void SetTextListener(KVTextListener* listener) { mTextListener = listener; }
    KVTextListener* GetTextListener() const { return mTextListener; }

    // Selects the range, growing the highlight in place where one end stays, and posts
    // "Selection Changed" unless a non-empty selection is set to itself.
    void ChangeSelection(const KVRangeSpec& spec, CaretDisplay caret);
    // Sets the selection to the range alone; a caret is drawn shown when asked.
    void SetSelection(const KVRangeSpec& spec, CaretDisplay caret);
    void ShowCaret();
    // Moves the end away from the anchor by amount.
    void ExtendSelection(int amount, Redraw redraw);
    // A character move answers false at the text's ends (changing nothing) and true when it moved;
    // the other kinds answer true when the selection stayed where it was.
    bool MoveCaret(CaretMove kind, Direction direction, Extension extension);
    // A caret within the text is set again (posting "Selection Changed"); a range is left alone.
    void ReassertCaret();
    // The ranges become the engine's discontiguous selection, without drawing.
    void SetSelections(const std::vector<KVGenericRange<int>>& ranges);
    // A click with no modifier keys at the view point.
    void SelectAtPoint(const KVGenericPoint<int>& point);
    // What lies under a view point.
    enum class HitArea { kEmbeddedObject = 0, kSelection = 1, kText = 2, kOutside = 3 };
    HitArea HitTest(const KVGenericPoint<int>& point);
    // The selection start when the selection shows, else the offset at the middle of the left edge
    // of the surface.
    int GetSelectionOrVisibleMiddle();
    // The selection's highlight in view units, whole or clipped to the visible range.
    std::unique_ptr<KVRegion> GetSelectionRegion();
    std::unique_ptr<KVRegion> GetVisibleSelectionRegion();

    // The page area's bounds; setting moves it when only the origin changes.
    KVGenericRect<int> GetViewRect() const;
    void SetViewRect(const KVGenericRect<int>& rect);
    void SetVisibleRect(const KVGenericRect<int>& rect);
    // The offset under a point in view coordinates.
    int GetOffsetAtPoint(const KVGenericPoint<int>& point);
    // The range's bounds without its last character; the origin moved to the document's and the
    // rectangle brought to view units when asked.
    KVGenericRect<int> GetRangeBounds(const KVRangeSpec& spec, RectOrigin origin, RectUnits units);
    KVGenericRect<int> GetCharacterRect(RectOrigin origin, RectUnits units, const KVRangeSpec& spec);
    KVGenericRect<int> GetCharacterRect(const KVRangeSpec& spec);
    // The line from the segment holding the range's start to the line's end (at least 1 wide).
    KVGenericRect<int> GetLineRect(RectOrigin origin, RectUnits units, const KVRangeSpec& spec);
    // A view rectangle in document units.
    KVGenericRect<int> ScaleRectToDocument(const KVGenericRect<int>& rect) const;
    void InvalidateRange(const KVRangeSpec& spec);
    // Lays out again from the nearest block at or before the position that needs it.
    void LayoutUpTo(const KVPositionSpec& position);
    int ResolveOffset(const KVPositionSpec& position);

    // Labels are page numbers counted from 1; an index from a label without a leading number is -2.
    KVString GetPageLabel(int page) const;
    int PageIndexFromLabel(const KVString& label) const;
    // The number of paragraphs; the document's attributes are left as they were.
    int CountLines();
    // The page number the last text block ends on, plus 1.
    int GetPageCount(PageLayout layout);
    // The page of the laid-out line that holds the range's start; the label is that page + 1.
    int GetPageIndexAt(const KVRangeSpec& spec, PageLayout layout);
    KVString GetPageLabelAt(const KVRangeSpec& spec, PageLayout layout);
    // Whether the laid-out text reaches the page.
    bool HasPage(int page);
    // The pages under the top and the bottom of the surface.
    int GetFirstVisiblePage();
    int GetLastVisiblePage();
    // The height after laying the last block out.
    int GetDocumentHeight();
    // The vertical gap between repeated pages.
    int GetDocumentOption() const;
    void SetDocumentOption(int gap);

    // In thousandths (1 to 65535; others raise KVException and change nothing); posts
    // "Appearance Changed" and text event 4.
    void SetZoomLevel(int zoom);
    virtual int GetDisplayZoom() const { return GetZoomLevel(); }
    virtual void SetDisplayZoom(int zoom) { SetZoomLevel(zoom); }

    // The change flags gather per paint surface and leave in one event at a flushing post or
    // when the surface changes; nothing is sent while events are off or without a listener.
    void PostTextEvent(int flags, EventPosting posting);
    void SendTextEvent(int flags);

    // Nesting: while suspended every engine edit of the text passes its redraw flag off.
    void SuspendDrawing() { ++mDrawSuspension; }
    void ResumeDrawing(Redraw redraw);
    bool IsDrawingSuspended() const { return mDrawSuspension > 0; }
    // 0 while drawing is suspended, else mode.
    std::int64_t GetDrawMode(std::int64_t mode) const { return IsDrawingSuspended() ? 0 : mode; }
    // Draws on the pane with a graphics object of the text.
    void Draw();
    // Only while the document's external-drawing flag is set; the engine port is put back after.
    void DrawWithGraphics(KVGraphics& graphics);
    // Called after the text was drawn into a graphics object.
    virtual void OnEditingFinished() {}
    // As DrawWithGraphics, limited to the view rectangle.
    void DrawRect(KVGraphics& graphics, const KVGenericRect<int>& rect);
    // Whether the page being drawn is the document's last.
    enum class PageKind { kOther, kLast };
    // Asked by the display layer for each page it paints; false: the text drew nothing, so the
    // display layer paints the page itself.
    virtual bool DrawPageExtras(KVGraphics& graphics, int page, const KVGenericRect<int>& pageRect,
                                PageKind kind);
    // Texts with pages keep a watermark; this one has none.
    virtual KVString GetWatermarkText() const;
    virtual void SetWatermarkText(const KVString& text);
    // Called by typing after each insertion; texts with paragraph data bring it up to date.
    virtual void UpdateAtSelection() {}
    // delta units were inserted (deleted when negative) at position: the paragraph data follows.
    void OnTextChanged(int position, int delta);
    // Marks the whole surface for display (inside an armed bracket unless drawing is suspended).
    void Invalidate();
    // Whether the document is being drawn for print: screen-only decorations are left out.
    bool IsPlainDrawing() const;
    // Posts "Text About To Draw".
    void PostTextAboutToDraw();
    // Tells the pane of a coming change unless there is none or drawing is suspended.
    void NotifyPane(int start, int end);
    // The surface's bounds; empty before a surface was set.
    KVGenericRect<int> GetSurfaceBounds() const;
    // The surface's conversions; the point unchanged before a surface was set.
    KVGenericPoint<int> ViewToScreen(const KVGenericPoint<int>& point) const;
    KVGenericPoint<int> ScreenToView(const KVGenericPoint<int>& point) const;
    KVGenericPoint<int> ViewToWindow(const KVGenericPoint<int>& point) const;
    KVGenericPoint<int> WindowToView(const KVGenericPoint<int>& point) const;

    // The surface the text is shown on; an invalid one leaves the engine on its default port.
    void SetPaintSurface(const KVPaintSurface& surface, SurfaceUpdate update = SurfaceUpdate::kIfChanged);
    // Null before any surface was set.
    const KVPaintSurface* GetPaintSurface() const { return mPaintSurface.get(); }
    // The view-follows-surface and centre-horizontally settings applied to the current surface.
    void ApplySurfaceFlags();

    // Scrolling, carried out by the text's scroller (made on first use, deleted with the text);
    // positions are document units.
    KVFolioTextScroller& GetScroller();
    // Brings the selection into view and gives the surface the new position.
    void ScrollToSelection();
    void SetViewRectAndScroll(const KVGenericRect<int>& rect);
    // The paged text scrolls towards the point; here nothing happens.
    virtual void ScrollTowardPoint(const KVGenericPoint<int>& point);
    bool IsHorizontalAutoScroll();
    void SetHorizontalAutoScroll(bool on);
    bool IsVerticalAutoScroll();
    void SetVerticalAutoScroll(bool on);
    void ScrollToRange(const KVRangeSpec& spec);
    // Codes 1 to 6 (see KVFolioTextScroller); posts text event 8 and "Scroll Position Changed".
    void ScrollByUnits(int horizontalCode, int verticalCode);
    // Positive amounts move towards the start; posts "Scroll Position Changed".
    void ScrollBy(int horizontal, int vertical);
    KVGenericPoint<int> GetScrollPosition();
    void SetScrollPosition(const KVGenericPoint<int>& position);
    // Without drawing.
    void SetScrollPositionQuietly(const KVGenericPoint<int>& position);
    KVGenericPoint<int> GetMaxScroll();
    int GetScrollUnitH();
    int GetScrollUnitV();
    void KeepCaretVisible();

protected:
    void WillWrite(KVOStream& stream) override;
    void DidWrite() override;
    // Empties the text, so that the engine reads into an empty document.
    void WillRead(KVIStream& stream) override;
    void DidRead() override;
    // The settings record; subclasses append their data after calling these.
    void ReadData(KVIStream& stream) override;
    void WriteData(KVOStream& stream) override;

private:
    void SetUp();
    // Attributes and host word: the engine settings of a text object, applied to owned documents.
    void ApplyEngineSettings();
    void SetHostInfoWord();
    void SetInitialViewRect();
    void ApplyDefaultFont();
    // Also clears the accumulated change flags.
    void SetEventsEnabled(bool enabled);

    KVUndoMgr* mUndoMgr = nullptr;
    KVFolioData mSettings;
    int mChangeFlags = 0;
    bool mEventsEnabled = false;
    bool mReadOnly = false;

    // ---- View, selection, zoom, pages, drawing and events ----
    const void* NotificationSender() const;
    void PostSelectionChanged();
    bool ExtendInPlace(const KVGenericRange<int>& from, const KVGenericRange<int>& to, CaretDisplay caret);
    bool MoveByCharacter(Direction direction, Extension extension);
    bool MoveByEngineCommand(std::int64_t command, Extension extension);
    bool MoveByArrowKey(Direction direction, Extension extension);
    void UseDefaultPort();
    void UseSurfacePort(const KVPaintSurface& surface);
    void FlushEventsForOtherSurface();
    void GiveScrollPositionToSurface();
    bool SelectionHighlightHolds(const KVGenericPoint<int>& point);
    int PageAtSurfaceEdge(int viewY);
    std::unique_ptr<KVRegion> HighlightRegionOf(const KVGenericRange<int>& range);
    // Draws the text into the graphics object's context within the area (null: the visible area).
    void DrawInto(KVGraphics& graphics, TextEngine::MemoryRef area);
    void PostScrollPositionChanged();
    using PointConversion = KVGenericPoint<int> (KVPaintSurface::*)(const KVGenericPoint<int>&) const;
    KVGenericPoint<int> ConvertPoint(PointConversion conversion, const KVGenericPoint<int>& point) const;

    KVDrawPrepMgr* mPane = nullptr;
    KVTextListener* mTextListener = nullptr;
    std::unique_ptr<KVPaintSurface> mPaintSurface;
    std::unique_ptr<KVFolioTextScroller> mScroller;
    // The surface the held change flags were gathered for (identity only).
    const KVPaintSurfaceImp* mChangeSurface = nullptr;
    int mDrawSuspension = 0;
};
