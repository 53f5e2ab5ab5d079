#pragma once
// Failure frames: an engine operation that must clean up opens a frame; a failure raised below it
// unwinds (as a C++ exception, so destructors run) to the innermost frame, which turns it into
// its status code. A failure with no frame open raises KVEngineException instead of stopping the
// process.

#include "Common/Core/KVException.h"
#include "engine/memory/TEMemory.h"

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

// What a raise carries to the innermost frame. Thrown only while a frame is open. A raise with
// status 0 is a failure all the same: Protect() answers kNoFrame for it, so that no caller
// mistakes it for success.
struct EngineFailure {
    Status status = 0;
    MemoryRef ref = nullptr;
};

// Stores status and failedRef. With a frame open: unlinks the innermost frame and throws
// EngineFailure{status, ref} to it. With none: calls noFrameProc (globals, status, ref) when set,
// else errorProc (522, 0, ref), and throws KVEngineException (status, or 522 for status 0).
[[noreturn]] void RaiseFailure(MemoryGlobals* globals, Status status, MemoryRef ref);
// Unlinks the innermost frame on the normal path. With none: noFrameProc (globals, 522, null) or
// errorProc (522, 0, null), then KVEngineException(522).
void PopFailureFrame(MemoryGlobals* globals);

// One frame of the chain kept in the memory globals. Opened on construction; closed by Pop() on
// the normal path, or by the raise that unwinds to it; the destructor unlinks a frame still open
// (an exception other than EngineFailure passing through).
struct FailureFrame {
    explicit FailureFrame(MemoryGlobals* globals);
    ~FailureFrame();
    FailureFrame(const FailureFrame&) = delete;
    FailureFrame& operator=(const FailureFrame&) = delete;

    void Pop();              // normal path: unlinks the frame (no-frame error when it is not the innermost)
    void Unlink() noexcept;  // takes the frame out of the chain wherever it is; nothing when out
    bool IsLinked() const { return mLinked; }

    MemoryGlobals* globals;
    FailureFrame* next = nullptr;

private:
    friend void RaiseFailure(MemoryGlobals*, Status, MemoryRef);
    friend void PopFailureFrame(MemoryGlobals*);
    friend void PushFailureFrame(MemoryGlobals*, FailureFrame*);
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

// Links a frame (not yet linked) in front of the chain; clears status and failureDetail.
void PushFailureFrame(MemoryGlobals* globals, FailureFrame* frame);
// Sets status; failedRef and failureDetail only where they are still empty.
void SetFailureInfo(MemoryGlobals* globals, Status status, MemoryRef ref, std::int64_t detail);
// Answers status when it is 0 or the expected one; raises any other.
Status RaiseUnless(MemoryGlobals* globals, Status expected, Status status);
// Reduces a file-system result to the few statuses the engine reports.
Status MapFileError(std::int64_t fileResult);
// The error procedure installed by InitMemoryManager: does nothing, so that the exception thrown
// after it reaches the application (a failure with no frame never stops the process).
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
        frame.Unlink();  // already done by RaiseFailure, unless the failure was rethrown from below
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

}  // namespace TextEngine
