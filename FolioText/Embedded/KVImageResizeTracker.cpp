/*
 * Takes over three of the engine's hook entries and both automatic scrolling switches of a text
 * for as long as a tracker lives, and puts them back when it ends. Begin fills a process-wide
 * slot, MoveTo records the rectangle, and End empties the slot. The hooks are static functions
 * without a tracker argument, so they reach the current rectangle through that slot.
 */
#include "FolioText/Embedded/KVImageResizeTracker.h"

#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Graphics/KVPen.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/shape/TEShape.h"

namespace {

// The one slot of the process; a tracker left in it at exit goes with it.
std::unique_ptr<KVImageResizeTracker>& Slot() {
    static std::unique_ptr<KVImageResizeTracker> slot;
    return slot;
}

// The drawing kinds after which the whole view is drawn again first.
bool RedrawsView(std::int64_t kind) {
    return kind == 1 || kind == 2;
}

}  // namespace

// The switches are read in the initializer list, before the body turns them off, so the destructor
// can restore the text's own settings. The text is held by reference and must outlive the tracker.
KVImageResizeTracker::KVImageResizeTracker(KVFolioText& text)
    : mText(text),
      mSavedHorizontalScroll(text.IsHorizontalAutoScroll()),
      mSavedVerticalScroll(text.IsVerticalAutoScroll()) {
    mText.SetHorizontalAutoScroll(false);
    mText.SetVerticalAutoScroll(false);
    InstallHooks();
}

KVImageResizeTracker::~KVImageResizeTracker() {
    RestoreHooks();
    mText.SetHorizontalAutoScroll(mSavedHorizontalScroll);
    mText.SetVerticalAutoScroll(mSavedVerticalScroll);
}

// Only stores the rectangle; drawing is left to the hooks. Any call sets the moved flag, even one
// with an unchanged rectangle.
void KVImageResizeTracker::MoveTo(const KVGenericRect<int>& rect) {
    mRect = rect;
    mMoved = true;
}

KVImageResizeTracker* KVImageResizeTracker::GetCurrent() {
    return Slot().get();
}

KVImageResizeTracker& KVImageResizeTracker::Begin(KVFolioText& text) {
    // The old tracker must restore the hooks before the new one saves them; otherwise the new one
    // would save the old one's hooks as the originals.
    End();
    Slot() = std::make_unique<KVImageResizeTracker>(text);
    return *Slot();
}

// The slot is emptied before the tracker goes, so that its hooks see no tracker while it ends.
void KVImageResizeTracker::End() {
    const std::unique_ptr<KVImageResizeTracker> ending = std::move(Slot());
}

void KVImageResizeTracker::InstallHooks() {
    TextEngine::HookTable hooks{};
    // The whole table is read first so that the entries not replaced here are written back
    // unchanged.
    TextEngine::GetHooks(mText.GetEngineRef(), &hooks);
    mSavedHighlightRegion = hooks.highlightRegionProc;
    mSavedDrawHighlight = hooks.drawHighlightProc;
    mSavedCaret = hooks.caretProc;
    hooks.highlightRegionProc = HighlightRegionHook;
    hooks.drawHighlightProc = DrawHighlightHook;
    hooks.caretProc = CaretHook;
    TextEngine::SetHooks(mText.GetEngineRef(), &hooks, TextEngine::TextInvalidation::kKeep);
}

// Only the three entries go back: whatever else was installed meanwhile stays.
void KVImageResizeTracker::RestoreHooks() {
    TextEngine::HookTable hooks{};
    TextEngine::GetHooks(mText.GetEngineRef(), &hooks);
    hooks.highlightRegionProc = mSavedHighlightRegion;
    hooks.drawHighlightProc = mSavedDrawHighlight;
    hooks.caretProc = mSavedCaret;
    TextEngine::SetHooks(mText.GetEngineRef(), &hooks, TextEngine::TextInvalidation::kKeep);
}

void KVImageResizeTracker::HighlightRegionHook(TextEngine::Document*, TextEngine::MemoryRef,
                                               TextEngine::MemoryRef shape) {
    if (shape == nullptr) return;
    const KVImageResizeTracker* tracker = GetCurrent();
    if (tracker == nullptr) {
        // While no tracker is in the slot, as during End, the shape is given no rectangle.
        TextEngine::SetShapeRect(shape, nullptr);
        return;
    }
    const TextEngine::Rect rect = KVFolioUtils::RectToEngineRect(tracker->mRect);
    TextEngine::SetShapeRect(shape, &rect);
}

void KVImageResizeTracker::DrawHighlightHook(TextEngine::Document*, TextEngine::MemoryRef) {
    // Kind 0 draws the frame without invalidating the view.
    DrawFeedback(0);
}

std::int16_t KVImageResizeTracker::CaretHook(TextEngine::Document*, TextEngine::SelectionPoint*,
                                             std::int64_t verb) {
    DrawFeedback(verb);
    return 0;
}

void KVImageResizeTracker::DrawFeedback(std::int64_t kind) {
    const KVImageResizeTracker* tracker = GetCurrent();
    if (tracker == nullptr || !TextEngine::IsExternalDrawing(tracker->mText.GetEngineRef())) return;
    if (KVGraphicsFactory::TryGetInstance() == nullptr) return;
    if (RedrawsView(kind)) tracker->mText.Invalidate();
    const std::unique_ptr<KVGraphics> graphics = tracker->mText.CreateGraphics();
    if (!graphics) return;
    const KVGenericRect<int>& rect = tracker->mRect;
    // The inset applies on both sides: with an inset of 4, a 100 by 60 rectangle at (10, 20) gives
    // a 92 by 52 frame at (14, 24).
    const KVGenericRect<int> frame{rect.x + kFeedbackInset, rect.y + kFeedbackInset,
                                   rect.width - 2 * kFeedbackInset, rect.height - 2 * kFeedbackInset};
    graphics->DrawRect(frame, KVPen(1, 1, KVColor::Black, KVPen::kDashed), KVBrush::Hollow());
}
