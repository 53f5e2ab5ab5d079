#pragma once
// KVTextKeyEvent: a key as the screenplay text's key handlers see it.

#include "Common/Events/KVKeyEvent.h"
#include "script/Elements/KVElement.h"

class KVSPText;

// The key event as received, with the element of the caret paragraph when the key arrived and
// the text it arrived at. Made on the stack for one key; the received event is the one marked
// handled.
class KVTextKeyEvent : public KVKeyEvent {
public:
    // `element` (not owned) is null when the caret paragraph has no element.
    KVTextKeyEvent(KVKeyEvent& received, const KVElement* element, KVSPText& text)
        : KVKeyEvent(received), mReceived(received), mElement(element), mText(text) {}

    const KVElement* GetElement() const { return mElement; }
    // Its type; KVElementTypes::kInvalid when the paragraph has no element.
    KVElementTypeID GetElementType() const {
        return mElement ? mElement->GetTypeID() : KVElementTypes::kInvalid;
    }
    KVSPText& GetText() const { return mText; }
    // Marks this event and the received one handled.
    void MarkHandled() {
        SetHandled();
        mReceived.SetHandled();
    }

private:
    KVKeyEvent& mReceived;
    const KVElement* mElement;
    KVSPText& mText;
};
