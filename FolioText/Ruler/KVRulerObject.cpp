/*
 * Ties an object's lifetime, position and redraws to its ruler through the shared holder. A change
 * of position runs through Relocate, which stores new bounds and asks for a redraw.
 */
#include "FolioText/Ruler/KVRulerObject.h"

#include "FolioText/Ruler/KVRuler.h"

KVRulerObject::KVRulerObject(KVRuler& ruler, int kind) : mHolder(ruler.GetHolder()), mKind(kind) {
    // The derived part does not exist yet, so a virtual call made from here would not reach its
    // overrides.
    ruler.AddObject(*this);
}

KVRulerObject::~KVRulerObject() {
    InvalidateBounds();
    if (mHolder->ruler) mHolder->ruler->RemoveObject(*this);
}

void KVRulerObject::Draw(KVGraphics& /*graphics*/) {}

KVRuler* KVRulerObject::GetRuler() const {
    return mHolder->alive ? mHolder->ruler : nullptr;
}

void KVRulerObject::InvalidateBounds() const {
    KVRuler* ruler = GetRuler();
    if (ruler && !mBounds.IsEmpty()) ruler->InvalidateRect(mBounds);
}

void KVRulerObject::SetPosition(double inches) {
    if (inches == mPosition) return;
    // The old bounds must be reported before Relocate overwrites them, or the old image would stay
    // on screen.
    InvalidateBounds();
    mPosition = inches;
    Relocate();
}

void KVRulerObject::Relocate() {
    SetBounds(IsPlaced() ? BoundsAt(mPosition) : Rect());
    InvalidateBounds();
}

void KVRulerObject::SetGhost(bool ghost) {
    if (ghost == mGhost) return;
    mGhost = ghost;
    InvalidateBounds();
}

bool KVRulerObject::Contains(const KVGenericPoint<int>& point) const {
    const Rect bounds = GetBounds();
    return point.x >= bounds.x && point.x < bounds.Right() && point.y >= bounds.y &&
           point.y < bounds.Bottom();
}
