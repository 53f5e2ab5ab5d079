/*
 * Brackets the text's own mouse handling with a hold on the session's packet queue. MouseDown
 * takes the hold before the base acts, MouseUp gives it back after, and mHolding links the two.
 */
#include "collab/Text/KVCollabFolioMouseListener.h"

#include "collab/Session/KVCollabController.h"

KVCollabFolioMouseListener::KVCollabFolioMouseListener(KVFolioText& text,
                                                       std::weak_ptr<KVCollabController> controller)
    : KVFolioMouseListener(text), mController(std::move(controller)) {}

KVMouseListener* KVCollabFolioMouseListener::MouseDown(KVMouseEvent& event) {
    // If the controller is gone, mHolding is not set, so the matching release has nothing to
    // resume.
    if (std::shared_ptr<KVCollabController> controller = mController.lock()) {
        controller->InterruptPacketProcessing();
        mHolding = true;
    }
    return KVFolioMouseListener::MouseDown(event);
}

// The queue is let go even when the base's release throws: a held queue would stop the session.
void KVCollabFolioMouseListener::MouseUp(KVMouseEvent& event) {
    struct Release {
        KVCollabFolioMouseListener& self;
        ~Release() {
            if (!self.mHolding) return;
            // Cleared before the controller is looked up, so the hold ends even if the controller
            // went away during the press.
            self.mHolding = false;
            if (std::shared_ptr<KVCollabController> controller = self.mController.lock())
                controller->ResumePacketProcessing();
        }
    } release{*this};
    KVFolioMouseListener::MouseUp(event);
}
