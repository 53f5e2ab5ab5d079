#include "app/platform/Views/KMRuler.h"

#include <QPoint>
#include <QRect>

#include <utility>

#include "Common/Events/KVMouseEvent.h"
#include "Common/Events/KVMouseListener.h"
#include "FolioText/Ruler/KVRulerClient.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMRulerView.h"

KMRuler::KMRuler(KMRulerView& view) : mView(view) {}

KMRuler::~KMRuler() = default;

bool KMRuler::IsVisible() const {
    return !mView.isHidden();
}

// The text area's left edge in the strip: the page stands at the text view's left edge, moved by
// the horizontal scroll (document units at the display zoom), and the view lies where it lies
// under the strip.
int KMRuler::GetOriginOffset() const {
    return PageLeftInTextView() + TextViewOffset();
}

int KMRuler::PageLeftInTextView() const {
    KMFolioTextPP* pane = mView.GetClient();
    if (!pane) return 0;
    return -pane->GetScrollPosition().x * pane->GetDisplayZoomLevel() / 1000;
}

int KMRuler::TextViewOffset() const {
    KMFolioTextPP* pane = mView.GetClient();
    KMFolioTextView* view = pane ? pane->GetView() : nullptr;
    if (!view || view->window() != mView.window()) return 0;
    return view->mapTo(view->window(), QPoint(0, 0)).x() - mView.mapTo(mView.window(), QPoint(0, 0)).x();
}

KVRuler::Rect KMRuler::GetRulerRect() const {
    return {0, 0, mView.width(), mView.height()};
}

void KMRuler::InvalidateRect(const Rect& rect) {
    mView.update(QRect(rect.x + GetOriginOffset(), rect.y, rect.width, rect.height));
}

void KMRuler::Invalidate() {
    mView.update();
}

// The guide line is drawn in the text view.
int KMRuler::ToViewX(int x) const {
    return x + PageLeftInTextView();
}

void KMRuler::MouseDown(const KVMouseEvent& event) {
    KVRulerClient* client = GetClient();
    if (!client || client->IsReadOnly() || mDragger) return;
    KVMouseEvent local = ToRulerEvent(event);
    mDragger = KVRuler::MouseDown(local);
    if (mDragger) mDragger->BeginDrag();
}

void KMRuler::MouseDragged(const KVMouseEvent& event) {
    if (!mDragger) return;
    KVMouseEvent local = ToRulerEvent(event);
    mDragger->Drag(local);
}

void KMRuler::MouseUp(const KVMouseEvent& /*event*/) {
    KVMouseListener* dragger = std::exchange(mDragger, nullptr);
    if (dragger) dragger->EndDrag();
}

void KMRuler::MouseExited(const KVMouseEvent& event) {
    MouseDragged(event);
}
