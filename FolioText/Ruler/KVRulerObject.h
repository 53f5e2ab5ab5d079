#pragma once
// KVRulerObject: something the ruler draws and the mouse can take: a tab, a margin marker, the
// tab well.

#include <memory>

#include "Common/Events/KVMouseListener.h"
#include "Common/Graphics/KVGeometry.h"

class KVGraphics;
class KVRuler;

// The ruler an object belongs to, shared by the ruler and its objects: the ruler clears the
// alive flag when it goes, after which objects no longer ask it to redraw (its platform part is
// gone by then) but still take themselves off its list.
struct KVRulerObjectHolder {
    KVRuler* ruler = nullptr;
    bool alive = true;
};

// An object puts itself on its ruler's object list (drawn in list order, later ones on top) when
// it is made and takes itself off when it goes, asking the ruler to redraw where it was. Its
// position is inches from the ruler's zero point, kNotPlaced when it is off the ruler (then it
// has empty bounds: nothing drawn, nothing hit). Bounds are ruler pixels. A ghost is the object
// drawn faintly while its copy is dragged. Main thread only.
class KVRulerObject : public KVMouseListener {
public:
    using Rect = KVGenericRect<int>;
    static constexpr double kNotPlaced = -1.0;

    KVRulerObject(KVRuler& ruler, int kind);
    ~KVRulerObject() override;
    KVRulerObject(const KVRulerObject&) = delete;
    KVRulerObject& operator=(const KVRulerObject&) = delete;

    // Draws the object at its bounds; nothing here.
    virtual void Draw(KVGraphics& graphics);
    virtual Rect GetBounds() const { return mBounds; }
    virtual void SetBounds(const Rect& bounds) { mBounds = bounds; }

    double GetPosition() const { return mPosition; }
    bool IsPlaced() const { return mPosition != kNotPlaced; }
    // Moves the object: nothing when the position is unchanged; otherwise the old and the new
    // bounds are redrawn.
    void SetPosition(double inches);
    // Computes the bounds again at the same position (the ruler's scale changed).
    virtual void Relocate();
    bool IsGhost() const { return mGhost; }
    void SetGhost(bool ghost);
    bool IsVisible() const { return mVisible; }
    void SetVisible(bool visible) { mVisible = visible; }
    int GetKind() const { return mKind; }
    void SetKind(int kind) { mKind = kind; }
    // Whether the point (ruler pixels) lies in the bounds.
    bool Contains(const KVGenericPoint<int>& point) const;

protected:
    // The ruler while it lives; null once it has gone.
    KVRuler* GetRuler() const;
    // The bounds at a placed position.
    virtual Rect BoundsAt(double inches) const = 0;
    // Asks the ruler to redraw the bounds.
    void InvalidateBounds() const;

private:
    std::shared_ptr<KVRulerObjectHolder> mHolder;
    Rect mBounds;
    double mPosition = kNotPlaced;
    int mKind;
    bool mGhost = false;
    bool mVisible = true;
};
