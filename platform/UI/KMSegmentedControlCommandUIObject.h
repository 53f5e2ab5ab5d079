#pragma once
// KMSegmentedControlCommandUIObject: the command UI object of a segmented control (a QButtonGroup
// whose buttons are the segments; a segment's tag is its id in the group, its index its place in
// the group's button list).

#include <QPointer>

#include "Common/UI/KVCommandUIObjectImp.h"

class QAbstractButton;
class QButtonGroup;

// Enabling acts on the whole control at once (not on a validation answer). The state addresses
// one segment: by its index, or, with index kByTag, the segment whose tag is the command id.
// Titles and check marks are ignored.
class KMSegmentedControlCommandUIObject : public KVCommandUIObjectImp {
public:
    static constexpr int kByTag = -1;
    static constexpr const char* kTitle = "Segmented Control from a toolbar";

    KMSegmentedControlCommandUIObject(QButtonGroup* control, std::int32_t commandID, int segmentIndex);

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

    QPointer<QButtonGroup> mControl;
    std::int32_t mCommandID;
    int mSegmentIndex;
};
