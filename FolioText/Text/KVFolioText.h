#pragma once
// KVFolioText: the general text object over one engine document.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Core/KVPlug.h"
#include "Common/Events/KVKeyListener.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVTextInterface.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/Undo/KVUndoable.h"
#include "FolioText/Display/KVForwardingScrollable.h"
#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"

namespace TextEngine {
struct Document;
struct HookTable;
struct OffsetRange;
}  // namespace TextEngine

class KVAbstractParagraphDataMgr;
class KVAttributedString;
class KVDrawPrepMgr;
class KVEmbeddedObjectRef;
class KVEmbeddedRef;
class KVEmbeddedRefMsgHandler;
class KVFolioData;
class KVFolioScrapBase;
class KVFolioScrapText;
class KVFolioTextClipboard;
class KVFolioTextKeys;
class KVFolioTextPress;
class KVFolioTextLayoutWatch;
class KVFolioTextScroller;
class KVFontDesc;
class KVFontSpec;
class KVGraphics;
class KVHookPatch;
class KVKey;
class KVKeyEvent;
class KVMemObject;
class KVMouseEvent;
class KVMouseListener;
class KVParagraphDesc;
class KVPositionSpec;
class KVRangeSpec;
class KVRegion;
class KVSpellCheckDocData;
class KVStyleRunInfo;
class KVStyleSheetParagraphs;
class KVTextLayoutListener;
class KVTextListener;
class KVUUID;
class KVUndoMgr;
// Whether a text event is held or delivered at once (FolioText/Display/KVTextEventPosting.h).
enum class KVTextEventPosting;
// Whether binding a surface again redraws when it is the same (FolioText/Display/KVSurfaceUpdate.h).
enum class KVSurfaceUpdate;

// The text object every editor, pane and document text is or derives from: a wrapper over one
// engine document that sets the document up for the text objects (attributes, host word, view
// rectangle, tab origin, default font), carries its settings (KVFolioData) in its stream form
// after the engine document, and announces its destruction through its subject part. Texts are
// held by shared pointer. A text over a borrowed document never touches the document's settings.
// Its faces: panes hold it through sockets of its plug (told to let go when it dies), scroll it
// as a KVScrollable, program against it as a KVTextInterface, group its edits as a KVUndoable,
// hand it keys as a KVKeyListener; its theme part carries the text's own colours. Each job with
// state of its own is a collaborator the text holds: KVFolioTextDrawing, -Surface, -Scroller,
// -Events, -Capitalizer, -Keys, -LayoutWatch, -Clipboard, -Press, and KVStyleSheetParagraphs.
class KVFolioText : public KVFolioWrapper,
                    public KVPlug<KVFolioText>,
                    public KVForwardingScrollable,
                    public KVTextInterface,
                    public KVUndoable,
                    public KVKeyListener,
                    public std::enable_shared_from_this<KVFolioText>,
                    public KVThemes::KVTheme {
public:
    // The notifications a text posts, with its subject part (GetSubjectSender) as sender.
    static constexpr const char* kTextChanged = KVNotificationNames::kTextChanged;
    static constexpr const char* kSelectionChanged = KVNotificationNames::kSelectionChanged;
    static constexpr const char* kFontChanged = KVNotificationNames::kFontChanged;
    static constexpr const char* kParagraphStyleChanged = KVNotificationNames::kParagraphStyleChanged;
    static constexpr const char* kScrollPositionChanged = KVNotificationNames::kScrollPositionChanged;
    static constexpr const char* kMaxScrollMayHaveChanged = KVNotificationNames::kMaxScrollMayHaveChanged;
    static constexpr const char* kAppearanceChanged = KVNotificationNames::kAppearanceChanged;
    static constexpr const char* kTextAboutToDraw = KVNotificationNames::kTextAboutToDraw;
    // Posted when the idle layout has laid out the last block a change left marked.
    static constexpr const char* kPagesLaidOut = "Pages Laid Out";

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
    // A derived text that keeps a manager of a derived type may answer it under the same name,
    // without its header having to make the type complete for a covariant override.
    KVAbstractParagraphDataMgr* GetParagraphDataMgr() { return ProvideParagraphDataMgr(); }
    // The undo manager the text records its edits in; null when none.
    KVUndoMgr* GetUndoMgr() const { return mUndoMgr; }
    // Records the text's later edits in the manager (null: none); what the previous manager
    // recorded for the text is forgotten there.
    void SetUndoMgr(KVUndoMgr* undoMgr);
    bool IsReadOnly() const { return mReadOnly; }
    // False while the text is being built, read or written: no text events are sent then.
    bool AreEventsEnabled() const;
    // Lets its document turn the events off (and on again) while it sets itself up; the change
    // flags held back are dropped either way. Reading and writing turn them on afterwards.
    void SetTextEventsEnabled(bool enabled) { SetEventsEnabled(enabled); }
    // The engine scaling as thousandths (1000 when the document was never scaled).
    virtual int GetZoomLevel() const;

    void SetViewFollowsSurface(bool follows);
    bool GetViewFollowsSurface() const;
    void SetCenterHorizontally(bool center);
    bool GetCenterHorizontally() const;
    // The settings that travel with the text.
    KVFolioData& GetFolioData();
    const KVFolioData& GetFolioData() const;

    // Throw as the wrapper does; events are on again afterwards.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // ---- Content, formats and style sheets ----
    // Whether text is read with the case its style shows (capitals, small letters) or as stored.
    enum class CaseMapping { kAsStored, kAsShown };
    // Whether the two-character marks "[]" of embedded objects are kept or removed.
    enum class EmbeddedMarks { kKeep, kStrip };
    // The character a text reports past its last one.
    static constexpr char16_t kEndCharacter = u' ';

    // Number of UTF-16 units.
    virtual int GetTextLength();
    // The unit at the offset as shown (case mapped); a space at (and past) the end of the text.
    char16_t GetCharacterAt(int offset) override;
    virtual KVString GetText(const KVRangeSpec& range, CaseMapping caseMapping, EmbeddedMarks marks);
    virtual std::u16string GetUnicodeText(const KVRangeSpec& range, CaseMapping caseMapping,
                                          EmbeddedMarks marks);

    // Whether an edit records its undo step.
    enum class UndoRecording { kNone, kRecord };
    // The character format of the range; each field is valid when it is the same throughout.
    KVFontDesc GetFontDesc(const KVRangeSpec& range) override;
    // The format typing at a caret takes (the insertion format), read again only when it changed;
    // a selection's as GetFontDesc reads it.
    KVFontDesc GetInsertionFontDesc();
    // Applies the valid fields of the description (a size by its absolute value); answers
    // whether anything changed and then announces "Font Changed".
    virtual bool ApplyFontDesc(const KVFontDesc& desc, const KVRangeSpec& range, UndoRecording undo);
    virtual void SetFontDesc(const KVFontDesc& desc, const KVRangeSpec& range, UndoRecording undo);

    // The text without embedded objects and its format runs, moved to close the objects' gaps.
    virtual void GetAttributedText(KVAttributedString& out);
    // The text of the range without embedded objects; its runs keep their offsets in the text.
    virtual void GetAttributedTextOfRange(KVAttributedString& out, const KVRangeSpec& range);
    // Replaces the range with the string's text in its formats.
    virtual void ReplaceWithAttributedString(const KVAttributedString& string, const KVRangeSpec& range);
    void SetAttributedText(const KVAttributedString& string);

    // The paragraph format of the range; each field is valid when it is the same throughout.
    // The right indent is measured from the left edge of the page rectangle.
    KVParagraphDesc GetParagraphDesc(const KVRangeSpec& range) override;
    // Applies the valid fields that differ from the range's format.
    void SetParagraphDesc(const KVParagraphDesc& desc, const KVRangeSpec& range) override;

    // The style sheet at the range start; consistent when every paragraph of the range has it.
    KVStyleSheetID GetStyleSheetID(const KVRangeSpec& range) override;
    // The style sheet character style the next typed characters take (0: none).
    std::int32_t GetTypingStyleID();
    // Makes the style sheet's character style the one typing takes at the caret; the text is
    // not changed, so no undo step is recorded.
    void SetTypingStyleSheet(const KVStyleSheetID& id);
    virtual void SetStyleSheetID(const KVStyleSheetID& id, const KVRangeSpec& range);
    // Unlinks the range's text and paragraphs from their style sheets; their formats stay.
    void ClearStyleSheets(const KVRangeSpec& range);
    // Whether DefineStyleSheet redefines an existing style sheet.
    enum class Redefinition { kKeep, kReplace };
    // Makes a style sheet of the formats: a new one (its ids written into the paragraph format)
    // when the format names none, else, on kReplace, the named one is redefined.
    virtual void DefineStyleSheet(const KVFontSpec& font, KVParagraphSpec& paragraph, Redefinition redefine);
    // Finding paragraphs by style sheet and their space before in lines (KVStyleSheetParagraphs).
    KVStyleSheetParagraphs& GetStyleSheetParagraphs();

    // Engine document attributes the text switches (KVFolioTextAttributes.h).
    bool GetShowInvisibles() override;
    void SetShowInvisibles(bool show) override;
    bool GetSmartQuotes() override;
    void SetSmartQuotes(bool smart) override;
    void SetHideCaret(bool hide);

    // The page colour, kept by the engine document.
    virtual KVColor GetBackgroundColor();
    virtual void SetBackgroundColor(const KVColor& color);
    virtual KVColor GetFileModeBackgroundColor();
    // The text colour and the colour of invisible characters, kept in the text's settings.
    virtual KVColor GetForegroundColor();
    virtual void SetForegroundColor(const KVColor& color);
    virtual KVColor GetFileModeForegroundColor();
    virtual void SetInvisiblesColor(const KVColor& color);
    KVColor GetInvisiblesColor() const;
    // The character-spacing mode (KVFolioData::kNormalSpacing and the others): every character
    // of the text is laid out, drawn and printed with its advance grown by the mode's
    // adjustment. Setting another mode lays the whole text out again.
    std::int32_t GetSpacingMode() const;
    void SetSpacingMode(std::int32_t mode);
    // Pushes the colours the text answers into its document and into the engine's page colour.
    void ApplyThemeColors();
    // Makes the named theme current and applies its colours; answers the theme current before.
    std::string SwitchTheme(const std::string& name);

    // ---- Editing, keys and the scrap ----
    // Replaces the range by the UTF-8 text as one undoable step; an empty text only deletes.
    // A selection after the range moves with the text, one before it stays.
    virtual void SetText(const KVString& text, const KVRangeSpec& range);
    // Inserts the UTF-8 text at the selection, replacing a highlighted selection, as one
    // undoable typing step.
    virtual void TypeText(const KVString& text);
    // Deletes the range, keeping a paragraph break it ends with when it starts inside that
    // paragraph; an empty range does nothing.
    void DeleteText(const KVRangeSpec& range) override;
    // The engine deletion of the range alone, with the caret left at its start.
    virtual void RemoveRange(const KVRangeSpec& range);
    // The range that DeleteText removes for the resolved range.
    KVGenericRange<int> GetRangeToDelete(KVGenericRange<int> range);

    // The preference that makes Home and End move the caret (true when absent); when false
    // they scroll to the top or the bottom and leave the selection alone.
    static constexpr const char* kNavigationKeysMimicWord =
        KMNavigationKeyHandlerFactory::kNavigationKeysMimicWord;
    // One typed key: the keys handled here, then the engine's typing as one undoable step.
    // The event comes back marked handled when the key was used.
    void CharTyped(KVKeyEvent& event) override;
    // The navigation and editing keys the text handles itself; a read-only text swallows all.
    virtual void HandleKeyDown(KVKeyEvent& event);
    // Whether the key is one of the text's own shortcuts (a macro's, an element's), which the
    // text takes before any menu's key; none in a plain text.
    virtual bool ClaimsShortcutKey(const KVKeyEvent& /*event*/) { return false; }
    void SetReadOnly(bool readOnly) { mReadOnly = readOnly; }
    // Whether typed keys go through sentence capitalisation; not in a plain text.
    virtual bool IsAutoCapitalize() const { return false; }
    // Before a typed key replaces a highlighted selection, and after it went in.
    virtual void OnCharacterTyped() {}
    virtual void OnTextTyped() {}
    // At the end of every CharTyped.
    virtual void OnKeyHandled(const KVKeyEvent&) {}
    // Right before a typed key's characters go into the text at the caret.
    virtual void OnCharacterAboutToInsert() {}
    // Right after a typed key's characters went into the text.
    virtual void OnCharacterInserted() {}
    // The custom style (the revision-set id of the program's style slot) that text typed at the
    // caret takes, whatever the text before the caret carries; none in a plain text, where typed
    // text continues the style at the caret.
    virtual std::optional<std::int16_t> GetNewTextCustomStyle() const { return std::nullopt; }
    // The position's distance from the start of its paragraph.
    int GetOffsetInParagraph(const KVPositionSpec& position);
    // The keys the text handles itself and its word and line deletions (KVFolioTextKeys).
    KVFolioTextKeys& GetKeys();

    // The undoable that opens undo groups of this text's edits (for commands that group them).
    KVUndoable* GetUndoable() { return &mUndoable; }
    // Clipboard types of the styled-text scrap and of plain UTF-8 text.
    static constexpr const char* kScrapType = KVClipboardType::kStyledTextTypeString;
    static constexpr const char* kPlainTextType = KVClipboardType::kPlainTextTypeString;
    // Inserts the UTF-8 text at the range start, recording no undo.
    void InsertTextAt(const KVString& text, const KVRangeSpec& range);
    // Replaces the range by the source's text with its styles; answers the pasted range.
    virtual KVGenericRange<int> PasteText(KVFolioText& source, const KVRangeSpec& range);
    // A new empty scrap of this text's kind for a stored scrap whose type code was probed (the
    // probe may be null), owned by the caller.
    virtual std::unique_ptr<KVFolioScrapText> CreateScrap(const KVFolioScrapBase* probe);
    // Fills the scrap with a copy of the range and the state of the range in this text.
    virtual void CopyToScrap(KVFolioScrapText& scrap, const KVRangeSpec& range);
    std::unique_ptr<KVFolioScrapText> CopyToNewScrap(const KVRangeSpec& range);
    // A new text holding the range with its styles, owned by the caller.
    std::unique_ptr<KVFolioText> CopyRangeToNewText(const KVRangeSpec& range);
    virtual KVGenericRange<int> PasteScrapText(KVFolioScrapText& scrap, const KVRangeSpec& range);
    // Replaces the range by the scrap, keeping a paragraph break the range ends with unless the
    // scrap brings its own; answers the pasted range.
    virtual KVGenericRange<int> PasteScrap(KVFolioScrapText& scrap, const KVRangeSpec& range);
    // The clipboard boards, written scraps read back and dropped data (KVFolioTextClipboard).
    KVFolioTextClipboard& GetClipboard();
    // Reads a written scrap from the block and pastes it; a damaged block throws and changes
    // nothing.
    virtual KVGenericRange<int> PasteScrapMemory(KVMemObject& block, const KVRangeSpec& range);
    // Smart spacing: adds a space to the scrap's text on each side where the copy wants one and
    // neither neighbour is punctuation or space. Answers the offset to paste at.
    virtual int PasteFromScrap(KVFolioScrapText& scrap, int offset);
    virtual void AfterPasteFromScrap(KVFolioScrapText&, int) {}
    // Replaces the range by plain UTF-8 text; answers {start, start + length - 1}.
    virtual KVGenericRange<int> PastePlainText(const KVString& text, const KVRangeSpec& range);
    // Dropped data by type; types that share a code stay apart.
    using DroppedData = std::map<KVClipboardType, KVMemObject, KVClipboardType::ByCodeAndString>;
    // Pastes dropped data at the offset: a scrap, else plain text; answers the inserted range,
    // {offset, offset} when the data holds neither.
    virtual KVGenericRange<int> DropText(const DroppedData& data, int offset);
    virtual std::vector<KVString> GetScrapTypes() const;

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
    // The same type by a name that the interface operation Redraw does not hide.
    using RedrawMode = Redraw;
    enum class RectOrigin : bool { kView = false, kDocument = true };
    enum class RectUnits : bool { kDocument = false, kView = true };
    // Page queries on the layout as it stands or after laying the text out first.
    enum class PageLayout { kAsLaidOut = 0, kLayOut = 1 };
    using SurfaceUpdate = KVSurfaceUpdate;
    // How a text event is posted: held until a flushing post or a change of surface, or sent now
    // with everything held.
    using EventPosting = KVTextEventPosting;
    // A selection this long or shorter that keeps one end grows or shrinks in place.
    static constexpr int kMaxInPlaceExtension = 9999;

    // The pane that brackets the text's drawing and the receiver of its text events (neither
    // owned; null when there is none).
    void SetPane(KVDrawPrepMgr* pane);
    KVDrawPrepMgr* GetPane() const;
    void SetTextListener(KVTextListener* listener);
    KVTextListener* GetTextListener() const;

    // Selects the range, growing the highlight in place where one end stays, and posts
    // "Selection Changed" unless a non-empty selection is set to itself.
    void ChangeSelection(const KVRangeSpec& spec, CaretDisplay caret);
    // Sets the selection to the range alone; a caret is drawn shown when asked.
    void SetSelection(const KVRangeSpec& spec, CaretDisplay caret);
    void ShowCaret();
    // Moves the end away from the anchor by amount.
    void ExtendSelection(int amount, RedrawMode redraw);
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
    // A rectangle in document units brought to view units (the view's points at its zoom).
    KVGenericRect<int> ScaleRectToView(const KVGenericRect<int>& rect) const;
    void InvalidateRange(const KVRangeSpec& spec);
    // Lays out again from the nearest block at or before the position that needs it.
    void LayoutUpTo(const KVPositionSpec& position);
    int ResolveOffset(const KVPositionSpec& position);

    // Labels are page numbers counted from 1; an index from a label without a leading number is -2.
    virtual KVString GetPageLabel(int page) const;
    virtual int PageIndexFromLabel(const KVString& label) const;
    // The page (counted from 0) that a label the user typed names: the label read as a number
    // (PageIndexFromLabel); a kind with labels of its own (locked pages) reads those. An answer
    // outside 0 .. page count - 1 names no page.
    virtual int FindPageByLabel(const KVString& label) const;
    // The number of paragraphs; the document's attributes are left as they were.
    int CountLines() override;
    // The page number the last text block ends on, plus 1.
    int GetPageCount(PageLayout layout);
    // The page of the laid-out line that holds the range's start; the label is that page + 1.
    int GetPageIndexAt(const KVRangeSpec& spec, PageLayout layout);
    virtual KVString GetPageLabelAt(const KVRangeSpec& spec, PageLayout layout);
    // Both pagination bits of the engine document are set: pages repeat down and break.
    bool IsPaginated() const;
    // Whether the laid-out text reaches the page.
    bool HasPage(int page, PageLayout layout = PageLayout::kLayOut);
    // The pages under the top and the bottom of the surface.
    int GetFirstVisiblePage();
    int GetLastVisiblePage();
    // A range holding all the text of the engine's visible area (GetVisibleRange), read from the
    // pages it meets without a hit test: from the start of the page before the one under its top
    // to the start of the page after the one after its bottom (past the text's end when there is
    // none). None when the pages cannot tell: pages that do not repeat down one by one, or a page
    // not laid out.
    std::optional<KVGenericRange<int>> GetVisiblePagesRange();
    // The height after laying the last block out.
    int GetDocumentHeight();
    // The vertical gap between repeated pages.
    int GetDocumentOption() const;
    void SetDocumentOption(int gap);

    // In thousandths (1 to 65535; others raise KVException and change nothing); posts
    // "Appearance Changed" and text event 4.
    void SetZoomLevel(int zoom) override;
    virtual int GetDisplayZoom() const { return GetZoomLevel(); }
    virtual void SetDisplayZoom(int zoom) { SetZoomLevel(zoom); }

    // The change flags gather per paint surface and leave in one event at a flushing post or
    // when the surface changes; nothing is sent while events are off or without a listener.
    // Texts that act on their own change events extend it.
    virtual void PostTextEvent(int flags, EventPosting posting);
    void SendTextEvent(int flags);

    // Nesting: while suspended every engine edit of the text passes its redraw flag off.
    void SuspendDrawing() override;
    void ResumeDrawing(RedrawMode redraw);
    bool IsDrawingSuspended() const;
    // 0 while drawing is suspended, else mode.
    std::int64_t GetDrawMode(std::int64_t mode) const;
    // Draws on the pane with a graphics object of the text.
    void Draw();
    // Only while the document's external-drawing flag is set; the engine port is put back after.
    virtual void DrawWithGraphics(KVGraphics& graphics);
    // Called after the text was drawn into a graphics object.
    virtual void OnEditingFinished() {}
    // As DrawWithGraphics, limited to the rectangle (view units, the graphics' coordinates): only
    // what meets it is drawn.
    virtual void DrawRect(KVGraphics& graphics, const KVGenericRect<int>& rect);
    // The selection as the text shows it, drawn over the text within the rectangle (view units):
    // the highlight of a selected range, or the caret while it shows. Only while a view draws the
    // document.
    void DrawShownSelection(KVGraphics& graphics, const KVGenericRect<int>& rect);
    // Draws one printed page into the graphics (a print or PDF page): the text from offset (the
    // first line of a page) placed in page (points, the graphics' coordinates), with the page
    // decorations, at the graphics' zoom. Answers the offset where the next page starts, or 0
    // when the text ended on this page.
    virtual int PrintPage(KVGraphics& graphics, const KVGenericRect<int>& page, int offset);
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
    // delta units were inserted at position, or -delta units deleted from position on: the
    // ignored spelling ranges follow first, then the paragraph data. The engine calls it after
    // every insertion and deletion of an owned document.
    virtual void OnTextChanged(int position, int delta);
    // The text's layout listeners and the layout it leaves to idle time (KVFolioTextLayoutWatch).
    KVFolioTextLayoutWatch& GetLayoutWatch();
    const KVFolioTextLayoutWatch& GetLayoutWatch() const;
    // A band of the pages changed (document units; bottom KVTextLayoutListener::kToEnd: all below;
    // the whole width unless left and right are given): the listeners are told, decorations first.
    virtual void OnLinesChanged(std::int64_t top, std::int64_t bottom, std::int64_t left = INT64_MIN,
                                std::int64_t right = INT64_MAX);
    // The layout laid the band's lines out anew or moved them (the engine's report, as against a
    // picture drawn again): the base tells the listeners through OnLinesChanged.
    virtual void OnLinesLaidOut(std::int64_t top, std::int64_t bottom, std::int64_t left, std::int64_t right);
    // After a change a view has shown: a text whose page decorations depend on more than the lines
    // laid out compares them on the pages shown and reports the pages whose decorations changed
    // through OnLinesChanged. Nothing here.
    virtual void FollowDecorations() {}
    // Whether a typed key's page breaks may wait for its repaint (see
    // engine/layout/TEWaitingPageBreaks.h): a text whose pages move marks of their own along with
    // the breaks answers false while it has them.
    virtual bool PageBreaksMayWaitForRepaint() const { return true; }
    // The page (index from 0) at the document y (document units).
    int GetPageAtDocumentY(std::int64_t y);
    // The idle layout started: blocks below the views wait for it.
    virtual void OnIdleLayoutStarted() {}
    // The idle layout laid out the last block it waited for: "Check to see if max scroll
    // changed" and "Pages Laid Out" are posted.
    virtual void OnIdleLayoutDone();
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

    // The surface the text is shown on, kept by the text's KVFolioTextSurface; an invalid one
    // leaves the engine on its default port.
    void SetPaintSurface(const KVPaintSurface& surface, SurfaceUpdate update);
    // The same with SurfaceUpdate::kIfChanged.
    void SetPaintSurface(const KVPaintSurface& surface);
    // Null before any surface was set.
    const KVPaintSurface* GetPaintSurface() const;
    // The view-follows-surface and centre-horizontally settings applied to the current surface.
    void ApplySurfaceFlags();

    // Scrolling, carried out by the text's scroller (made on first use, deleted with the text);
    // positions are document units.
    KVFolioTextScroller& GetScroller();
    // Brings the selection into view and gives the surface the new position.
    void ScrollToSelection() override;
    // Takes the rectangle as the view's visible rectangle, then brings the selection into view.
    void ScrollToSelection(const KVGenericRect<int>& viewRect) override;
    // The paged text scrolls towards the point; here nothing happens.
    virtual void ScrollTowardPoint(const KVGenericPoint<int>& point);
    // Verbs 1 to 6 (see KVScrollable); posts text event 8 and "Scroll Position Changed".
    void ScrollByVerbs(int horizontalVerb, int verticalVerb) override;
    // Positive amounts move towards the start; posts "Scroll Position Changed".
    void ScrollBy(int dx, int dy) override;
    // The other KVScrollable operations are the scroller's as they are (KVForwardingScrollable).

    // ---- Interface faces ----
    // KVTextInterface: each operation is the text's own of the same meaning; those of the same
    // name and arguments above (GetCharacterAt, DeleteText, the formats, invisibles, smart quotes,
    // CharTyped, CountLines, SetZoomLevel, SuspendDrawing) serve it as they are. Its two text flags
    // are the text's options: case mapped as shown (kAsShown), then embedded marks stripped.
    bool IsSecured() const override { return IsReadOnly(); }
    using KVFolioWrapper::GetTextSize;
    int GetTextSize() override;
    KVString GetText(const KVRangeSpec& range, bool asShown, bool stripMarks) override;
    std::u16string GetUnicodeText(const KVRangeSpec& range, bool asShown, bool stripMarks) override;
    void SetText(const KVRangeSpec& range, const KVString& text) override;
    // Another text object's content with its styles; any other text's plain characters.
    void PasteText(const KVRangeSpec& range, KVTextInterface& source) override;
    // A non-zero flag records the undo step.
    void ApplyFontDesc(const KVFontDesc& format, const KVRangeSpec& range, int undo) override;
    // Defines a new style sheet when the id is empty, else redefines the one it names.
    void DefineStyleSheet(const KVStyleSheetID& styleSheet, const KVFontDesc& format,
                          const KVParagraphSpec& paragraphFormat) override;
    // Gives every paragraph the range touches the style sheet (ApplyStyleSheetToParagraph, line
    // feeds kept), undone as one step.
    void ApplyStyleSheet(const KVStyleSheetID& styleSheet, const KVRangeSpec& range) override;
    // A graphics object of the graphics factory, as Draw makes one.
    std::unique_ptr<KVGraphics> CreateGraphics() override;
    Range GetRange(const KVRangeSpec& spec) override;
    int GetOffset(const KVPositionSpec& position) override;
    void SetSelection(const KVRangeSpec& range, bool showCaret) override;
    // Unit codes are those of CaretMove; other codes move nothing.
    void MoveSelection(int unit, bool forward, bool extend) override;
    // ExtendSelection, redrawing when the engine value is not 0.
    void MoveCaretBy(int count, int engineValue) override;
    Rect GetSurfaceBounds() override;
    void Redraw() override;
    // The layout listeners repaint where the range shows; without one, Redraw.
    void RedrawRange(const Range& range) override;
    Rect GetLineBounds(const KVPositionSpec& position, bool documentOrigin, bool viewUnits) override;
    Rect GetCharacterRect(const KVPositionSpec& position) override;
    Rect GetCharacterRect(const KVPositionSpec& position, bool documentOrigin, bool viewUnits) override;
    // Redraws when redraw is 1.
    void ResumeDrawing(int redraw) override;
    bool IsDrawingSuspended() override;
    // A copy of the surface's handle; a new offscreen surface before one was set.
    KVPaintSurface GetPaintSurface() override;
    void SetPaintSurface(const KVPaintSurface& surface, bool force) override;
    // The pane as a display pane: the same object when it is one, else null.
    KVDisplayPane* GetPane() override;
    // A display pane that does not bracket drawing is no pane of a text: the pane becomes null.
    void SetPane(KVDisplayPane* pane) override;
    // The engine's highlight states: both active, or both inactive; drawn unless drawing is
    // suspended.
    void SetActive(bool active) override;
    bool IsActive() override;
    void PasteScrapMemory(const KVRangeSpec& range, KVMemObject& scrap) override;
    void PasteString(const KVRangeSpec& range, const KVString& text) override;
    // While the text is active, one engine idle step: typed keys go in and the caret blinks.
    // Answers whether keys were inserted.
    bool BlinkCaret();
    void Idle() override { BlinkCaret(); }
    int GetZoomLevel() override;
    int GetEngineZoomLevel() override { return GetDisplayZoom(); }
    // A plain text does not scroll on the command.
    void ScrollTo(const KVString&, const KVRangeSpec&) override {}
    // Answers whether the text grew.
    bool DropText(const DropData& data, int offset) override;
    // Empties the text's ignored words (ClearIgnoredWords); answers 0.
    int ClearNameSet() override;
    std::vector<KVString> GetScrapTypes() override;

    // KVUndoable: edits are recorded on the text's undo manager in KVFolioUndo objects.
    KVUndoMgr* GetUndoMgr() override { return mUndoMgr; }
    // A new KVFolioUndo for this text and the action.
    std::unique_ptr<KVUndoObject> CreateUndoObject(int action) override;

    // The identity under which the text holds references into shared embedded data; a new
    // random one per text, copies included.
    const KVUUID& GetUUID() const;
    // The handler the engine's embedded-object calls are asked through (owned; never null for a
    // text as made). Exchanges it with the given one, which receives the previous handler.
    void ExchangeMsgHandler(std::unique_ptr<KVEmbeddedRefMsgHandler>& handler);
    KVEmbeddedRefMsgHandler* GetEmbeddedMsgHandler() const { return mMsgHandler.get(); }
    // The receiver of the text's mouse events (not owned; null when none). The interface face
    // sets the same listener.
    void SetMouseListener(KVMouseListener* listener) { mMouseListener = listener; }
    void SetMouseListener(KVFolioMouseListener* listener) override;
    KVMouseListener* GetMouseListener() const { return mMouseListener; }

    // What a press the embedded-object handlers follow hands the mouse listener (KVFolioTextPress).
    KVFolioTextPress& GetPress();

    // ---- Text-object operations ----
    // Text-event flags of edits: a change, a caret moved by an arrow key, a change that touched
    // the selection.
    static constexpr int kTextEventChanged = 1;
    static constexpr int kTextEventCaretMoved = 2;
    static constexpr int kTextEventChangedAtSelection = 65;

    // The caret at the range's start in view units: the engine's one-unit-wide caret with its
    // bottom kept and its height that of the font there (ascent plus descent, in points).
    KVGenericRect<int> GetCaretRect(const KVRangeSpec& spec);

    // The tab stops of the range's paragraphs, positions in points; a stop is common when every
    // paragraph of the range that has stops has it alike.
    std::vector<KVStyleRunInfo> GetTabs(const KVRangeSpec& range);
    // Sets the stop on the range's paragraphs, replacing one at its position; a stop of type 0
    // (or of a type the engine does not know) removes the stop at the position. Undoable.
    void SetTab(const KVStyleRunInfo& tab, const KVRangeSpec& range);
    // The default tab spacing of the range's paragraph format, in inches.
    double GetDefaultTabSpacing(const KVRangeSpec& range);

    // Whether line feeds around a paragraph that takes a style sheet become paragraph breaks.
    enum class LineBreaks { kNormalize, kKeep };
    // Gives the first paragraph of the range (with its break) the style sheet, after turning
    // the line feeds that bound it into paragraph breaks unless kKeep; an empty paragraph loses
    // its old style sheet first. Posts "Font Changed" without a sender.
    virtual void ApplyStyleSheetToParagraph(const KVStyleSheetID& styleSheet, const KVRangeSpec& range,
                                            LineBreaks lineBreaks);
    // Its end-paragraph form and the paragraph breaks it normalises: KVStyleSheetParagraphs.

    // Called with each embedded object of the kind in the range, in text order; the visitor must
    // not change the text.
    using EmbeddedObjectVisitor = std::function<void(const KVEmbeddedObjectRef&)>;
    virtual void FindEmbeddedRef(std::int64_t kind, const KVRangeSpec& range,
                                 const EmbeddedObjectVisitor& visit);
    // The object whose characters hold the offset; null at the end of the text and where none is.
    KVEmbeddedObjectRef GetEmbeddedRefAt(int offset);
    // The object drawn under a view point; null when none is.
    KVEmbeddedObjectRef GetEmbeddedRefAtPoint(const KVGenericPoint<int>& point);
    // Puts the reference into the text as one object of two units over the range (what the range
    // holds goes), sized by the reference and answered by KVEmbeddedRefCallback; the data of a
    // data-carrying reference is retained for this text. Answers the new engine record, which
    // the text owns.
    TextEngine::MemoryRef InsertEmbeddedRef(KVEmbeddedRef& reference, const KVRangeSpec& range);
    TextEngine::MemoryRef InsertEmbeddedRefAtSelection(KVEmbeddedRef& reference);
    // Texts that draw items beside their paragraphs answer true and the item under a view point;
    // this one draws none.
    virtual bool HitTestParagraphItems(const KVGenericPoint<int>& point, int& item);
    // A click at the point (document coordinates: the view's, unscaled) on a control the text
    // draws in its margin runs the control and answers true; this text draws none.
    virtual bool HandleMarginClick(const KVGenericPoint<int>& /*point*/, int /*clickCount*/) { return false; }

    // Told of a mouse click in the text; texts that act on clicks themselves (the screenplay's
    // smart typing) override it. Nothing here.
    virtual void OnMouseClick(const KVMouseEvent&) {}

    // Replaces the range by plain UTF-8 text in the font (null: each writing system other than
    // Latin in its own font, Latin in the format found there); answers the length of the string
    // put in as its runs give it (the last run's end plus one).
    int ReplaceWithPlainText(const KVString& text, const KVFontDesc* font, const KVRangeSpec& range);

    // ---- Spelling data ----
    // The text's spelling data, saved with its settings: the ignored ranges (which follow the
    // text's edits), the ignored words and the spell document tag.
    KVSpellCheckDocData& GetMarkedRanges();
    const KVSpellCheckDocData& GetMarkedRanges() const;
    // Empties the ignored words of the spelling data; the ignored ranges stay.
    virtual void ClearIgnoredWords();

protected:
    // For a derived text that has engine hooks of its own: they join this text's slots, and the
    // derived constructor writes the whole patch with WriteHooks once it can answer its hooks.
    KVFolioText(KVUndoMgr* undoMgr, const KVHookPatch& derivedHooks);
    // Writes the collected hook slots into an owned document, once, laying the text out again;
    // a borrowed document keeps the hooks its owner gave it.
    void WriteHooks();
    // What the written slots held before: the engine's own procedures, for hooks that call on.
    const TextEngine::HookTable& GetReplacedHooks() const;

    void WillWrite(KVOStream& stream) override;
    void DidWrite() override;
    // The manager GetParagraphDataMgr answers: here the shared null manager.
    virtual KVAbstractParagraphDataMgr* ProvideParagraphDataMgr();
    // Called before the page count, a page index or the document height is read from the layout:
    // a text whose pages depend on other texts lays itself out again here when they changed.
    virtual void WillReadLayout() {}
    // Empties the text, so that the engine reads into an empty document.
    void WillRead(KVIStream& stream) override;
    void DidRead() override;
    // The settings record; subclasses append their data after calling these.
    void ReadData(KVIStream& stream) override;
    void WriteData(KVOStream& stream) override;
    // The width in points the text's lines are laid out in: the view's; a scrap's text gets it, so
    // that the copy lays its paragraphs out as this text does.
    virtual int GetLineWidth() const;
    // The scroller.
    KVScrollable& ScrollTarget() override;

private:
    // Whether the set-up writes the hooks or the derived constructor does.
    enum class HookWrite { kNow, kByDerived };
    void SetUp(HookWrite write);
    // The text object's slots: the engine's edit notice goes to OnTextChanged.
    static KVHookPatch TextHooks();
    static void OffsetChangedHook(TextEngine::Document* doc, std::int64_t offset, std::int64_t delta);
    // Also clears the accumulated change flags.
    void SetEventsEnabled(bool enabled);

    KVUndoMgr* mUndoMgr = nullptr;
    // The text's members that hold state of their own (detail/KVFolioTextMembers.h), kept behind the
    // face so that including it does not compile them: its hook slots, settings, collaborators,
    // identity and the formats read during a validation pass.
    struct Members;
    std::unique_ptr<Members> mMembers;
    bool mReadOnly = false;

    // ---- Editing, keys and the scrap ----
    // The engine draw mode of an edit: the text draws as it changes, unless drawing is suspended.
    std::int64_t GetEditDrawMode() const;
    void SelectForEdit(KVGenericRange<int> range);
    void PostEditNotification(const char* name);
    void InsertAt(const std::u16string& units, std::int64_t position, std::int64_t mode);

    friend class KVFolioTextKeys;
    friend class KVStyleSheetParagraphs;

    void RemoveRangeWithUndo(KVGenericRange<int> range);
    void InsertWithUndo(const std::u16string& units, int start);

    // The text's own undoable face, by the name the editing code records through.
    KVUndoable& mUndoable{*this};

    // ---- View, selection, zoom, pages, drawing and events ----
    const void* NotificationSender() const;
    void PostSelectionChanged();
    bool ExtendInPlace(const KVGenericRange<int>& from, const KVGenericRange<int>& to, CaretDisplay caret);
    void PostScrollPositionChanged();

    // The scroller, made on first use; the drawing, the paint surface and the text events are
    // among the members. The operations above forward to them.
    std::unique_ptr<KVFolioTextScroller> mScroller;

    // ---- Interface faces ----
    std::unique_ptr<KVEmbeddedRefMsgHandler> mMsgHandler;
    KVMouseListener* mMouseListener = nullptr;

    // ---- Text-object operations ----
    // Holds the text event of a format change over the range: 65 when it is the selection, else 1.
    void PostFormatChangeEvent(const KVGenericRange<int>& range);

    // The formats as the engine gives them, which the members keep during the open validation pass.
    KVFontDesc ReadFontDesc(const TextEngine::OffsetRange* range);
    KVParagraphDesc ReadParagraphDesc(const KVRangeSpec& range, const KVGenericRange<int>& resolved);
};
