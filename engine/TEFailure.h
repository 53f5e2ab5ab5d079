#pragma once
// Failure frames: an engine operation that must clean up opens a frame; a failure raised below it
// unwinds (as a C++ exception, so destructors run) to the innermost frame, which turns it into
// its status code. A failure with no frame open raises KVEngineException instead of stopping the
// process.

#include "Common/KVException.h"
#include "engine/TEMemory.h"

#include <cstdint>
#include <utility>

namespace TextEngine {

// Status codes.
inline constexpr Status kNoFailure = 0;
inline constexpr Status kOutOfMemory = -108;
inline constexpr Status kEndOfFile = -39;
inline constexpr Status kPurgeTooLittle = 257;
inline constexpr Status kNoScratchFile = 258;
inline constexpr Status kNoFrame = 522;
inline constexpr Status kCountedListTooLong = 523;
inline constexpr Status kNotEngineStream = 769;

// What a raise carries to the innermost frame. Thrown only while a frame is open.
struct EngineFailure {
    Status status = 0;
    MemoryRef ref = nullptr;
};

[[noreturn]] void RaiseFailure(MemoryGlobals* globals, Status status, MemoryRef ref);
void PopFailureFrame(MemoryGlobals* globals);

// One frame of the chain kept in the memory globals. Opened on construction; closed by Pop() on
// the normal path, or by the raise that unwinds to it; the destructor unlinks a frame still open
// (an exception other than EngineFailure passing through).
struct FailureFrame {
    explicit FailureFrame(MemoryGlobals* globals);
    ~FailureFrame();
    FailureFrame(const FailureFrame&) = delete;
    FailureFrame& operator=(const FailureFrame&) = delete;

    void Pop(); // normal path: unlinks the frame (no-frame error when it is not the innermost)
    bool IsLinked() const { return mLinked; }

    MemoryGlobals* globals;
    FailureFrame* next = nullptr;

private:
    friend void RaiseFailure(MemoryGlobals*, Status, MemoryRef);
    friend void PopFailureFrame(MemoryGlobals*);
    bool mLinked = false;
};

// An engine failure that reached no frame (or a failure turned into the application's exception).
class KVEngineException : public KVException {
public:
    explicit KVEngineException(Status status);
    Status GetStatus() const { return mStatus; }

private:
    Status mStatus;
};

void PushFailureFrame(MemoryGlobals* globals, FailureFrame* frame);
void SetFailureInfo(MemoryGlobals* globals, Status status, MemoryRef ref, std::int64_t detail);
Status RaiseUnless(MemoryGlobals* globals, Status expected, Status status);
Status MapFileError(std::int64_t fileResult);
void DefaultErrorProc(Status status, std::int64_t detail, MemoryRef ref);

// Runs body inside a failure frame. Answers 0, or the status of a failure raised inside (after
// onFailure(const EngineFailure&) has run with the frame already closed). Exceptions other than
// engine failures pass through after the frame is unlinked.
template <class Body, class OnFailure>
Status Protect(MemoryGlobals* globals, Body&& body, OnFailure&& onFailure) {
    FailureFrame frame(globals);
    try {
        std::forward<Body>(body)();
    } catch (const EngineFailure& failure) {
        std::forward<OnFailure>(onFailure)(failure);
        return failure.status == 0 ? kNoFrame : failure.status;
    }
    frame.Pop();
    return kNoFailure;
}

template <class Body>
Status Protect(MemoryGlobals* globals, Body&& body) {
    return Protect(globals, std::forward<Body>(body), [](const EngineFailure&) {});
}

} // namespace TextEngine
