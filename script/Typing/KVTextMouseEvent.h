#pragma once
// KVTextMouseEvent: a mouse press as the screenplay text hands it on.

#include "Common/Events/KVMouseEvent.h"
#include "script/Elements/KVElementTypeID.h"

class KVSPText;

// The press's click count, location and button, with the element type of the caret paragraph
// and the text it arrived at.
class KVTextMouseEvent : public KVMouseEvent {
public:
    KVTextMouseEvent(const KVMouseEvent& received, KVElementTypeID elementType, KVSPText& text)
        : KVMouseEvent(received), mElementType(elementType), mText(text) {}

    KVElementTypeID GetElementType() const { return mElementType; }
    KVSPText& GetText() const { return mText; }

private:
    KVElementTypeID mElementType;
    KVSPText& mText;
};
