/*
 * Keeps the chain of open failure frames, a linked list headed by topFrame in the memory globals,
 * and throws failures to its innermost member. Pushing links a frame in front; raising unlinks the
 * front frame before throwing, and popping unlinks it when the work succeeded. With no frame to go
 * to, the installed procedure is told first and KVEngineException follows. The remaining functions
 * record failure details and sort status codes.
 */
#include "engine/core/TEFailure.h"

namespace TextEngine {

namespace {

// Tells the installed procedure that a failure or a pop found no frame to go to.
void ReportNoFrame(MemoryGlobals* globals, Status status, MemoryRef ref) {
    if (globals->noFrameProc) {
        globals->noFrameProc(globals, status, ref);
    } else if (globals->errorProc) {
        globals->errorProc(kNoFrame, 0, ref);
    }
}

}  // namespace

KVEngineException::KVEngineException(Status status)
    : KVException("Text engine failure", static_cast<std::int32_t>(status)), mStatus(status) {}

FailureFrame::FailureFrame(MemoryGlobals* frameGlobals) : globals(frameGlobals) {
    PushFailureFrame(globals, this);
}

FailureFrame::~FailureFrame() {
    Unlink();
}

void FailureFrame::Unlink() noexcept {
    // A raise, Pop and the destructor may each unlink the same frame; after the first, the call
    // has no effect.
    if (!mLinked) return;
    mLinked = false;
    if (globals->topFrame == this) {
        globals->topFrame = next;
        return;
    }
    // Not the innermost: bridge the frame that points at this one, so the chain stays whole.
    for (FailureFrame* frame = globals->topFrame; frame; frame = frame->next) {
        if (frame->next == this) {
            frame->next = next;
            return;
        }
    }
}

void FailureFrame::Pop() {
    if (mLinked && globals->topFrame == this) {
        Unlink();
        return;
    }
    Unlink();
    ReportNoFrame(globals, kNoFrame, nullptr);
    throw KVEngineException(kNoFrame);
}

void PushFailureFrame(MemoryGlobals* globals, FailureFrame* frame) {
    KV_ASSERT(globals && frame && !frame->mLinked);
    frame->globals = globals;
    frame->next = globals->topFrame;
    frame->mLinked = true;
    globals->topFrame = frame;
    globals->status = kNoFailure;
    globals->failureDetail = 0;
}

void RaiseFailure(MemoryGlobals* globals, Status status, MemoryRef ref) {
    KV_ASSERT(globals);
    globals->status = status;
    globals->failedRef = ref;
    FailureFrame* frame = globals->topFrame;
    if (frame) {
        // Out of the chain before the throw, so a failure raised again from the catching code goes
        // to the next frame outward.
        frame->Unlink();
        throw EngineFailure{status, ref};
    }
    ReportNoFrame(globals, status, ref);
    throw KVEngineException(status == kNoFailure ? kNoFrame : status);
}

void PopFailureFrame(MemoryGlobals* globals) {
    KV_ASSERT(globals);
    if (FailureFrame* frame = globals->topFrame) {
        frame->Unlink();
        return;
    }
    ReportNoFrame(globals, kNoFrame, nullptr);
    throw KVEngineException(kNoFrame);
}

void SetFailureInfo(MemoryGlobals* globals, Status status, MemoryRef ref, std::int64_t detail) {
    // The latest status wins, but the first ref and detail stay: after details 5 and then 7,
    // failureDetail is still 5.
    globals->status = status;
    if (!globals->failedRef) globals->failedRef = ref;
    if (globals->failureDetail == 0) globals->failureDetail = detail;
}

Status RaiseUnless(MemoryGlobals* globals, Status expected, Status status) {
    if (status == kNoFailure || status == expected) return status;
    RaiseFailure(globals, status, nullptr);
}

Status MapFileError(std::int64_t fileResult) {
    // Related results share one answer: -61 becomes -54 and -40 becomes -39. A value not listed,
    // even a positive one, becomes -36.
    switch (fileResult) {
        case 0:
        case -36:
        case -38:
        case -39:
        case -44:
        case -45:
            return fileResult;
        case -54:
        case -61:
            return -54;
        case -40:
            return -39;
        case -33:
        case -34:
            return -34;
        default:
            return -36;
    }
}

void DefaultErrorProc(Status, std::int64_t, MemoryRef) {}

}  // namespace TextEngine
