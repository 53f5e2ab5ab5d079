#include "xml/Nodes/KVXMLTextStateNode.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextInterface.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

constexpr const char* kElement = "TextState";
using KVNotificationNames::kSelectionChanged;
constexpr int kDefaultZoom = 1000;

// A zoom below `below` (thousandths) is written as `scaling` percent.
struct ScalingRow {
    int below;
    int scaling;
};

const ScalingRow kScalingOfZoom[] = {
    {785, 75}, {928, 90}, {1142, 100}, {1428, 125}, {1661, 150}, {1875, 175}, {2250, 200}, {2625, 250},
};
constexpr int kHighestScaling = 300;

// A percentage up to `upTo` is read as `zoom` thousandths.
struct ZoomRow {
    int upTo;
    int zoom;
};

const ZoomRow kZoomOfScaling[] = {
    {79, 714}, {93, 857}, {114, 1000}, {142, 1285}, {166, 1571}, {188, 1857}, {225, 2000}, {263, 2429},
};
constexpr int kHighestZoom = 2857;

}  // namespace

int KVXMLTextStateNode::ScalingOfZoom(int zoom) {
    for (const ScalingRow& row : kScalingOfZoom) {
        if (zoom < row.below) return row.scaling;
    }
    return kHighestScaling;
}

int KVXMLTextStateNode::ZoomOfScaling(int scaling) {
    for (const ZoomRow& row : kZoomOfScaling) {
        if (scaling <= row.upTo) return row.zoom;
    }
    return kHighestZoom;
}

void KVXMLTextStateNode::Write() {
    KVXMLNewNode node(mDocument, kElement);
    node.SetIntAttribute("Scaling", ScalingOfZoom(mText.GetZoomLevel()));
    const KVGenericRange<int> selection = mText.GetRange(KVSelectionRangeSpec());
    node.SetAttribute("Selection", KVXMLUtils::FromPoint({selection.start, selection.end}));
    node.SetAttribute("ShowInvisibles", KVXMLUtils::FromBool(mText.GetShowInvisibles()));
}

void KVXMLTextStateNode::Read() {
    KVXMLReadNode node(mDocument, kElement);
    if (!node.Exists()) {
        ApplyDefaults();
        return;
    }
    const int scaling = mDocument.GetIntAttribute("Scaling");
    mText.SetZoomLevel(scaling == -1 ? kDefaultZoom : ZoomOfScaling(scaling));
    // Offsets from the file are cut to the text, so that the engine never sees one past its end.
    const int length = mText.GetTextSize();
    auto [start, end] = KVXMLUtils::ToPoint(node.GetAttribute("Selection"));
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    if (end < start) std::swap(start, end);
    mText.SetSelection(KVRangeSpec(start, end), false);
    KVNotificationCenter::GetInstance().PostNotification(kSelectionChanged, mText.GetSubjectSender());
    mText.SetShowInvisibles(KVXMLUtils::ToBool(node.GetAttribute("ShowInvisibles"), false));
}

void KVXMLTextStateNode::ApplyDefaults() {
    mText.SetZoomLevel(kDefaultZoom);
    mText.SetSelection(KVRangeSpec(0, 0), false);
    mText.SetShowInvisibles(false);
}
