#include "Common/UI/KVWindowState.h"

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

KVWindowState::KVWindowState(std::int32_t displayState, const KVGenericRect<int>& frame, bool visible)
    : mFrame(frame), mDisplayState(displayState), mVisible(visible) {}

void KVWindowState::Read(KVIStream& stream) {
    // Each read that cannot start keeps its field, so a short record keeps "nothing stored".
    stream >> mFrame;
    stream >> mDisplayState;
    stream >> mVisible;
}

void KVWindowState::Write(KVOStream& stream) {
    stream << mFrame;
    stream << mDisplayState;
    stream << mVisible;
}
