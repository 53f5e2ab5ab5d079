#pragma once
// KMSegmentedControlCommandUIObject: the command UI object of a segmented control (a QButtonGroup
// whose buttons are the segments; a segment's tag is its id in the group, its index its place in
// the group's button list).

#include <QPointer>

#include <cstdint>
#include <vector>

#include "Common/UI/KVCommandUIObjectImp.h"

class QAbstractButton;
class QButtonGroup;

// What the segments of a control are to show, written by a validation before anything is shown:
// a control shown afresh on every validation would repaint each time even when nothing changed.
struct KMSegmentStates {
    struct Segment {
        std::int32_t tag;
        bool enabled;
        bool checked;
        bool operator==(const Segment&) const = default;
    };
    std::vector<Segment> segments;  // in the group's order
    bool exclusive = false;

    // The control as it shows now.
    static KMSegmentStates Of(const QButtonGroup& control);
    // Shows the states in the control, changing only the segments whose state differs (so a
    // segment repaints only when it changes); the control must have the same segments.
    void ShowIn(QButtonGroup& control) const;
    bool operator==(const KMSegmentStates&) const = default;
};

// Enabling acts on the whole control at once (not on a validation answer). The state addresses
// one segment: by its index, or, with index kByTag, the segment whose tag is the command id.
// Titles and check marks are ignored. Made over a control it acts on the control's segments; made
// over states it writes them, and an exclusive control's selected segment stays the only one.
class KMSegmentedControlCommandUIObject : public KVCommandUIObjectImp {
public:
    static constexpr int kByTag = -1;
    static constexpr const char* kTitle = "Segmented Control from a toolbar";

    KMSegmentedControlCommandUIObject(QButtonGroup* control, std::int32_t commandID, int segmentIndex);
    // The states must outlive this object.
    KMSegmentedControlCommandUIObject(KMSegmentStates* states, std::int32_t commandID, int segmentIndex);

    void SetTitle(const std::string&) override {}
    std::string GetTitle() const override { return kTitle; }
    void SetEnabled(bool enabled) override;
    // On selects the addressed segment; off deselects the segment at the index, and does nothing
    // for a segment addressed by tag.
    void SetState(int state) override;
    void SetMarked(bool) override {}
    std::int32_t GetTag() const override { return mCommandID; }

private:
    QAbstractButton* SegmentAtIndex() const;
    void Deselect(QAbstractButton& segment);
    void SetStatesState(int state);

    QPointer<QButtonGroup> mControl;
    KMSegmentStates* mStates = nullptr;
    std::int32_t mCommandID;
    int mSegmentIndex;
};
