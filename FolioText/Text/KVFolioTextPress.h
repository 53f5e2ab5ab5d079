#pragma once
// KVFolioTextPress: what a press on a text object hands the text's mouse listener.

#include <functional>
#include <memory>

class KVFolioText;
class KVMouseAction;
class KVMouseEvent;

// The embedded-object handlers follow a press they took through these: each is handed to the
// text's mouse listener when it is a KVFolioMouseListener, and dropped otherwise. Made with the
// text, which it must not outlive.
class KVFolioTextPress {
public:
    explicit KVFolioTextPress(KVFolioText& text) : mText(text) {}
    KVFolioTextPress(const KVFolioTextPress&) = delete;
    KVFolioTextPress& operator=(const KVFolioTextPress&) = delete;

    // The action a press on an embedded object asks for, run once with that press.
    void SetPendingAction(std::unique_ptr<KVMouseAction> action);
    // Called with every drag event of the current press, dropped at the release.
    void SetDragHandler(std::function<void(const KVMouseEvent&)> handler);
    // Called once with the release of the current press, then dropped.
    void SetReleaseHandler(std::function<void(const KVMouseEvent&)> handler);

private:
    KVFolioText& mText;
};
