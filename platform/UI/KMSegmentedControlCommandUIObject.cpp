#include "platform/UI/KMSegmentedControlCommandUIObject.h"

#include <QAbstractButton>
#include <QButtonGroup>

KMSegmentedControlCommandUIObject::KMSegmentedControlCommandUIObject(QButtonGroup* control,
                                                                     std::int32_t commandID, int segmentIndex)
    : mControl(control), mCommandID(commandID), mSegmentIndex(segmentIndex) {}

void KMSegmentedControlCommandUIObject::SetEnabled(bool enabled) {
    if (!mControl) return;
    for (QAbstractButton* segment : mControl->buttons()) segment->setEnabled(enabled);
}

void KMSegmentedControlCommandUIObject::SetState(int state) {
    if (!mControl) return;
    if (mSegmentIndex == kByTag) {
        if (state == kStateOff) return;
        if (QAbstractButton* segment = mControl->button(mCommandID)) segment->setChecked(true);
        return;
    }
    QAbstractButton* segment = SegmentAtIndex();
    if (!segment) return;
    if (state != kStateOff) {
        segment->setChecked(true);
    } else {
        Deselect(*segment);
    }
}

QAbstractButton* KMSegmentedControlCommandUIObject::SegmentAtIndex() const {
    const QList<QAbstractButton*> segments = mControl->buttons();
    if (mSegmentIndex < 0 || mSegmentIndex >= segments.size()) return nullptr;
    return segments[mSegmentIndex];
}

// An exclusive group keeps one button checked; its rule is lifted for the moment of clearing.
void KMSegmentedControlCommandUIObject::Deselect(QAbstractButton& segment) {
    if (!segment.isChecked()) return;
    const bool exclusive = mControl->exclusive();
    mControl->setExclusive(false);
    segment.setChecked(false);
    mControl->setExclusive(exclusive);
}
