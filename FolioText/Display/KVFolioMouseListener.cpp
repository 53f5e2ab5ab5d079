#include "FolioText/Display/KVFolioMouseListener.h"

#include <cstdint>
#include <utility>

#include "Common/Events/KVMouseEvent.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Display/KVMouseAction.h"
#include "FolioText/Display/KVScopedDrawPrep.h"
#include "FolioText/Embedded/KVEmbeddedRefMsgHandler.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/memory/TEMemory.h"
#include "engine/select/TEMouse.h"
#include "engine/select/TESelection.h"

namespace {

// The pane that brackets the text's drawing (the text's drawing-preparation face).
KVDrawPrepMgr* DrawingPane(const KVFolioText& text) {
    return text.GetPane();
}

}  // namespace

KVFolioMouseListener::KVFolioMouseListener(KVFolioText& text) : mText(text) {
    mText.SetMouseListener(this);
}

// The text must not keep a listener that is gone.
KVFolioMouseListener::~KVFolioMouseListener() {
    if (mTextAlive && mText.GetMouseListener() == this)
        mText.SetMouseListener(static_cast<KVMouseListener*>(nullptr));
}

KVMouseListener* KVFolioMouseListener::MouseDown(KVMouseEvent& event) {
    if (!mTextAlive) return nullptr;
    const KVScopedDrawPrep drawing(DrawingPane(mText));
    if (OfferToEmbeddedObject(event) || OfferToMarginControls(event)) {
        mPress = Press::kTakenByObject;
        return nullptr;
    }
    mPress = Press::kSelecting;
    // An action no press ran is stale: it goes, and this press only places the caret.
    if (mPendingAction) {
        mPendingAction.reset();
        mPress = Press::kConsumedByAction;
    }
    Select(event, TextEngine::kMouseDown, 0);
    RunPendingAction(event);
    mText.OnMouseClick(event);
    return nullptr;
}

void KVFolioMouseListener::MouseDragged(KVMouseEvent& event) {
    if (!mTextAlive) return;
    const KVScopedDrawPrep drawing(DrawingPane(mText));
    // A copy: the handler may replace itself while it runs.
    if (const PressHandler handler = mDragHandler) handler(event);
    if (mPress == Press::kSelecting) Select(event, TextEngine::kMouseMoved, TextEngine::kUnitAnchored);
}

void KVFolioMouseListener::MouseUp(KVMouseEvent& event) {
    if (!mTextAlive) return;
    const KVScopedDrawPrep drawing(DrawingPane(mText));
    if (mPress == Press::kSelecting || mPress == Press::kConsumedByAction) {
        Select(event, TextEngine::kMouseUp, 0);
        SelectSentenceOnCommandClick(event);
    }
    EndPress(event);
}

void KVFolioMouseListener::SetPendingMouseAction(std::unique_ptr<KVMouseAction> action) {
    mPendingAction = std::move(action);
}

// Taken out before it runs, so that it may install the action of a later press.
void KVFolioMouseListener::RunPendingAction(const KVMouseEvent& event) {
    if (!mPendingAction) return;
    mPress = Press::kConsumedByAction;
    const std::unique_ptr<KVMouseAction> action = std::move(mPendingAction);
    action->Run(event);
}

void KVFolioMouseListener::SelectSentenceOnCommandClick(const KVMouseEvent& event) {
    if (!event.IsCommandDown()) return;
    const KVGenericRange<int> selection = mText.GetSelection();
    if (selection.start < selection.end) return;
    mText.ChangeSelection(KVSentenceRangeSpec(KVRangeSpec(selection.start)),
                          KVFolioText::CaretDisplay::kShown);
}

// The object under the press, when the text's handler serves its kind, may take the press.
bool KVFolioMouseListener::OfferToEmbeddedObject(const KVMouseEvent& event) {
    const KVEmbeddedRefMsgHandler* handler = mText.GetEmbeddedMsgHandler();
    if (handler == nullptr) return false;
    const KVEmbeddedObjectRef object = mText.GetEmbeddedRefAtPoint(event.GetLocation());
    if (object.IsNull() || !handler->HandlesRefType(static_cast<int>(object.GetKind()))) return false;
    return handler->HandleMouseDown(mText, object, event);
}

// The press comes in view pixels; the controls are placed in document units, which the display
// zoom scales to pixels.
bool KVFolioMouseListener::OfferToMarginControls(const KVMouseEvent& event) {
    const int zoom = mText.GetDisplayZoom();
    if (zoom <= 0) return false;
    const KVGenericPoint<int> at = event.GetLocation();
    const auto unscaled = [zoom](int pixels) {
        return static_cast<int>(static_cast<std::int64_t>(pixels) * KVFolioText::kDefaultZoom / zoom);
    };
    return mText.HandleMarginClick({unscaled(at.x), unscaled(at.y)}, event.GetClickCount());
}

void KVFolioMouseListener::Select(const KVMouseEvent& event, std::int64_t verb, std::int64_t extraFlags) {
    const TextEngine::Point window = KVFolioUtils::PointToEnginePoint(event.GetLocation());
    const TextEngine::MemoryLock lock(mText.GetEngineRef());
    TextEngine::DragSelect(lock.As<TextEngine::Document>(), window, verb,
                           KVFolioUtils::MouseModifiers(event) | extraFlags, nullptr,
                           TextEngine::AutoScroll::kAllowed);
}

// The drag handler goes with the press; the release handler is taken out before it runs, so
// that one it installs for a later press stays.
void KVFolioMouseListener::EndPress(const KVMouseEvent& event) {
    mPress = Press::kNone;
    mDragHandler = nullptr;
    const PressHandler release = std::exchange(mReleaseHandler, nullptr);
    if (release) release(event);
}
