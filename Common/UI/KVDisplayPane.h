#pragma once
// KVDisplayPane: base of the panes that show a document's content.
#include <list>
#include <utility>
#include "Common/Notify/KVSubject.h"
#include "Common/Text/KVGenericRange.h"

// Text displays, scene panes, board panes and editable text fields derive from it and override
// what they support; the base answers neutral defaults. The operations no pane overrides yet
// keep their places (Reserved*) so that every pane keeps the same interface.
class KVDisplayPane : public KVSubject {
public:
    using RangeList = std::list<KVGenericRange<int>>;

    ~KVDisplayPane() override = default;

    virtual void Activate() {}
    // View modes of the script display: 0 normal, 1 page, 2 speed.
    virtual void SetViewMode(int) {}
    virtual int GetViewMode() { return 0; }
    virtual void ReservedOperation() {}
    virtual bool HasFocus() { return false; }
    virtual void TakeFocus() {}
    virtual int ReservedQuery() { return 0; }
    virtual int GetZoomLevel() { return 100; }
    virtual void SetReservedValue(int) {}
    // A range of values, {50, 300} by default.
    virtual std::pair<int, int> GetReservedRange() { return {50, 300}; }
    virtual int GetReservedLevel() { return 100; }
    virtual RangeList GetSelectedRanges() { return {}; }
    virtual void SelectRanges(const RangeList&) {}

    // Hands the selection of `from` to `to`.
    static void CopySelection(KVDisplayPane& from, KVDisplayPane& to) {
        to.SelectRanges(from.GetSelectedRanges());
    }
};
