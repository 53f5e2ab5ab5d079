/*
 * Applies a command's enabled state and on/off state to a segmented control, either directly or
 * through a KMSegmentStates record. On the record path, Of copies what the control shows, command
 * objects write their answers into the copy, and ShowIn carries the differences back. A command
 * object is built over one of the two, and its setters look for the record first. An index or a
 * tag picks the segment that SetState changes, while SetEnabled reaches them all.
 */
#include "platform/UI/KMSegmentedControlCommandUIObject.h"

#include <QAbstractButton>
#include <QButtonGroup>

KMSegmentStates KMSegmentStates::Of(const QButtonGroup& control) {
    KMSegmentStates states;
    states.exclusive = control.exclusive();
    for (QAbstractButton* segment : control.buttons())
        states.segments.push_back({control.id(segment), segment->isEnabled(), segment->isChecked()});
    return states;
}

void KMSegmentStates::ShowIn(QButtonGroup& control) const {
    const QList<QAbstractButton*> buttons = control.buttons();
    const bool exclusive = control.exclusive();
    // An exclusive group keeps one button checked; its rule is lifted while the states are set.
    bool lifted = false;
    // Records and buttons are paired by position, so the record must be in the group's order. If
    // the lengths differ, the surplus on either side is left alone.
    for (qsizetype index = 0; index < buttons.size() && index < static_cast<qsizetype>(segments.size());
         ++index) {
        QAbstractButton& button = *buttons[index];
        const Segment& segment = segments[static_cast<std::size_t>(index)];
        if (button.isEnabled() != segment.enabled) button.setEnabled(segment.enabled);
        if (button.isCheckable() && button.isChecked() != segment.checked) {
            // Qt refuses to uncheck the checked button of an exclusive group. To move the mark
            // from segment 0 to segment 1, the loop meets segment 0 first and must be able to
            // clear it. The rule is lifted only at the first differing check, so a group whose
            // checks already match keeps it throughout.
            if (exclusive && !lifted) {
                control.setExclusive(false);
                lifted = true;
            }
            button.setChecked(segment.checked);
        }
    }
    if (lifted) control.setExclusive(exclusive);
}

KMSegmentedControlCommandUIObject::KMSegmentedControlCommandUIObject(QButtonGroup* control,
                                                                     std::int32_t commandID, int segmentIndex)
    : mControl(control), mCommandID(commandID), mSegmentIndex(segmentIndex) {}

KMSegmentedControlCommandUIObject::KMSegmentedControlCommandUIObject(KMSegmentStates* states,
                                                                     std::int32_t commandID, int segmentIndex)
    : mStates(states), mCommandID(commandID), mSegmentIndex(segmentIndex) {}

void KMSegmentedControlCommandUIObject::SetEnabled(bool enabled) {
    if (mStates) {
        for (KMSegmentStates::Segment& segment : mStates->segments) segment.enabled = enabled;
        return;
    }
    if (!mControl) return;
    for (QAbstractButton* segment : mControl->buttons()) segment->setEnabled(enabled);
}

void KMSegmentedControlCommandUIObject::SetState(int state) {
    if (mStates) {
        SetStatesState(state);
        return;
    }
    if (!mControl) return;
    if (mSegmentIndex == kByTag) {
        // By tag, off is ignored. With commands 10 and 11 on an exclusive control, on for 11
        // selects its segment and releases that of 10, and a later off for 10 changes nothing.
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

// As the control would: selecting a segment of an exclusive control deselects the others.
void KMSegmentedControlCommandUIObject::SetStatesState(int state) {
    std::vector<KMSegmentStates::Segment>& segments = mStates->segments;
    KMSegmentStates::Segment* addressed = nullptr;
    if (mSegmentIndex == kByTag) {
        if (state == kStateOff) return;
        for (KMSegmentStates::Segment& segment : segments)
            if (segment.tag == mCommandID) addressed = &segment;
    } else if (mSegmentIndex >= 0 && mSegmentIndex < static_cast<int>(segments.size())) {
        addressed = &segments[static_cast<std::size_t>(mSegmentIndex)];
    }
    if (!addressed) return;
    if (state == kStateOff) {
        addressed->checked = false;
        return;
    }
    // Clearing comes before setting, or the addressed segment would lose its mark too. With index
    // 2, the checks true, false, false become false, false, true.
    if (mStates->exclusive)
        for (KMSegmentStates::Segment& segment : segments) segment.checked = false;
    addressed->checked = true;
}

QAbstractButton* KMSegmentedControlCommandUIObject::SegmentAtIndex() const {
    const QList<QAbstractButton*> segments = mControl->buttons();
    if (mSegmentIndex < 0 || mSegmentIndex >= segments.size()) return nullptr;
    return segments[mSegmentIndex];
}

// An exclusive group keeps one button checked; its rule is lifted for the moment of clearing.
void KMSegmentedControlCommandUIObject::Deselect(QAbstractButton& segment) {
    // A segment that is already off needs no change to the group. Clearing can leave an exclusive
    // group with nothing checked, since turning the rule on again selects no button.
    if (!segment.isChecked()) return;
    const bool exclusive = mControl->exclusive();
    mControl->setExclusive(false);
    segment.setChecked(false);
    mControl->setExclusive(exclusive);
}
