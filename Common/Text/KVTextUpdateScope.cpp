#include "Common/Text/KVTextUpdateScope.h"

#include "Common/Text/KVTextInterface.h"

KVTextUpdateScope::KVTextUpdateScope(KVTextInterface& text, bool redraw) : mText(&text), mRedraw(redraw) {
    mText->SuspendDrawing();
}

KVTextUpdateScope::~KVTextUpdateScope() {
    try {
        End(mRedraw);
    } catch (...) {
        // A destructor must not throw; the text stays suspended only if its resume failed.
    }
}

void KVTextUpdateScope::End(bool redraw) {
    if (mEnded) {
        return;
    }
    mEnded = true;
    mText->ResumeDrawing(redraw ? 1 : 0);
}
