#pragma once
// KVFolioMouseListener: the mouse listener a text pane installs in the text it shows.

#include <cstdint>
#include <functional>
#include <memory>

#include "Common/Events/KVMouseListener.h"

class KVExpandDualDialogueAction;
class KVFolioText;

// Turns a pane's presses, drags and releases into the engine's mouse selection of one text:
// a click places the caret, a drag selects, Shift extends, two clicks select words and three
// paragraphs. The embedded object under a press is offered it first; an object that takes it
// may follow the press through the two one-press handlers, which live until the release.
// Registers itself as the text's mouse listener while it lives; the text must outlive it.
class KVFolioMouseListener : public KVMouseListener {
public:
    // Called with a mouse event of the current press.
    using PressHandler = std::function<void(const KVMouseEvent&)>;

    explicit KVFolioMouseListener(KVFolioText& text);
    ~KVFolioMouseListener() override;
    KVFolioMouseListener(const KVFolioMouseListener&) = delete;
    KVFolioMouseListener& operator=(const KVFolioMouseListener&) = delete;

    // The listener follows the press itself, so it answers no dragger.
    KVMouseListener* MouseDown(KVMouseEvent& event) override;
    void MouseDragged(KVMouseEvent& event) override;
    void MouseUp(KVMouseEvent& event) override;

    // Kept as given (null drops the one held).
    void SetExpandDualDialogueAction(std::unique_ptr<KVExpandDualDialogueAction> action);
    KVExpandDualDialogueAction* GetExpandDualDialogueAction() const { return mExpandAction.get(); }

    // Called with every drag event until the button is released, then dropped.
    void SetDragHandler(PressHandler handler) { mDragHandler = std::move(handler); }
    // Called once with the release, then dropped.
    void SetReleaseHandler(PressHandler handler) { mReleaseHandler = std::move(handler); }
    bool HasDragHandler() const { return static_cast<bool>(mDragHandler); }
    bool HasReleaseHandler() const { return static_cast<bool>(mReleaseHandler); }

private:
    // Who follows the current press: nobody between presses, the engine's selection, or an
    // embedded object that took it.
    enum class Press { kNone, kSelecting, kTakenByObject };

    bool OfferToEmbeddedObject(const KVMouseEvent& event);
    void Select(const KVMouseEvent& event, std::int64_t verb, std::int64_t extraFlags);
    void EndPress(const KVMouseEvent& event);

    KVFolioText& mText;
    Press mPress = Press::kNone;
    std::unique_ptr<KVExpandDualDialogueAction> mExpandAction;
    PressHandler mDragHandler;
    PressHandler mReleaseHandler;
};
