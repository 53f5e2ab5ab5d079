#pragma once
// Receiver of the mouse events of panes and rulers. The base does nothing with them and takes
// no press; derived listeners (text listeners, ruler objects, draggers) override what they need.

class KVMouseEvent;

class KVMouseListener {
public:
    KVMouseListener() = default;
    virtual ~KVMouseListener() = default;

    // A press. Answers the listener that takes over the rest of the press (a dragger, which then
    // receives BeginDrag, Drag and EndDrag), or null when the press is not taken.
    virtual KVMouseListener* MouseDown(KVMouseEvent& event);
    virtual void MouseUp(KVMouseEvent& event);
    virtual void MouseDragged(KVMouseEvent& event);
    virtual void MouseMoved(KVMouseEvent& event);

    // The dragger protocol.
    virtual void BeginDrag();
    virtual void Drag(KVMouseEvent& event);
    virtual void EndDrag();
};
