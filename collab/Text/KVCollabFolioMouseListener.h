#pragma once
// KVCollabFolioMouseListener: the shared script's mouse listener during a session.

#include <memory>

#include "FolioText/Display/KVFolioMouseListener.h"

class KVCollabController;

// While a mouse button is held down in the shared script (a drag selection, say) no received
// command changes the text: a press holds the session's packet queue and the release lets it go,
// so the commands that arrived meanwhile are applied after the release. Otherwise the text's own
// mouse handling. Main thread.
class KVCollabFolioMouseListener : public KVFolioMouseListener {
public:
    KVCollabFolioMouseListener(KVFolioText& text, std::weak_ptr<KVCollabController> controller);

    KVMouseListener* MouseDown(KVMouseEvent& event) override;
    void MouseUp(KVMouseEvent& event) override;

    // Whether a press of this listener holds the queue now.
    bool IsHoldingQueue() const { return mHolding; }

private:
    std::weak_ptr<KVCollabController> mController;
    bool mHolding = false;
};
