#pragma once
// KVRulerClient: the text side of a ruler.

#include <vector>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVStyleRunInfo.h"

class KVMouseListener;
class KVRangeSpec;
class KVUndoable;

// What a ruler reads from and changes in the text it shows (the platform text pane implements
// it): the zoom, the paragraph format and tab stops of a range, the text area's width, the guide
// line drawn over the text while a marker or tab is dragged, and the read-only state. Tab stop
// positions and paragraph values are points; the default tab spacing is inches. A tab stop of
// type 0 clears the stop at its position.
class KVRulerClient {
public:
    virtual ~KVRulerClient() = default;

    // Thousandths (1000 = 100 %).
    virtual int GetZoomLevel() = 0;
    // The zoom the text is drawn at, which sets the ruler's pixels per inch.
    virtual int GetDisplayZoomLevel() { return GetZoomLevel(); }
    virtual KVParagraphSpec GetParagraphSpec(const KVRangeSpec& range) = 0;
    virtual void SetParagraphDesc(const KVParagraphDesc& desc, const KVRangeSpec& range) = 0;
    // The text area in view pixels; the ruler uses its width.
    virtual KVGenericRect<int> GetTextWidth() = 0;
    virtual std::vector<KVStyleRunInfo> GetTabStops(const KVRangeSpec& range) = 0;
    virtual void SetTabStop(const KVStyleRunInfo& tab, const KVRangeSpec& range) = 0;
    virtual double GetDefaultTabSpacing(const KVRangeSpec& range) = 0;
    // The guide line over the text at a view x, and its removal.
    virtual void ShowGuide(int viewX) = 0;
    virtual void HideGuide() = 0;
    // A double click on the ruler: area 0 nothing hit, 2 a tab, 3 a margin marker. Answers the
    // listener that takes the rest of the press, or null.
    virtual KVMouseListener* OnDoubleClick(int /*area*/) { return nullptr; }
    // Whether the text asks the ruler to redraw (its zoom or width changed since last asked).
    virtual bool IsRulerRedrawNeeded() = 0;
    virtual bool IsReadOnly() = 0;

    // The sender of the client's "Selection Changed", "Scroll Position Changed",
    // "Appearance Changed" and "Paragraph Style Changed".
    virtual const void* GetRulerSender() const = 0;
    // The sender of the shown text's own notifications (its zoom's "Appearance Changed", its
    // "Undo Occurred"); null without a text.
    virtual const void* GetRulerTextSender() = 0;
    // Where the ruler's edits record their undo steps; null: no undo.
    virtual KVUndoable* GetRulerUndoable() = 0;
};
