#pragma once
// KVTabDragger: drags a tab along the ruler, or off it.

#include <memory>

#include "Common/Events/KVMouseListener.h"

class KVRuler;
class KVRulerTab;

// Drags a copy of the pressed tab (a new tab from the well is a tab not yet placed) while the
// tab itself is drawn as a ghost and the text shows a guide line. The copy snaps to sixteenths
// of an inch within the text area less half an inch at each end; above or below the ruler it is
// taken off. The drop changes the selection's tab stops in one undo step: a moved tab (type 25),
// a new one (23) or one dragged off (24); a drop where the drag began changes nothing. One per
// ruler; one drag at a time.
class KVTabDragger : public KVMouseListener {
public:
    explicit KVTabDragger(KVRuler& ruler);
    ~KVTabDragger() override;
    KVTabDragger(const KVTabDragger&) = delete;
    KVTabDragger& operator=(const KVTabDragger&) = delete;

    // The tab the next drag moves.
    void Target(KVRulerTab& tab);

    void BeginDrag() override;
    // Mouse location in ruler pixels.
    void Drag(KVMouseEvent& event) override;
    void EndDrag() override;
    // Ends a drag without changing the text (the ruler's objects are about to go).
    void Cancel();

    bool IsDragging() const { return mCopy != nullptr; }
    const KVRulerTab* GetCopy() const { return mCopy.get(); }

private:
    // Clears the stop at `from` and sets one of the kind at `to` (either may be kNotPlaced), in
    // one undo step on the client's text.
    void ApplyDrop(double from, double to, int kind);

    KVRuler& mRuler;
    KVRulerTab* mTab = nullptr;
    std::unique_ptr<KVRulerTab> mCopy;
};
