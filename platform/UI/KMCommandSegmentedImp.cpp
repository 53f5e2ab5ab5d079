/*
 * Applies a command's state to one button of a button group, and its enabled state to every button
 * in the group.
 */
#include "platform/UI/KMCommandSegmentedImp.h"

#include <QAbstractButton>
#include <QButtonGroup>

KMCommandSegmentedImp::KMCommandSegmentedImp(QButtonGroup* control, int segmentID, std::int32_t tag)
    : mControl(control), mSegmentID(segmentID), mTag(tag) {}

void KMCommandSegmentedImp::SetEnabled(bool enabled) {
    if (!mControl) return;
    for (QAbstractButton* button : mControl->buttons()) button->setEnabled(enabled);
}

void KMCommandSegmentedImp::SetState(int state) {
    if (!mControl) return;
    QAbstractButton* segment = mControl->button(mSegmentID);
    // The group answers null for an id it has no button for.
    if (!segment) return;
    // A mixed state is handled like off: it clears the segment if checked.
    if (state == kStateOn) {
        segment->setChecked(true);
    } else if (segment->isChecked()) {
        // An exclusive group keeps one button checked; lift that rule to clear the selection.
        const bool exclusive = mControl->exclusive();
        mControl->setExclusive(false);
        segment->setChecked(false);
        mControl->setExclusive(exclusive);
    }
}
