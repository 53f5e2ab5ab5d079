#pragma once
// KMFolioTextView: the widget through which the user sees and edits one text object.

#include <QImage>
#include <QRectF>
#include <QRegion>
#include <QTransform>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include <memory>
#include <string>

#include "Common/Events/KVMouseEvent.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Text/KVGenericRange.h"
#include "FolioText/Text/KVCursorHider.h"
#include "app/platform/Commands/KMCommandValidator.h"
#include "app/platform/Views/KMClickCounter.h"
#include "app/platform/Views/KMFolioTextCommandTarget.h"
#include "app/platform/Views/KMFolioTrackingAreas.h"
#include "app/platform/Views/KMScopedFocusLock.h"
#include "app/platform/Views/KMTextDisplayProtocol.h"
#include "engine/port/TELinePictures.h"
#include "platform/Graphics/KMGraphicsFont.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Typing/KVSmartTypeHooks.h"

class QHelpEvent;
class QTimer;
class QDrag;
class QMimeData;
class KMFolioTextDragData;
class KVSPText;
class KMFolioCaretView;
struct KMCommandSender;
class KMFolioTextPP;
struct KMTextSelectionInputs;
class KVKey;
class KVFolioText;
class KMWidgetEnginePort;
class KVTextDisplay;
class KVGraphics;
class KMFolioTextRestGlyphs;

// Hosts exactly one text pane (KMFolioTextPP), made with the view and owned by it; the pane holds
// the text weakly and is the text's display. All editing lives in the display and the text: the
// view turns Qt events into calls on them and brackets the drawing so that the engine draws into
// the right place. Qt paints a widget only in its paint event, and that is the only place the view
// draws: drawing asked for at any other time (an edit, the caret, the highlight) goes through the
// view's focus lock onto its damage device, which keeps the area it would cover; the lock's end
// updates that area, and the paint event draws the text, the highlight and the caret within its
// region and nowhere else. Main thread only.
class KMFolioTextView : public QWidget,
                        public KMDamageTarget,
                        public KMTextDisplayProtocol,
                        public KMCommandValidator {
    Q_OBJECT

public:
    static constexpr const char* kInvalidSurfaceLog = "Drawing with an invalid paint surface.";
    static constexpr const char* kSwitchDocumentPane = "Switch Document Pane";

    explicit KMFolioTextView(QWidget* parent = nullptr);
    ~KMFolioTextView() override;

    // Deletes the current pane and makes a new one (CreateDisplayPaneImp).
    void CreateDisplayPane();
    // Attaches a live text (the pane holds it weakly); an expired pointer detaches the current
    // text, which is told it has no pane any more.
    void SetTheFolioText(std::weak_ptr<KVFolioText> text);
    // The pane's text; null without a pane or a live text.
    KVFolioText* GetFolioText() const;
    KMFolioTextPP* GetDisplayPane() const { return mDisplayPane.get(); }
    KVTextDisplay* GetTextDisplay() const override;
    // Deletes the pane; from then on everything that needs the pane or the text does nothing.
    void EndFolioText();

    // The surface over this widget, drawing outside the paint event into the backing image. The
    // same surface until the view is resized (a text shown on it again does nothing, so a drawing
    // that asks for it in the middle keeps its port); then a new one at the pane's scroll position.
    KVPaintSurface GetPaintSurface();
    // Whether a paint event fills the dirty area with the text's page colour first; off at first.
    void SetDrawBackground(bool on) { mDrawBackground = on; }
    bool GetDrawBackground() const { return mDrawBackground; }
    void EnableInteraction() { mInteractionEnabled = true; }
    void DisableInteraction() { mInteractionEnabled = false; }
    bool IsInteractionEnabled() const { return mInteractionEnabled; }
    // The view has the keyboard focus of the active window.
    bool IsFirstResponder() const;
    KMFolioCaretView& GetCaretView() const { return *mCaretView; }

    // The text follows the view's bounds: horizontal scroll reset when the view is wide enough,
    // then the text scrolls, the display redraws and the engine's visible area becomes the bounds.
    void UpdateVisibleRect();

    // Before a scroller action: the text takes the pane's scroll position when they differ, and
    // when the view has no focus "Switch Document Pane" is posted first with the pane as sender.
    void SyncToDisplay();
    // The range becomes the text's selection, without drawing the caret; a range the text has
    // selected already leaves it untouched.
    void KeepSelection(const KVGenericRange<int>& range);

    // Locks the view's focus for drawing outside the paint event; locks nest, and the outermost
    // one points the engine port at the backing image. False when the view cannot draw now.
    // Inside the paint event the event's painter is the focus and nothing is locked.
    bool LockFocus();
    void UnlockFocus();
    // The view holds the focus: its paint event runs or a focus lock is held.
    bool IsFocused() const;
    bool IsPainting() const { return mPainting; }
    // The engine port the view's surface hands the text: the damage device while a focus lock is
    // held, the paint event's painter while it paints, nothing otherwise.
    const KMWidgetEnginePort& GetEnginePort() const { return *mEnginePort; }
    // Draws what the view shows within the region (view pixels) with the painter, which paints in
    // view pixels: the text (pages, their decorations and the lines that meet the region), then the
    // selection's highlight or the caret as the text shows them. The painter's clip is left to the
    // caller.
    void DrawArea(QPainter& painter, const QRegion& region);

    // Runs a caret blink's step (the pane's periodic action) and paints it at once, alone: what the
    // window had waiting is painted first, so that when the step changed nothing but whether the
    // caret shows, the paint that follows is the caret's own and draws the text under it from the
    // picture the view keeps of it.
    void PaintBlinkStep(const std::function<void()>& step);
    // A blink when nothing the caret's place and picture depend on moved since the last blink's
    // step: the caret flips and its rectangle alone is painted, with no focus, selection or page
    // decoration follow. False, having done nothing, when the blink needs its step.
    bool BlinkAlone();
    // The paint under way is a blink's step's own: the text, its layout and the view's size are as
    // the last paint left them.
    bool IsPaintingBlink() const { return mBlinkPaint; }

    // Repaints what changed of the selection's picture since the last call (the caret's old and
    // new places, what the highlight gained and lost, the spelling mark of a word the caret
    // entered or left); the end of every focus lock calls it.
    void FollowSelection();
    // Repaints where the SmartType rest drawn after the caret's part was and is now, when it
    // changed (the rest is painted within the paint event, never outside it).
    void FollowSmartTypeRest();
    // The rest followed last and where its characters are drawn from the caret: the engine's
    // measure (TextEngine::MeasureInsertedText) at its offset, taken afresh or derived from the
    // rest's before (empty when no rest shows).
    const KVSmartTypeShownRest& GetShownSmartTypeRest() const { return mShownRest; }
    const std::vector<float>& GetShownRestMeasure() const { return mShownRestLayout.measured; }
    // How many paints drew the rest with its line rather than on its own (for tests).
    std::size_t GetRestDrawnWithLineCount() const { return mRestDrawnWithLine; }
    // How many keys left the rest's layout made from the one before without their letters, how
    // many gave back the one before such a key, and whether the followed rest's layout is the one a
    // fresh layout makes (for tests).
    std::size_t GetRestShiftedCount() const { return mRestShifted; }
    std::size_t GetRestRestoredCount() const { return mRestRestored; }
    bool IsShownRestLayoutAsFresh();

    // ---- Spelling marks (KMFolioTextViewSpelling.cpp) ----
    // The findings of the pane's automatic spell checker that the view marks with a red wavy
    // line: those meeting the visible text, less the word the caret is in (a word being typed
    // is not marked), in text order.
    std::vector<KVGenericRange<int>> GetShownSpellingMarks() const;
    // The marks of the range changed: repaints where its characters show (the rectangles a mark
    // under them covers), unless the mark is the one at the caret, which is not drawn.
    void UpdateTextRange(const KVGenericRange<int>& range);
    // Repaints the band of the text's pages from top to bottom (document units; bottom
    // KVTextLayoutListener::kToEnd: to the view's end) as it shows scrolled to scrollY (document
    // units), across the whole view.
    void UpdateTextBand(std::int64_t top, std::int64_t bottom, int scrollY);
    // The same for the part of the band between left and right (document units, the rectangles
    // of lines laid out anew), widened by what a line may draw beyond its rectangle: glyphs that
    // overhang it, the mark of its paragraph's end.
    struct TextArea {
        std::int64_t top = 0;
        std::int64_t bottom = 0;
        std::int64_t left = 0;
        std::int64_t right = 0;
    };
    void UpdateTextArea(const TextArea& area, const KVGenericPoint<int>& scroll);

    // What the view's paints covered since they were last reset: the paint events, their pixels,
    // the paints of the whole view and the bands of text drawn for them. Kept in every build:
    // tests and benchmarks read them.
    struct RepaintStats {
        int paints = 0;
        long long pixels = 0;
        int wholeViewPaints = 0;
        int bands = 0;
        // Blinks drawn from the kept picture of the text under the caret.
        int keptBlinks = 0;
        // Blinks that flipped the caret alone, with nothing moved since the blink before.
        int aloneBlinks = 0;
        // The rectangles of the paints' regions.
        int rectangles = 0;
    };
    const RepaintStats& GetRepaintStats() const { return mRepaintStats; }
    void ResetRepaintStats() { mRepaintStats = RepaintStats(); }

    // ---- Pointer: clicks, scrolling and cursor ----
    // The repeat of the drag-select and auto-scroll timers, in milliseconds.
    static constexpr int kScrollTimerInterval = 50;
    // How far the pointer may go above or below the view before the auto-scroll stops.
    static constexpr int kAutoScrollSlop = 15;
    // The timer that keeps selecting while the button is held outside the view.
    void StartDragSelectScroll();
    void StopDragSelectScroll();
    bool IsDragSelectScrolling() const;
    // The timer that scrolls while a drag hovers at the view's edge; started and stopped by the
    // drop destination. Starting stops a running one first.
    void StartAutoScroll();
    void StopAutoScroll();
    bool IsAutoScrolling() const;
    // The pointer regions (cursor, paragraph controls, tool tips) are rebuilt on their next use.
    void InvalidateTrackingAreas();
    KMFolioTrackingAreas& GetTrackingAreas() { return mTrackingAreas; }
    // The paragraph controls under the pointer's regions now (rebuilt when stale).
    const std::vector<KMFolioTrackingAreas::Area>& GetControlAreas();
    // The pointer's place outside the event stream, in view coordinates.
    QPoint MouseAtCursor() const;
    // The drag of the selection that a press inside it starts has begun; it ends with the
    // button's release.
    bool IsDraggingSelection() const { return mIsDrag; }

    static constexpr const char* kUseSpeechCommands = KVPreferenceNames::kUseSpeechCommands;
    static constexpr const char* kKeyInNonKeyWindowLog = "Keying down in non-key window.";
    static constexpr const char* kKeyInNonFocusedViewLog = "Keying down in non-focused view.";
    static constexpr const char* kTextInNonKeyWindowLog = "Inserting text into non-key window.";
    static constexpr const char* kTextInNonFocusedViewLog = "Inserting text into non-focused control.";

    // Text that arrives whole (an input method's commit, dictation): "\n\n" is one Return; any
    // other text is fitted to its place (KVInsertedText) and typed as one key, so that a key name
    // ("Tab") is that key.
    // With "Use Speech Commands" on, the text is first offered as a dictated phrase
    // (ProcessSpokenText); a phrase it takes is not typed.
    void InsertText(const std::string& textUTF8);
    // The preference "Use Speech Commands" (on when absent).
    static bool ShouldProcessSpokenText();
    // Runs the text as a dictated phrase; true when it was taken. A plain text view takes none.
    virtual bool ProcessSpokenText(const std::string& textUTF8) {
        (void)textUTF8;
        return false;
    }
    // The Return and Tab keys, as typed (element changes included).
    void InsertNewline();
    void InsertTab();
    // The element type of the paragraph at the selection; a view of a plain text has none.
    virtual KVElementTypeID GetCurrentElementType() const { return KVElementTypes::kInvalid; }
    // The caret's place for an input method's candidate window; the view keeps no composition.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // ---- Formatting and editing actions (KMFolioTextViewActions.cpp) and their validation
    // (KMFolioTextViewValidation.cpp) ----
    // None of the actions edits the text itself: each runs one operation of a command target
    // made for the call (the text's command handler, the display's command factory), then the
    // engine draws the change at once. A menu item activates the pane first.
    // Runs the command of the chosen item (a segmented control: of its selected segment); false
    // when the id is none of the view's.
    virtual bool PerformCommand(const KMCommandSender& sender);
    // Whether PerformCommand runs the id.
    static bool IsViewCommand(std::int32_t commandID);
    // Sets the enabled state, check and title of the item by its tag: the handler's own ids
    // first, then the view's table, then the display's command for the tag; any other id goes to
    // the validator of the widgets around the view.
    void UpdateCommand(KVCommandUIObject& command) override;
    // The caret's inputs of the items' answers (KMTextSelectionInputs), kept and compared.
    void NoteSelectionInputsValidated() override;
    bool AreSelectionInputsAsValidated() override;
    // The colour an item stands for: the colour of the colour command it carries
    // (KMCommandSender::kColorCommandProperty), else the colour named by its title.
    static KVColor ColorOfItem(std::int32_t colorCommand, const std::string& title);
    // The colour panel of the custom colour items: answers whether the user confirmed a colour,
    // started from the current one. Replaceable (tests); empty puts the Qt colour dialog back.
    using CustomColorChooser = std::function<bool(const KVColor& current, KVColor& chosen)>;
    static void SetCustomColorChooser(CustomColorChooser chooser);
    // Runs the installed chooser (or the Qt colour dialog) from the current colour; the board
    // item's edit control asks the same chooser.
    static bool ChooseCustomColor(const KVColor& current, KVColor& chosen);
    // Without an installed chooser, shows the process's colour panel (not modal) from the current
    // colour; the colour confirmed there becomes the selection's text or highlight colour. False
    // when a chooser is installed.
    bool ShowColorPanel(bool highlight, const KVColor& current);
    // Applies a text or highlight colour to the selection; a highlight colour also becomes the
    // colour menus' default colour and "Highlighter Color Changed" is posted first.
    void SetTextColor(const KVColor& color);
    void SetHighlightColor(const KVColor& color);
    static constexpr const char* kHighlighterColorChanged = KVNotificationNames::kHighlighterColorChanged;
    static constexpr const char* kHideInvisiblesTitle = "Hide Invisibles";

protected:
    // The target of one action or validation; the pane's command handler and display.
    virtual std::unique_ptr<KMFolioTextCommandTarget> MakeCommandTarget() const;
    // The front screenplay's text (of the display manager's front document), which the dual
    // dialogue item follows whatever this view shows; null when there is none.
    virtual KVSPText* GetFrontScreenplayText() const;
    // The validator of the widgets around the view (its controller); null when there is none.
    KMCommandValidator* NextCommandValidator() const;

private:
    using Action = void (KMFolioTextView::*)(const KMCommandSender&);
    struct ActionRow {
        std::int32_t first;
        std::int32_t last;
        Action action;
    };
    static const ActionRow* FindAction(std::int32_t commandID);
    // The engine draws the pending changes now, inside the view's focus.
    void ForceRedrawChanges();
    // Runs one target operation and redraws.
    void RunAndRedraw(KMFolioTextCommandTarget::Action action, KMFolioTextCommandTarget::Value value = {});
    void AlignLeft(const KMCommandSender& sender);
    void AlignCenter(const KMCommandSender& sender);
    void AlignRight(const KMCommandSender& sender);
    void AlignFull(const KMCommandSender& sender);
    void SingleSpace(const KMCommandSender& sender);
    void OneAndOneHalfSpace(const KMCommandSender& sender);
    void DoubleSpace(const KMCommandSender& sender);
    void VeryTightLeading(const KMCommandSender& sender);
    void TightLeading(const KMCommandSender& sender);
    void RegularLeading(const KMCommandSender& sender);
    void LooseLeading(const KMCommandSender& sender);
    void SpaceBefore(const KMCommandSender& sender);
    void SpaceBeforeOther(const KMCommandSender& sender);
    void InsertPageBreak(const KMCommandSender& sender);
    void SetStyle(const KMCommandSender& sender);
    void SetSize(const KMCommandSender& sender);
    void SetOtherSize(const KMCommandSender& sender);
    void PerformSetFont(const KMCommandSender& sender);
    void ShowFontDialog(const KMCommandSender& sender);
    void ToggleCase(const KMCommandSender& sender);
    void ToggleTextInvisibles(const KMCommandSender& sender);
    void SetColor(const KMCommandSender& sender);
    void SetCustomColor(const KMCommandSender& sender);
    void HighlightText(const KMCommandSender& sender);
    void TextCustomBackgroundColor(const KMCommandSender& sender);
    void ExecuteEditingCommand(const KMCommandSender& sender);
    void SelectAll(const KMCommandSender& sender);
    void InsertImage(const KMCommandSender& sender);
    void FindSelection(const KMCommandSender& sender);
    void LookupWord(const KMCommandSender& sender);
    // The view's validation table; false for an id that is not in it.
    bool UpdateViewCommand(KVCommandUIObject& command, KMFolioTextCommandTarget& target);
    bool UpdateDualDialogueCommand(KVCommandUIObject& command) const;

public:
    // ---- End of the formatting and editing actions ----

signals:
    // Ctrl with "+" (or "=" on the main keyboard) and Ctrl with "-" that the text did not take:
    // the view's controller zooms the text one step.
    void ZoomInRequested();
    void ZoomOutRequested();

protected:
    // Makes the pane; a view for another kind of text makes its own.
    virtual std::unique_ptr<KMFolioTextPP> CreateDisplayPaneImp();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    // Runs the drag of the selection to its end (KMFolioTextViewDragDrop.cpp).
    virtual void DoDrag(const QMouseEvent& event);
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;

private:
    // The text and the selection within one rectangle of view pixels.
    void DrawTextIn(QPainter& painter, const QRect& area);
    // Paints whatever the window has waiting to be painted, now.
    void PaintWaiting();
    // The picture of the text under the caret's rectangle, as a fresh paint of that rectangle drew
    // it before the selection and what is drawn over the selection: a blink's paint puts it back
    // and draws only the caret and what goes over it. Taken at a blink's paint; forgotten by any
    // other paint that meets the rectangle, since only a change of what it shows asks for one.
    struct UnderCaret {
        QRect area;           // view pixels
        QTransform toDevice;  // the view's pixels to the painted surface's
        QImage picture;       // the surface's pixels, in its format and resolution
        KVGenericPoint<int> scroll;
        QSize size;
        int zoom = 0;
        // The same pixels with the caret drawn over them, once a blink's paint has drawn it.
        std::optional<QImage> withCaret;
    };
    std::optional<UnderCaret> mUnderCaret;
    // How the paint under way treats the picture under the caret.
    enum class UnderCaretUse { kNone, kTake, kPut };
    // What a paint put back of the area: nothing, the text alone (the selection is still to be
    // drawn), or the area whole as the caret's showing now shows it.
    enum class UnderCaretPut { kNone, kText, kWhole };
    UnderCaretPut PutUnderCaret(QPainter& painter, const QRect& area);
    // A blink's paint of the caret's rectangle from the picture that shows it whole, nothing of
    // the text drawn or asked; false, having drawn nothing, when the paint needs the text.
    bool PaintBlinkFromPictures(const QRegion& region);
    // The caret drawn over the text put back is kept with the picture.
    void TakeOverCaret(const QPainter& painter, const QRect& area, const QTransform& toDevice);
    UnderCaretUse mUnderCaretUse = UnderCaretUse::kNone;
    // Set while the blink step's own paint runs, when the step changed only the caret's showing.
    bool mBlinkPaint = false;
    // Which use the paint of the region makes of the picture; forgets a picture the paint outdates.
    UnderCaretUse UnderCaretUseFor(const QRegion& region, const QPainter& painter);
    // The surface's pixels of the area (view pixels), which the transform maps to the surface's.
    void TakeUnderCaret(const QPainter& painter, const QRect& area, const QTransform& toDevice);
    // The rectangle (text units) filled with the text's page colour, when the view asks for it.
    void DrawBackground(QPainter& painter, const KVGenericRect<int>& area);
    void CountRepaint(const QRegion& region);
    // The shown spelling marks within the area (text units), with the painter of DrawTextIn.
    void DrawSpellingMarks(QPainter& painter, const KVGenericRect<int>& area);
    // The finding the caret is in (not marked while it is); empty when none or with a selection.
    KVGenericRange<int> MarkAtCaret() const;
    // Repaints the marks of the words the caret left and entered.
    void FollowMarkAtCaret();
    // The view pixels a range's mark covers.
    QRegion MarkArea(const KVGenericRange<int>& range);
    KVGenericRange<int> mMarkAtCaret{0, 0};
    void Activate();
    void Deactivate();
    // Selects the input method's replacement range, given relative to the caret; false when the
    // range is empty (nothing is replaced).
    bool SelectReplacement(int start, int length);
    bool RunEditingKey(const QKeyEvent& event);
    // A key's text handling, with the page breaks of its block left waiting when it changed lines
    // only in place; then the repaint of what it changed, then those page breaks.
    bool HandleTypedKey(const KVKey& key, Qt::KeyboardModifiers modifiers);
    void RepaintThenFinishPageBreaks();
    bool RunUndoKey(const QKeyEvent& event);
    // Whether the key is one of the text's own shortcuts (a macro's, an element's), which the view
    // takes before the menus' keys.
    bool ClaimsShortcut(const QKeyEvent& event) const;
    bool RunZoomKey(const QKeyEvent& event);
    // Input that arrives while the window is inactive or another widget has its focus is logged
    // and still taken.
    void LogUnfocusedInput(const char* inactiveWindowLog, const char* unfocusedLog) const;

    // Pointer handling (KMFolioTextViewPointer.cpp).
    KVMouseEvent MakeMouseEvent(const QMouseEvent& event) const;
    void LeftMouseDown(const QMouseEvent& event, int clickCount);
    void RightMouseDown(const QMouseEvent& event);
    // Delivers the press held back since the button went down.
    void HandleMouseDownEvent();
    void MouseDragged(const QMouseEvent& event);
    // Outside a press: the cursor and the hovered paragraph control follow the pointer.
    void MouseHovered(const QPoint& at);
    void SetHoveredControl(const std::optional<KMFolioTrackingAreas::Area>& area);
    bool MousePointInRegion(const QPoint& at);
    bool ShowToolTip(QHelpEvent& event);
    void DragScrollWithTimer();
    void AutoScrollWithTimer();
    void ScrollByWheel(const QWheelEvent& event);
    // A pinch: one zoom step in or out (0 or less zooms out), unless the preference disables it.
    void Magnify(double magnification);

    std::unique_ptr<KMFolioTextPP> mDisplayPane;
    // The caret's inputs as the toolbars were last validated; null when they were not a caret's.
    std::unique_ptr<KMTextSelectionInputs> mValidatedInputs;
    KMFolioCaretView* mCaretView;  // a child widget
    bool mDrawBackground = false;
    bool mInteractionEnabled = true;
    bool mPainting = false;
    bool mMouseDownInView = false;
    bool mIsSelecting = false;
    bool mIsDrag = false;
    bool mIsLocal = false;
    KVMouseEvent mPressEvent;
    KVMouseEvent mDragEvent;
    KMClickCounter mClicks;
    QTimer* mDragSelectTimer = nullptr;  // children of the view, made when first started
    QTimer* mAutoScrollTimer = nullptr;
    KMFolioTrackingAreas mTrackingAreas;
    std::optional<KMFolioTrackingAreas::Area> mHovered;
    RepaintStats mRepaintStats;
    int mFocusDepth = 0;
    std::unique_ptr<KMScopedFocusLock> mFocusLock;
    // The text's scroll position when the outermost focus began.
    KVGenericPoint<int> mScrollAtFocus;
    // What the view shows of the selection, as FollowSelection last found it: its area in the
    // text's units (exact, where pixels round), the scale it was shown at, and whether that is a
    // highlight or a caret.
    struct ShownSelection {
        QRegion area;
        double scale = 1;
        bool highlight = false;
        // The engine's first rectangle of it (text units), and the state of the text it was read
        // in: while that stays, the area stands (the SmartType rest's line reads it so).
        std::optional<QRect> firstBox;
        std::uint64_t mark = 0;
        KVGenericRange<int> selection{-1, -1};
        KVGenericPoint<int> scroll{0, 0};
        int zoom = 0;
        std::int64_t caretShown = -1;
        std::int64_t active = -1;
        // The area in view pixels, each part rounded outwards and a pixel around it against
        // antialiasing at its edges.
        static QRegion InPixels(const QRegion& area, double scale);
    };
    ShownSelection SelectionShownNow();
    // What a blink's step may change, besides whether the caret shows, for its paint to be the
    // caret's alone.
    struct BlinkInputs {
        std::int64_t changes = 0;
        KVGenericRange<int> selection{0, 0};
        KVGenericPoint<int> scroll;
        int zoom = 0;
        bool active = false;
        bool shown = false;
        bool SameTextAs(const BlinkInputs& other) const {
            return changes == other.changes && selection == other.selection && scroll == other.scroll &&
                   zoom == other.zoom && active == other.active;
        }
    };
    BlinkInputs BlinkInputsNow();
    // What the last blink's step left: its inputs, the text's layout and change mark, the view's
    // size and the selection as shown with the caret showing. While all of them stand, the caret's
    // rectangle is where it was and a blink is the caret's flip alone.
    struct LastBlink {
        BlinkInputs inputs;
        std::uint64_t layout = 0;
        std::uint64_t mark = 0;
        QSize size;
        ShownSelection showing;
    };
    std::optional<LastBlink> mLastBlink;
    // Records what the blink's step left, from the selection shown before and after it.
    void RecordBlink(const ShownSelection& before);
    bool IsAsLastBlinkLeft(KVFolioText& text);
    // Records in the selection the state of the text it is read in; whether the text still
    // stands so.
    void StampShownSelection(ShownSelection& shown);
    bool IsShownSelectionCurrent(const ShownSelection& shown);
    ShownSelection mShownSelection;
    // The SmartType rest, drawn with the text within the area (text units).
    void DrawSmartTypeRest(KVGraphics& graphics, const KVGenericRect<int>& area);
    // The rest's glyphs to be drawn with its line, as the line's own last glyph run (the line's
    // repaint then puts back one picture); none where the rest is drawn on its own.
    const TextEngine::LineExtraGlyphs* SmartTypeRestWithLine(KVGraphics& graphics,
                                                             const KVGenericRect<int>& area);
    // How the rest is drawn: its own rectangle (view pixels, rounded outwards, a pixel above and
    // below its line as the caret's; the rest's pixels stay within it), its font and the box it is
    // laid out in (text units). Empty for none.
    struct RestLayout {
        QRect area;
        KVFontDesc font;
        KVGenericRect<int> drawn{};
        // The rest's glyphs where the text engine places those characters at the caret, from the
        // pen's start on the line's baseline (text units).
        KMGraphicsFont::Line glyphs;
        QPointF pen;
        // The engine's measure of the rest's characters at the caret (TextEngine::MeasureInsertedText).
        std::vector<float> measured;
        // No glyph's ink reaches above or below the line box.
        bool inkWithinLine = false;
        // Each glyph's ink (view pixels; empty for a glyph without).
        std::vector<QRect> ink;
        // The glyphs as a glyph run of their line (painter coordinates, on the line's rows), empty
        // for a face whose glyphs a run does not draw (an underline), and whether they are drawn
        // with their line.
        TextEngine::LineExtraGlyphs run;
        bool withLine = false;
    };
    // The rest laid out on its line in the font (the text's at the caret, in the rest's colour),
    // its characters where `measured` places them; measured afresh when empty. `before`, when
    // given, is the rest's layout before on the same line box.
    RestLayout LayOutSmartTypeRest(const QRectF& line, const KVSmartTypeShownRest& rest,
                                   const KVFontDesc& font, std::vector<float> measured = {},
                                   const RestLayout* before = nullptr);
    // The font the rest at the caret is drawn in.
    KVFontDesc SmartTypeRestFont(const KVSmartTypeShownRest& rest);
    // The line box the rest starts on (text units); empty when it does not show.
    QRectF SmartTypeRestLine(const KVSmartTypeShownRest& rest);
    // The rest's area joined with the text's damage on the same rows as one rectangle: a key that
    // changes its line and its rest repaints one rectangle, which the painter fills under a plain
    // clip rather than one of many rectangles.
    QRect JoinedWithTextDamage(const QRect& area) const;
    // Where a rest changed when a key took its first letters and left its other glyphs where they
    // stood (the columns of those letters); empty otherwise.
    QRect LeftByTypedLetter(const RestLayout& before, const RestLayout& after) const;
    // The followed rest's layout after a key that typed its first `typed` units and changed nothing
    // else, made from the one before without them (the glyphs left where they stood), with the
    // columns that changed; none, the layout untouched, where it cannot be made so.
    std::optional<QRect> ShiftRestByTyping(KVFolioText& text, const KVSmartTypeShownRest& now, int typed);
    // The rest's layout before the last key that typed its first letters, kept while that key may
    // be taken back: the edit after it that removes those letters leaves the rest as it was.
    struct RestBeforeTyping {
        KVSmartTypeShownRest rest;
        RestLayout layout;
        QRectF line;
        int caret = -1;
        int length = -1;
        std::int64_t changes = -1;
        bool kept = false;
    };
    RestBeforeTyping mRestBeforeTyping;
    // Gives the followed rest the layout kept before the key typed, where the text's edit since
    // took those letters back (the text, the caret, the line and the font as they were).
    bool RestoreRestBeforeTyping(const KVSmartTypeShownRest& now, int caret, int length,
                                 std::int64_t changes);
    // Asks for the repaint of a rest followed to `now` (its layout made): the columns `left` of the
    // letters typed where the rest's other glyphs stood (`before`: its area before), otherwise its
    // areas before and after.
    void RepaintFollowedRest(const KVSmartTypeShownRest& now, const QRect& left, const QRect& before,
                             bool typedAtCaret);
    // The text's damage asked for since the last paint (view pixels), kept without allocating
    // a key.
    std::vector<QRect> mTextDamage;
    // The text's damage asked for while a key is handled, asked of the window when the key is
    // done (UpdateKeyDamage); whether it is of lines laid out anew in place, not across the width.
    struct KeyDamage {
        QRect area;
        bool inPlace = false;
    };
    std::vector<KeyDamage> mKeyDamage;
    void UpdateKeyDamage();
    // Forgets the key's damage of lines laid out in place within the rows (view pixels).
    void TakeBackKeyDamageWithin(const QRect& rows);
    KVSmartTypeShownRest CurrentSmartTypeRest() const;
    KVSmartTypeShownRest mShownRest;
    QRect mShownRestArea;
    // The followed rest's layout, and the text's changes, length and selection when it was
    // followed: while they and the view stay, the rest is drawn without asking SmartType again.
    RestLayout mShownRestLayout;
    std::int64_t mShownRestChanges = -1;
    int mShownRestLength = -1;
    KVGenericRange<int> mShownRestSelection{-1, -1};
    bool IsRestFollowedNow();
    // While a key is handled the rest is followed once, when the key is done.
    bool mDeferRestFollow = false;
    // The last key left its block's page breaks waiting (they may have run since).
    bool mPageBreaksLeftWaiting = false;
    bool mRestFollowDeferred = false;
    // Where the caret, the scroll and the zoom stood when the rest was last followed.
    int mShownRestCaret = -1;
    KVGenericPoint<int> mShownRestScroll{0, 0};
    int mShownRestZoom = 0;
    // Where the followed rest's line stands (text units), for the paints that draw it.
    QRectF mShownRestLine;
    // The rest's glyphs as kept pictures and its shaping; made when first needed.
    std::unique_ptr<KMFolioTextRestGlyphs> mRestGlyphs;
    std::size_t mRestDrawnWithLine = 0;
    std::size_t mRestShifted = 0;
    std::size_t mRestRestored = 0;
    KMFolioTextRestGlyphs& RestGlyphs();
    std::unique_ptr<KMWidgetEnginePort> mEnginePort;
    std::unique_ptr<KVPaintSurface> mSurface;
    // ---- Drag and drop (KMFolioTextViewDragDrop.cpp) ----
public:
    // The undo action of a drop.
    static constexpr int kDropActionID = 14;
    // The dragged text shows this opaque, in one image of at most this size (the part of the
    // selection around the press point).
    static constexpr double kDragImageOpacity = 0.4;
    static constexpr int kMaxDragImageWidth = 640;
    static constexpr int kMaxDragImageHeight = 400;
    // The type names a drop may bring, in the order they are tried: file names, board items, the
    // styled-text scrap, plain text, production tags.
    static const std::vector<std::string>& GetDropTypes();
    // The type names a drag of the selection offers: the scrap, plain text, production tags.
    static const std::vector<std::string>& GetDragTypes();
    // Runs a drag to its end and answers the action the drop took; the default runs QDrag::exec.
    // Tests install their own (an empty function brings the default back).
    using DragRunner = std::function<Qt::DropAction(QDrag& drag, Qt::DropActions actions)>;
    static void SetDragRunner(DragRunner runner);

    // The selection being dragged from this view; {INT_MAX, 0} before the first drag.
    KVGenericRange<int> GetDragSelection() const { return mDragSelection; }
    // The data of a drag of the range, made lazily.
    std::unique_ptr<KMFolioTextDragData> MakeDragData(KVGenericRange<int> range);
    // One translucent image of the visible part of the selection region, capped in size; the
    // hot spot is the point's place in it. Null without a text or a visible selection.
    QImage MakeDragImage(const QPoint& at, QPoint* hotSpot);
    // The action a drop of the data would take: none without an accepted type or allowed action
    // and on a read-only text;
    // for file names a link when one of them is an image file, else none; otherwise a move when
    // the drag comes from a view of the same text in this window, else a copy. An action the
    // source does not allow becomes the first allowed of copy and link.
    Qt::DropAction GetDropAction(const QMimeData& data, Qt::DropActions allowed) const;
    // The drag comes from a text view of this window that shows this view's text.
    bool IsSameDocumentAsSource(const QMimeData& data) const;
    // A drop of this view's own drag at the point lands outside the dragged selection and its ends;
    // any other drag may drop anywhere.
    bool CanDropHere(const QMimeData& data, const QPoint& at);
    // The text offset at the point.
    int GetDropPosition(const QPoint& at);
    // The drop caret at the point: 2 x zoom / 1000 wide and the font size there x zoom / 1000
    // high, its bottom at the bottom of the text caret there.
    QRect GetDropCaretRect(const QPoint& at);
    // A drag hovers over the view (the text's own caret is hidden meanwhile).
    bool IsDropHovering() const { return mCursorHider != nullptr; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void UpdateDropCaret(const QMimeData& data, const QPoint& at);
    void EndDropHover();
    // Inserts the dropped data at the point as one undo step.
    void ReceiveDrop(const QMimeData& data, const QPoint& at, bool sameDocument);
    // The view the data was dragged from (any text view of this process); null for others.
    static KMFolioTextView* DragSourceOf(const QMimeData& data);

    KVGenericRange<int> mDragSelection{std::numeric_limits<int>::max(), 0};
    std::unique_ptr<KVCursorHider> mCursorHider;
    QPoint mDragEndPoint;
};
