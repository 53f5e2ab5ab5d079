#pragma once
// KMCommandSegmentedImp: the command UI object of one segment of a segmented control (an
// exclusive QButtonGroup).

#include <QPointer>

#include "Common/UI/KVCommandUIObjectImp.h"

class QButtonGroup;

// Enabled state: the whole control. State on selects this object's segment; off clears it when
// it is the selected one. Titles and marks are ignored; answers the tag it was made with.
class KMCommandSegmentedImp : public KVCommandUIObjectImp {
public:
    KMCommandSegmentedImp(QButtonGroup* control, int segmentID, std::int32_t tag);

    void SetTitle(const std::string&) override {}
    std::string GetTitle() const override { return std::string(); }
    void SetEnabled(bool enabled) override;
    void SetState(int state) override;
    void SetMarked(bool) override {}
    std::int32_t GetTag() const override { return mTag; }

private:
    QPointer<QButtonGroup> mControl;
    int mSegmentID;
    std::int32_t mTag;
};
