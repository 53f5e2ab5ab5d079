#include "app/platform/Views/KMFolioTextView.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "Common/Core/KVClock.h"
#include "Common/Core/KVLogStream.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVTextLayoutListener.h"
#include "FolioText/Display/StSetDisplayPane.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVFolioTextLayoutWatch.h"
#include "FolioText/Tokens/KVCommandTarget.h"
#include "FolioText/Tokens/KVSPTextCommandDelegate.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "app/Views/KVInsertedText.h"
#include "app/platform/Commands/KMCommandSender.h"
#include "app/platform/Commands/KMCommandUtils.h"
#include "app/platform/Views/KMFolioCaretView.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextRestGlyphs.h"
#include "app/platform/Views/KMScopedFlag.h"
#include "app/platform/Views/KMTextCommandIDs.h"
#include "app/platform/Views/KMTextSelectionInputs.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TECaret.h"
#include "engine/port/TELinePictures.h"
#include "platform/Events/KMKeyTranslator.h"
#include "platform/Fonts/KMLanguageUtils.h"
#include "platform/Graphics/KMColor.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "platform/Graphics/KMWidgetPaintSurface.h"

namespace {

KVGenericRect<int> ToRect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

// The paint event runs: the event's painter is the view's focus.
class StPainting {
public:
    explicit StPainting(bool& painting) : mPainting(painting), mWas(painting) { mPainting = true; }
    ~StPainting() { mPainting = mWas; }
    StPainting(const StPainting&) = delete;
    StPainting& operator=(const StPainting&) = delete;

private:
    bool& mPainting;
    bool mWas;
};

// The text is laid out and drawn in points; the view shows it at the text's display zoom, this
// many view pixels to a point.
double DisplayScale(const KVFolioText& text) {
    return text.GetDisplayZoom() / static_cast<double>(KVFolioText::kDefaultZoom);
}

void ApplyZoom(QPainter& painter, const KVFolioText& text) {
    const double scale = DisplayScale(text);
    painter.scale(scale, scale);
}

}  // namespace

KMFolioTextView::KMFolioTextView(QWidget* parent)
    : QWidget(parent), mEnginePort(std::make_unique<KMWidgetEnginePort>()) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_InputMethodEnabled);
    // The text draws every pixel of the area it is asked to draw (its pages, the surround between
    // them): the widgets under the view have nothing to paint beneath a repaint of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    CreateDisplayPane();
    mCaretView = new KMFolioCaretView(this);
}

KMFolioTextView::~KMFolioTextView() {
    mCaretView->StopCaretTimer();
    EndFolioText();
}

void KMFolioTextView::CreateDisplayPane() {
    mDisplayPane.reset();
    mDisplayPane = CreateDisplayPaneImp();
}

std::unique_ptr<KMFolioTextPP> KMFolioTextView::CreateDisplayPaneImp() {
    return std::make_unique<KMFolioTextPP>(this);
}

void KMFolioTextView::SetTheFolioText(std::weak_ptr<KVFolioText> text) {
    if (!mDisplayPane) return;
    if (!text.expired()) {
        mDisplayPane->Attach(text);
        mDisplayPane->RegisterObservers();
        // Drops of the types of GetDropTypes (KMFolioTextViewDragDrop.cpp).
        setAcceptDrops(true);
        return;
    }
    if (KVFolioText* attached = mDisplayPane->GetFolioText())
        attached->SetPane(static_cast<KVDisplayPane*>(nullptr));
    mDisplayPane->Attach({});
}

KVFolioText* KMFolioTextView::GetFolioText() const {
    return mDisplayPane ? mDisplayPane->GetFolioText() : nullptr;
}

KVTextDisplay* KMFolioTextView::GetTextDisplay() const {
    return mDisplayPane.get();
}

void KMFolioTextView::EndFolioText() {
    mDisplayPane.reset();
}

KVPaintSurface KMFolioTextView::GetPaintSurface() {
    if (!mSurface) {
        const KVGenericPoint<int> scroll =
            mDisplayPane ? mDisplayPane->GetScrollPosition() : KVGenericPoint<int>{};
        mSurface = std::make_unique<KVPaintSurface>(
            std::make_unique<KMWidgetPaintSurface>(*this, scroll, mEnginePort.get()));
    }
    return *mSurface;
}

bool KMFolioTextView::IsFirstResponder() const {
    return hasFocus() && window()->isActiveWindow();
}

// ---- Drawing ---------------------------------------------------------------------------------

namespace {

// A region of few rectangles is drawn rectangle by rectangle, a scattered one as its bounds.
constexpr int kMostRectanglesDrawnApart = 8;

// The region's rectangles that touch or overlap in rows, each run as its bounds. Each rectangle
// is drawn as a band of the view's whole width a pixel taller at each edge, so rectangles two
// rows apart or less would draw the same lines: a line band with the caret's rectangle jutting a
// pixel above and below it is three rectangles of a region but one band of text.
std::vector<QRect> RowRuns(const QRegion& region) {
    std::vector<QRect> runs;
    for (const QRect& area : region) {
        if (!runs.empty() && area.top() <= runs.back().bottom() + 3) {
            runs.back() = runs.back().united(area);
        } else {
            runs.push_back(area);
        }
    }
    return runs;
}

// The rectangle of view pixels in the text's units (points) at the scale, grown to whole units.
KVGenericRect<int> ToTextUnits(const QRect& pixels, double scale) {
    const int left = static_cast<int>(std::floor(pixels.left() / scale));
    const int top = static_cast<int>(std::floor(pixels.top() / scale));
    const int right = static_cast<int>(std::ceil((pixels.right() + 1) / scale));
    const int bottom = static_cast<int>(std::ceil((pixels.bottom() + 1) / scale));
    return {left, top, right - left, bottom - top};
}

}  // namespace

// The paint event draws its region afresh, straight into the widget and nowhere else.
void KMFolioTextView::paintEvent(QPaintEvent* event) {
    if (!GetFolioText()) {
        // Nothing shows through an opaque view: without a text it is its background alone.
        QPainter(this).fillRect(event->rect(), palette().window());
        return;
    }
    const QRegion& region = event->region();
    mTextDamage.clear();
    CountRepaint(region);
    if (mBlinkPaint && PaintBlinkFromPictures(region)) return;
    // A paint of the whole view shows the selection as it is now, wherever it was before (a view
    // mode, a zoom or a scroll moved it).
    if (QRegion(rect()).subtracted(region).isEmpty()) {
        mShownSelection = SelectionShownNow();
    } else if (!mShownSelection.highlight && !mBlinkPaint) {
        // A caret the paint draws where the view has not followed it (a command moved the
        // selection outside the view's focus: a paste from the clipboard) shows from now on as
        // well as the one recorded: the next follow repaints both places. A blink's step ends
        // with a follow of the selection it left unchanged.
        const ShownSelection now = SelectionShownNow();
        if (!now.highlight && now.scale == mShownSelection.scale && now.area != mShownSelection.area &&
            ShownSelection::InPixels(now.area, now.scale).intersects(region))
            mShownSelection.area += now.area;
    }

    QPainter painter(this);
    painter.setClipRegion(region);
    mUnderCaretUse = UnderCaretUseFor(region, painter);
    if (mUnderCaretUse == UnderCaretUse::kPut) ++mRepaintStats.keptBlinks;
    DrawArea(painter, region);
    mUnderCaretUse = UnderCaretUse::kNone;
    mDisplayPane->DrawGuide(painter);
}

// A highlight that only grew or shrank changes where the two differ; a caret that moved, or a
// caret that became a highlight or the other way round, changes both places whole. The two are
// compared in the text's units: compared in pixels, each rounded outwards, an edge that the two
// share within a pixel would hide a row that one of them paints and the other does not.
void KMFolioTextView::FollowSelection() {
    const ShownSelection now = SelectionShownNow();
    const bool same = now.area == mShownSelection.area && now.highlight == mShownSelection.highlight &&
                      now.scale == mShownSelection.scale;
    const bool bothHighlights =
        now.highlight && mShownSelection.highlight && now.scale == mShownSelection.scale;
    const QRegion changed =
        bothHighlights ? ShownSelection::InPixels(now.area.xored(mShownSelection.area), now.scale)
                       : ShownSelection::InPixels(now.area, now.scale)
                             .united(ShownSelection::InPixels(mShownSelection.area, mShownSelection.scale));
    mShownSelection = now;
    FollowMarkAtCaret();
    FollowSmartTypeRest();
    if (same || changed.isEmpty()) return;
    update(changed & rect());
}

KMFolioTextView::ShownSelection KMFolioTextView::SelectionShownNow() {
    ShownSelection now;
    KVFolioText* text = GetFolioText();
    if (!text || !isVisible()) return now;
    now.scale = DisplayScale(*text);
    for (const TextEngine::Rect& r : TextEngine::GetShownSelectionArea(text->GetEngineRef())) {
        const QRect box(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right - r.left),
                        static_cast<int>(r.bottom - r.top));
        if (!now.firstBox) now.firstBox = box;
        now.area += box;
    }
    now.highlight = !text->GetSelection().IsEmpty();
    StampShownSelection(now);
    return now;
}

QRegion KMFolioTextView::ShownSelection::InPixels(const QRegion& area, double scale) {
    QRegion pixels;
    for (const QRect& r : area)
        pixels += QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale)
                      .toAlignedRect()
                      .adjusted(-1, -1, 1, 1);
    return pixels;
}

void KMFolioTextView::CountRepaint(const QRegion& region) {
    ++mRepaintStats.paints;
    mRepaintStats.rectangles += region.rectCount();
    for (const QRect& area : region)
        mRepaintStats.pixels += static_cast<long long>(area.width()) * area.height();
    if (QRegion(rect()).subtracted(region).isEmpty()) ++mRepaintStats.wholeViewPaints;
}

void KMFolioTextView::DrawArea(QPainter& painter, const QRegion& region) {
    KVFolioText* text = GetFolioText();
    if (!text || region.isEmpty()) return;
    const StPainting painting(mPainting);
    // A line that is drawn again as it was, where it was or moved, is put back from its picture.
    const TextEngine::KeptLinePicturesScope pictures;
    const KVFolioUtils::ExternalDrawingScope external(text->GetEngineRef());
    const StSetDisplayPane pane(*text, mDisplayPane.get());
    const KVPaintSurface saved = static_cast<KVTextInterface&>(*text).GetPaintSurface();
    bool replaced = false;
    // A view that gave up the focus left the text without a surface, and a panel beside the one
    // with the focus is drawn while the text holds that one's: each is drawn on its own surface,
    // within its own bounds.
    const KVPaintSurface own = GetPaintSurface();
    if (!saved.IsValid() || saved.GetImp() != own.GetImp()) {
        if (!saved.IsValid() && QApplication::activeWindow() != window())
            KVLogStream::Log(kInvalidSurfaceLog);
        text->SetPaintSurface(own, false);
        replaced = true;
    }
    // The text has one scroll position, which a window that is not the active one may have lost
    // to the engine's own moves: each view draws at its own pane's place, and the text is given
    // back what it had.
    const KVGenericPoint<int> kept = text->GetScrollPosition();
    const KVGenericPoint<int> place = mDisplayPane->GetScrollPosition();
    if (place != kept) text->SetScrollPositionRaw(place);
    // Each run is drawn once within its bounds; the painter's clip keeps the pixels to the region.
    const std::vector<QRect> runs = RowRuns(region);
    if (static_cast<int>(runs.size()) <= kMostRectanglesDrawnApart) {
        for (const QRect& area : runs) DrawTextIn(painter, area);
    } else {
        DrawTextIn(painter, region.boundingRect());
    }
    mRepaintStats.bands +=
        static_cast<int>(runs.size()) <= kMostRectanglesDrawnApart ? static_cast<int>(runs.size()) : 1;
    if (place != kept) text->SetScrollPositionRaw(kept);
    if (replaced) text->SetPaintSurface(saved, false);
}

// Each area is drawn within itself, clipped in view pixels: what the page decorations fill
// reaches no other area drawn before it. The text is drawn for the band of the view's whole width
// that holds the area, a pixel taller, in its units rounded outwards: lines are whole across their
// pages, and a line is drawn wherever it meets the band, its page colour and marks too.
void KMFolioTextView::DrawTextIn(QPainter& painter, const QRect& area) {
    KVFolioText& text = *GetFolioText();
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    // A blink's paint puts back the text under the caret as it was drawn, or keeps it as drawn now.
    const UnderCaretPut put = PutUnderCaret(painter, area);
    const bool take = mUnderCaretUse == UnderCaretUse::kTake;
    const QTransform toDevice = painter.deviceTransform();
    ApplyZoom(painter, text);
    KVGraphics graphics(std::make_unique<KMGraphicsImp>(painter, ToRect(rect())));
    const QRect band(0, area.top() - 1, width(), area.height() + 2);
    const KVGenericRect<int> units = ToTextUnits(band, DisplayScale(text));
    if (put == UnderCaretPut::kNone) {
        DrawBackground(painter, units);
        // The SmartType rest goes with its line where it can; otherwise it is drawn over the text.
        const TextEngine::LineExtraGlyphs* rest = SmartTypeRestWithLine(graphics, units);
        std::optional<TextEngine::LineExtraGlyphsScope> restWithLine;
        if (rest) restWithLine.emplace(*rest);
        text.DrawRect(graphics, units);
        DrawSpellingMarks(painter, units);
        if (restWithLine && restWithLine->WereDrawn()) {
            ++mRestDrawnWithLine;
        } else {
            DrawSmartTypeRest(graphics, units);
        }
        if (take) TakeUnderCaret(painter, area, toDevice);
    }
    if (put != UnderCaretPut::kWhole) text.DrawShownSelection(graphics, units);
    if (take || put == UnderCaretPut::kText) TakeOverCaret(painter, area, toDevice);
    // The marks a command delegate draws over the text (the other writers' carets of a session).
    if (auto* target = dynamic_cast<KVCommandTarget*>(&text))
        if (KVSPTextCommandDelegate* delegate = target->GetCommandDelegate())
            delegate->DrawTextRange(*target, {0, text.GetTextLength()}, graphics);
    painter.restore();
}

void KMFolioTextView::DrawBackground(QPainter& painter, const KVGenericRect<int>& area) {
    if (!mDrawBackground) return;
    painter.fillRect(QRect(area.x, area.y, area.width, area.height),
                     KMColor::ToQColor(GetFolioText()->GetBackgroundColor()));
}

bool KMFolioTextView::LockFocus() {
    if (mPainting) {
        ++mFocusDepth;
        return true;
    }
    if (mFocusDepth == 0) {
        auto lock = std::make_unique<KMScopedFocusLock>(this);
        if (!lock->IsLocked()) return false;
        QPainter* painter = lock->GetPainter();
        if (painter && GetFolioText()) ApplyZoom(*painter, *GetFolioText());
        mEnginePort->SetPainter(painter, height());
        mFocusLock = std::move(lock);
        if (KVFolioText* text = GetFolioText()) mScrollAtFocus = text->GetScrollPosition();
    }
    ++mFocusDepth;
    return true;
}

void KMFolioTextView::UnlockFocus() {
    if (mFocusDepth == 0 || --mFocusDepth > 0) return;
    // The paint event's own focus ends with nothing to release.
    if (!mFocusLock) return;
    mEnginePort->SetPainter(nullptr, 0);
    mFocusLock.reset();
    // What the change moved below the view waits for idle time; what the view shows is laid out
    // before the selection and the page decorations are compared.
    KVFolioText* text = GetFolioText();
    if (text) text->GetLayoutWatch().LayOutShownPages();
    // An edit may scroll the text itself (a page break, an undo bringing its change into view)
    // without telling the pane; the pane takes the position the text moved to in this focus and
    // repaints what moved.
    if (text && text->GetScrollPosition() != mScrollAtFocus) mDisplayPane->SyncScrollPosition();
    FollowSelection();
    if (text) text->FollowDecorations();
}

bool KMFolioTextView::IsFocused() const {
    return mPainting || mFocusDepth > 0;
}

// ---- Bounds, focus and window ------------------------------------------------------------------

void KMFolioTextView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The text compares a new surface's bounds with the shown one's. A text drawing on the view
    // takes the new surface at once, at the pane's scroll position now: taken up later (by a caret
    // blink, a key), it would take the text back to where it stood when the surface was made.
    KVFolioText* text = GetFolioText();
    const bool shown = text && mSurface &&
                       static_cast<KVTextInterface&>(*text).GetPaintSurface().GetImp() == mSurface->GetImp();
    mSurface.reset();
    if (shown) text->SetPaintSurface(GetPaintSurface(), false);
    UpdateVisibleRect();
}

void KMFolioTextView::UpdateVisibleRect() {
    KVFolioText* text = GetFolioText();
    if (!text) return;
    const KVGenericRect<int> bounds = ToRect(rect());
    KVGenericPoint<int> position = mDisplayPane->GetScrollPosition();
    if (bounds.width >= text->GetViewRect().width && position.x != 0) {
        position.x = 0;
        mDisplayPane->SetScrollPosition(position);
    }
    text->SetScrollPosition(position);
    mDisplayPane->UpdateDisplay();
    text->SetVisibleRect(bounds);
}

void KMFolioTextView::SyncToDisplay() {
    KVFolioText* text = GetFolioText();
    if (!text) return;
    const KVGenericPoint<int> position = mDisplayPane->GetScrollPosition();
    if (text->GetScrollPosition() == position) return;
    if (!IsFirstResponder())
        KVNotificationCenter::GetInstance().PostNotification(
            kSwitchDocumentPane, static_cast<const KVDisplayPane*>(mDisplayPane.get())->GetSubjectSender());
    text->SetScrollPosition(position);
}

void KMFolioTextView::KeepSelection(const KVGenericRange<int>& range) {
    KVFolioText* text = GetFolioText();
    // A selection the text has already is left as it is: a caret set again would take the style
    // of the character before it for typing, and lose the one a new paragraph's element chose.
    if (text && text->GetSelection() != range) text->SetSelection(KVRangeSpec(range), false);
}

void KMFolioTextView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (window()->isVisible()) Activate();
}

// A menu or a pop-up list takes the focus while it is open and gives it back: the view stays the
// active one, its selection shown, as when a menu opens over a window.
void KMFolioTextView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason) return;
    Deactivate();
}

void KMFolioTextView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !GetFolioText()) return;
    if (IsFirstResponder()) {
        Activate();
    } else if (!window()->isActiveWindow()) {
        const bool locked = LockFocus();
        GetFolioText()->SetActive(false);
        if (locked) UnlockFocus();
        update();
    }
}

void KMFolioTextView::Activate() {
    if (!GetFolioText()) return;
    const bool locked = LockFocus();
    mDisplayPane->Activate();
    if (locked) UnlockFocus();
}

// The pane keeps the selection while the view is inactive and gives it back on activation.
void KMFolioTextView::Deactivate() {
    KVFolioText* text = GetFolioText();
    if (!text) return;
    {
        const bool locked = LockFocus();
        mDisplayPane->RememberSelection();
        text->SetActive(false);
        if (locked) UnlockFocus();
    }
    KVNotificationCenter::GetInstance().PostNotification(
        KMFolioTextPP::kPaneDeactivated,
        static_cast<const KVDisplayPane*>(mDisplayPane.get())->GetSubjectSender());
    text->SetPaintSurface(KVPaintSurface(), false);
    text->SetPane(static_cast<KVDisplayPane*>(nullptr));
}

// ---- Keys and mouse ----------------------------------------------------------------------------

void KMFolioTextView::LogUnfocusedInput(const char* inactiveWindowLog, const char* unfocusedLog) const {
    if (!window()->isActiveWindow()) KVLogStream::Log(inactiveWindowLog);
    if (window()->focusWidget() != this) KVLogStream::Log(unfocusedLog);
}

void KMFolioTextView::keyPressEvent(QKeyEvent* event) {
    KMKeyTranslator::TrackKeyHeld(*event);
    LogUnfocusedInput(kKeyInNonKeyWindowLog, kKeyInNonFocusedViewLog);
    if (!mDisplayPane) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A key without characters (a modifier pressed alone, a dead key) is no key of the text: the
    // text would take it as a typing step, ending the typing run and dropping the redo history.
    const KVKey key = KMKeyTranslator::TranslateKey(*event);
    if (key.IsCharacterKey() && key.GetCharacters().empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (RunEditingKey(*event)) return;
    // SmartType looks at the key after the text took it (and a key that moved only in the list
    // changed the rest without an edit): the rest is followed once, when the key is done.
    bool handled = false;
    {
        const StFlag deferring(mDeferRestFollow);
        handled = HandleTypedKey(key, event->modifiers());
    }
    if (handled || mRestFollowDeferred) FollowSmartTypeRest();
    UpdateKeyDamage();
    RepaintThenFinishPageBreaks();
    if (handled) return;
    if (!RunUndoKey(*event) && !RunZoomKey(*event)) QWidget::keyPressEvent(event);
}

// Cut, Copy, Paste and Select All keys run the Edit menu's commands, validated as the menu
// validates them; like a menu's keys they come before the text's own keys and macros. The menu
// items only show the keys: their actions are validated when a menu opens, so a shortcut of
// theirs could be disabled while its command may run.
bool KMFolioTextView::RunEditingKey(const QKeyEvent& event) {
    struct Binding {
        QKeySequence::StandardKey key;
        std::int32_t command;
    };
    static constexpr Binding kBindings[] = {
        {QKeySequence::Cut, KMTextCommandIDs::kCut},
        {QKeySequence::Copy, KMTextCommandIDs::kCopy},
        {QKeySequence::Paste, KMTextCommandIDs::kPaste},
        {QKeySequence::SelectAll, KMTextCommandIDs::kSelectAll},
    };
    for (const Binding& binding : kBindings) {
        if (!event.matches(binding.key)) continue;
        if (KMCommandUtils::IsCommandEnabled(binding.command, *this))
            PerformCommand(KMCommandSender::ForCommand(binding.command));
        return true;
    }
    return false;
}

bool KMFolioTextView::ClaimsShortcut(const QKeyEvent& event) const {
    KVFolioText* text = GetFolioText();
    if (!mDisplayPane || !text) return false;
    return text->ClaimsShortcutKey(KMKeyTranslator::TranslateKeyEvent(event));
}

// Ctrl+"=" on the keypad is taken and does nothing.
bool KMFolioTextView::RunZoomKey(const QKeyEvent& event) {
    if (!event.modifiers().testFlag(Qt::ControlModifier) || event.text().isEmpty()) return false;
    const QChar first = event.text().front();
    if (first == u'+' || (first == u'=' && !event.modifiers().testFlag(Qt::KeypadModifier))) {
        emit ZoomInRequested();
    } else if (first == u'-') {
        emit ZoomOutRequested();
    } else if (first != u'=') {
        return false;
    }
    return true;
}

// Undo (Ctrl+Z) and Redo (Ctrl+Shift+Z, or the platform's own keys) that the text did not take
// undo and redo the text's history.
bool KMFolioTextView::RunUndoKey(const QKeyEvent& event) {
    const bool undo = event.matches(QKeySequence::Undo);
    const bool redo = !undo && (event.matches(QKeySequence::Redo) ||
                                event.keyCombination() ==
                                    QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z));
    if (!undo && !redo) return false;
    mDisplayPane->RunUndo(undo ? KMFolioTextPP::UndoStep::kUndo : KMFolioTextPP::UndoStep::kRedo);
    return true;
}

void KMFolioTextView::keyReleaseEvent(QKeyEvent* event) {
    KMKeyTranslator::TrackKeyHeld(*event);
    QWidget::keyReleaseEvent(event);
}

// An input method commits finished text only (the view shows no composition); its replacement
// range, relative to the caret, is replaced exactly: an empty range keeps the text around the
// caret, a longer one goes entirely.
void KMFolioTextView::inputMethodEvent(QInputMethodEvent* event) {
    if (!mDisplayPane || !GetFolioText()) {
        event->ignore();
        return;
    }
    LogUnfocusedInput(kTextInNonKeyWindowLog, kTextInNonFocusedViewLog);
    const bool replacing = SelectReplacement(event->replacementStart(), event->replacementLength());
    const std::string commit = event->commitString().toStdString();
    if (!commit.empty()) {
        InsertText(commit);
    } else if (replacing) {
        mDisplayPane->DeleteSelection();
        mDisplayPane->RedrawCaret();
    }
    event->accept();
}

bool KMFolioTextView::SelectReplacement(int start, int length) {
    if (length <= 0) return false;
    KVFolioText& text = *GetFolioText();
    const int caret = text.GetSelection().start;
    const int size = text.GetTextLength();
    const int from = std::clamp(caret + start, 0, size);
    const int to = std::clamp(caret + start + length, from, size);
    if (from == to) return false;
    KeepSelection({from, to});
    return true;
}

void KMFolioTextView::InsertText(const std::string& textUTF8) {
    KVFolioText* text = GetFolioText();
    if (!mDisplayPane || !text) return;
    if (textUTF8 == "\n\n") {
        InsertNewline();
        return;
    }
    if (ShouldProcessSpokenText() && ProcessSpokenText(textUTF8)) return;
    const int start = text->GetSelection().start;
    const KVInsertedText::Place place{
        start >= 1 ? text->GetCharacterAt(start - 1) : u'\0',
        start >= 2 ? text->GetCharacterAt(start - 2) : u'\0',
        KVAbstractSingleton<KMLanguageUtils>::GetInstance().GetKeyboardLanguage() ==
            KVLanguageUtils::kEnglish,
        GetCurrentElementType()};
    const KVInsertedText::Spoken spoken =
        ShouldProcessSpokenText() ? KVInsertedText::Spoken::kOn : KVInsertedText::Spoken::kOff;
    const std::string fitted = KVInsertedText::Fit(textUTF8, spoken, place);
    if (!fitted.empty()) mDisplayPane->HandleKey(KVKey(fitted), Qt::NoModifier);
}

void KMFolioTextView::InsertNewline() {
    if (mDisplayPane && GetFolioText()) mDisplayPane->HandleKey(KVKey(KVKey::kEnter), Qt::NoModifier);
}

void KMFolioTextView::InsertTab() {
    if (mDisplayPane && GetFolioText()) mDisplayPane->HandleKey(KVKey(KVKey::kTab), Qt::NoModifier);
}

bool KMFolioTextView::ShouldProcessSpokenText() {
    bool on = true;
    if (KVPreferencesFactory::TryGetInstance()) KVPreferences().GetBool(kUseSpeechCommands, on);
    return on;
}

QVariant KMFolioTextView::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
        case Qt::ImEnabled:
            return true;
        case Qt::ImCursorRectangle: {
            KVFolioText* text = GetFolioText();
            if (!text) return QRect();
            const KVGenericRect<int> caret = text->GetCaretRect(KVRangeSpec(text->GetSelection().start));
            return QRect(caret.x, caret.y, caret.width, caret.height);
        }
        case Qt::ImCursorPosition:
        case Qt::ImAnchorPosition:
            return 0;
        case Qt::ImSurroundingText:
        case Qt::ImCurrentSelection:
            return QString();
        default:
            return QWidget::inputMethodQuery(query);
    }
}

// Tab and Backtab are keys of the text, not focus moves.
bool KMFolioTextView::focusNextPrevChild(bool) {
    return false;
}
