#pragma once
// KMFolioTextPP: the Qt half of a text pane, joining one text object to one text view.

#include <Qt>

#include <QRect>

#include <memory>
#include <optional>

#include "Common/Core/KVSocket.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Spelling/KVSpellCheckedTextPane.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Display/KVTextLayoutListener.h"
#include "FolioText/Ruler/KVRulerClient.h"

class KMFolioTextView;
class KVFolioText;
class KVKey;
class QPainter;

// Implements the platform operations of KVTextDisplay over a KMFolioTextView (not owned; null for
// a pane made without a view): focus locking around drawing outside the view's paint event,
// focus tests, bounds, paint surface and redisplay, and forwards the view's keys and clicks into
// the display. The text is held through the socket, weakly: once it has gone every operation
// answers its empty value and the key and mouse entries do nothing. The pane keeps its own copy
// of the scroll position and the x of the ruler's guide line, and is the client of the ruler
// above its view, and holds the automatic spell checker of the text it shows. Main thread only.
class KMFolioTextPP : public KVSocket<KVFolioText>,
                      public KVRulerClient,
                      public KVTextDisplay,
                      public KVTextLayoutListener,
                      public KVSpellCheckedTextPane {
public:
    static constexpr int kNoGuide = -1;
    static constexpr const char* kAppearanceChanged = KVNotificationNames::kAppearanceChanged;
    static constexpr const char* kPaneDeactivated = KVNotificationNames::kPaneDeactivated;
    static constexpr const char* kUnableToLockFocus = "Unable to lock focus when preparing to draw.";
    static constexpr const char* kNotFocusedAfterDrawing = "View was not focused after drawing.";
    // Command ids of the function keys F2, F3 and F4: cut, copy and paste; F1 undoes.
    static constexpr int kFunctionKeyCommands[] = {12, 13, 14};

    explicit KMFolioTextPP(KMFolioTextView* view = nullptr);
    ~KMFolioTextPP() override;

    // Keeps the text and gives the pane a mouse listener over it and the text's scroll position;
    // anything but a live text keeps nothing and installs no listener.
    void Attach(std::weak_ptr<KVFolioText> text) override;

    // The band of the text's pages (document units) is repainted where the view shows it: across
    // the whole view, as high as the band at the view's zoom and scroll.
    void LinesChanged(std::int64_t top, std::int64_t bottom) override;
    // Lines laid out anew between left and right: only their part of the band.
    void LinesChangedWithin(std::int64_t top, std::int64_t bottom, std::int64_t left,
                            std::int64_t right) override;
    // The view repaints where the range shows; a pane the text is not drawn for now (the other
    // panel of a split) cannot say where that is in it and repaints whole.
    void RangeChanged(int start, int end) override;
    // From the pane's scroll position down the view's height at the text's zoom.
    bool GetShownBand(std::int64_t& top, std::int64_t& bottom) const override;

    // ---- Platform operations of the display ----
    void Notify(const KVNotification& notification) override;
    // The view has the keyboard focus of the active window.
    bool HasFocus() override;
    void MouseDragged(KVMouseEvent& event) override;
    KVTextInterface* GetTextInterface() override;
    // The view's rectangle; empty without a view.
    KVGenericRect<int> GetViewBounds() override;
    // Schedules a repaint of the whole view.
    void Refresh() override;
    void UpdateSelection() override;
    KVGenericPoint<int> GetScrollPosition() override { return mScrollPosition; }
    // Refresh, store, DidScroll, then "Scroll Position Changed" with the pane as sender.
    void SetScrollPosition(const KVGenericPoint<int>& position) override;
    // The view's pointer regions follow the scroll.
    void DidScroll() override;
    // The view's pointer regions follow the text.
    void TextChanged() override;
    // The view's rectangle on the screen, in pixels.
    KVGenericRect<int> GetScreenFrame();
    // ---- The ruler's client ----
    // Thousandths; 0 without a text.
    int GetZoomLevel() override;
    int GetDisplayZoomLevel() override;
    // The text's paragraph format of the range; the default format without a text.
    KVParagraphSpec GetParagraphSpec(const KVRangeSpec& range) override;
    // Applies the format, posts "Text Changed" from the text and redraws the caret.
    void SetParagraphDesc(const KVParagraphDesc& desc, const KVRangeSpec& range) override;
    // The text area in view pixels, centred horizontally in the view.
    KVGenericRect<int> GetTextWidth() override;
    // Points; none without a text.
    std::vector<KVStyleRunInfo> GetTabStops(const KVRangeSpec& range) override;
    void SetTabStop(const KVStyleRunInfo& tab, const KVRangeSpec& range) override;
    // Inches; 0 without a text.
    double GetDefaultTabSpacing(const KVRangeSpec& range) override;
    // The ruler's guide line at view x, drawn by DrawGuide with the next repaint; HideGuide
    // removes it.
    void ShowGuide(int viewX) override;
    void HideGuide() override;
    int GetGuidePosition() const { return mGuidePosition; }
    // True once after the text's display zoom or width changed; false without a text.
    bool IsRulerRedrawNeeded() override;
    bool IsReadOnly() override;
    // The pane, as its notifications name it.
    const void* GetRulerSender() const override;
    const void* GetRulerTextSender() override;
    KVUndoable* GetRulerUndoable() override { return GetTextUndoable(); }
    // Scrolls by the verb on one axis only, then adopts the text's position.
    void ScrollOneAxis(int verb, bool vertical);
    // Replaces one coordinate of the text's scroll position, then adopts it.
    void SetScrollCoordinate(bool vertical, int value);
    // The view's surface; a new offscreen surface without a view.
    KVPaintSurface GetPaintSurface() override;
    // The caret-blink tick, only while the view has the focus of the active window; only the
    // caret's place is repainted.
    void Perform() override;
    // Activates the view's window and gives the view the keyboard focus.
    void TakeFocus() override;
    void EnableInteraction() override;
    void DisableInteraction() override;
    void AttachPaintSurface() override;
    KVGenericPoint<int> ConvertPoint(const KVGenericPoint<int>& point) override { return point; }
    KVScrollable* GetScrollable() override;
    KVUndoable* GetTextUndoable() override;
    KVKeyListener* GetTextKeyListener() override;
    // Outside the view's paint event the view's focus is locked for the drawing.
    void PrepareToDraw() override;
    void DoneDrawing() override;
    void LockFocus() override;
    void UnlockFocus() override;

    // ---- Entries of the view ----
    KVFolioText* GetFolioText() const { return GetPlugged(); }
    // Ctrl is Command, Alt is Option. Answers whether the key was used.
    bool HandleKey(const KVKey& key, Qt::KeyboardModifiers modifiers);
    // A click while the application is active: the view takes the focus, then the display takes
    // the click; a right click opens the text's context menu at the click instead. Answers the
    // listener that took it; null for a right click, without a text or while the application is
    // inactive.
    KVMouseListener* MouseDown(KVMouseEvent& event) override;
    void MouseUp(KVMouseEvent& event) override;
    void DeleteSelection();
    // Undoes or redoes the text's last step, inside the view's focus; false when there is none.
    enum class UndoStep { kUndo, kRedo };
    bool RunUndo(UndoStep step);
    // The engine redraws the caret and highlight now, inside the view's focus.
    void RedrawCaret();
    // The view's size changed: the text follows it, drawing once.
    void ViewResized() override;
    // The text's selection becomes the cached selection (the display re-reads it).
    void RememberSelection();
    // The pane's state goes back to the text (selection, scroll position, surface).
    void UpdateAll();
    // Strokes the guide line, when one is set, with the painter of the view's paint event.
    void DrawGuide(QPainter& painter);

    KMFolioTextView* GetView() const { return mView; }

private:
    KVGenericPoint<int> ShownScrollPosition() const;
    void ShowContextMenu(const KVGenericPoint<int>& click);
    bool RunFunctionKey(const KVKeyEvent& event);

    KMFolioTextView* mView;
    int mGuidePosition = kNoGuide;
    KVGenericPoint<int> mScrollPosition{0, 0};
    // What the ruler was last drawn for: the display zoom and the text's width.
    KVGenericPoint<int> mRulerZoomAndWidth{0, 0};
};
