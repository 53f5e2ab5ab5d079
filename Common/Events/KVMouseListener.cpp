/*
 * Supplies do-nothing defaults, so a derived listener overrides only the events it handles; the
 * null answer declines the press.
 */
#include "Common/Events/KVMouseListener.h"

KVMouseListener* KVMouseListener::MouseDown(KVMouseEvent&) {
    return nullptr;
}
void KVMouseListener::MouseUp(KVMouseEvent&) {}
void KVMouseListener::MouseDragged(KVMouseEvent&) {}
void KVMouseListener::MouseMoved(KVMouseEvent&) {}
void KVMouseListener::BeginDrag() {}
void KVMouseListener::Drag(KVMouseEvent&) {}
void KVMouseListener::EndDrag() {}
