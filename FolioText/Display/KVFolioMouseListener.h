#pragma once
// KVFolioMouseListener: the mouse listener a text pane installs in the text it shows.

#include <cstdint>
#include <functional>
#include <memory>

#include "Common/Events/KVMouseListener.h"

class KVFolioText;
class KVMouseAction;

// Turns a pane's presses, drags and releases into the engine's mouse selection of one text:
// a click places the caret, a drag selects, Shift extends, two clicks select words and three
// paragraphs, and a Command-click the sentence. The embedded object under a press is offered it
// first; an object that takes it may follow the press through the two one-press handlers, which
// live until the release. An object the engine hits while it selects may install a mouse action
// instead, which runs once with the press; the press then selects nothing more. Every operation
// runs inside the drawing bracket of the text's pane. Registers itself as the text's mouse
// listener while it lives; a text that goes first tells it, and it then takes no more events.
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

    // Told by its text as the text goes: the listener no longer reaches it.
    void TextDestroyed() { mTextAlive = false; }

    // Kept as given (null drops the one held) until the press that runs or drops it.
    void SetPendingMouseAction(std::unique_ptr<KVMouseAction> action);
    KVMouseAction* GetPendingMouseAction() const { return mPendingAction.get(); }

    // Called with every drag event until the button is released, then dropped.
    void SetDragHandler(PressHandler handler) { mDragHandler = std::move(handler); }
    // Called once with the release, then dropped.
    void SetReleaseHandler(PressHandler handler) { mReleaseHandler = std::move(handler); }
    bool HasDragHandler() const { return static_cast<bool>(mDragHandler); }
    bool HasReleaseHandler() const { return static_cast<bool>(mReleaseHandler); }

private:
    // Who follows the current press: nobody between presses, the engine's selection, a mouse
    // action that consumed it after the engine's selection began, or an embedded object that
    // took it before.
    enum class Press { kNone, kSelecting, kConsumedByAction, kTakenByObject };

    bool OfferToEmbeddedObject(const KVMouseEvent& event);
    // A control the text draws in its margin (a note marker, an alternates button) under the press
    // takes it.
    bool OfferToMarginControls(const KVMouseEvent& event);
    void Select(const KVMouseEvent& event, std::int64_t verb, std::int64_t extraFlags);
    // Runs and deletes the action the engine's press installed, if any.
    void RunPendingAction(const KVMouseEvent& event);
    // A Command-click that left a caret selects the sentence around it.
    void SelectSentenceOnCommandClick(const KVMouseEvent& event);
    void EndPress(const KVMouseEvent& event);

    KVFolioText& mText;
    bool mTextAlive = true;
    Press mPress = Press::kNone;
    std::unique_ptr<KVMouseAction> mPendingAction;
    PressHandler mDragHandler;
    PressHandler mReleaseHandler;
};
