#pragma once
// KVPanelTypeUndo: the undo step of a panel showing another kind of pane.

#include <cstdint>
#include <memory>

#include "Common/Undo/KVUndoObject.h"

class KVSplitView;

// Filled by the changes of KVChangePanelTypeCommand's group (split view, old kind, old mode,
// panel); undoing shows the old kind and mode in the panel again, and its reverse the ones it
// replaced. A split view destroyed before the undo (its window closed) makes it do nothing.
class KVPanelTypeUndo : public KVUndoObject {
public:
    KVPanelTypeUndo() = default;

    void RecordChange(int actionID, const void* data) override;
    // The reverse is a panel switch too.
    std::unique_ptr<KVUndoObject> Undo() override;
    // A panel shows another kind of pane: the document is as it was.
    bool ChangesDocument() const override { return false; }

    // What undoing puts back in a panel of a split view; done with the reverse of the same kind.
    static Action MakeAction(KVSplitView* splitView, std::weak_ptr<const void> lifetime, int panel,
                             std::int16_t kind, std::int32_t mode);

private:
    KVSplitView* mSplitView = nullptr;
    std::int16_t mOldKind = 0;
    std::int32_t mOldMode = 0;
};
