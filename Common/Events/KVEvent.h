#pragma once
// Base of the cross-platform input events: the modifier keys held and the time stamp. Every
// event made also updates the process-wide record of the last user event, which the idle
// test, the gating of periodic actions and automatic saving read.

#include <cstdint>
#include <ctime>

class KVEvent {
public:
    // Kind of the last event made.
    enum Kind : std::int32_t { kGenericEvent = 0, kMouseEvent = 1, kKeyEvent = 2 };

    // Ticks (KVClock) that must pass after the last event before the user counts as idle: a
    // third of a second.
    static constexpr double kIdleThreshold = 333333.0;

    // No modifiers, stamped now.
    KVEvent();
    // `timeStamp` in KVClock ticks.
    KVEvent(bool command, bool option, bool shift, std::uint64_t timeStamp);
    // A plain copy; it does not count as a new event.
    KVEvent(const KVEvent&) = default;
    KVEvent& operator=(const KVEvent&) = default;
    virtual ~KVEvent() = default;

    bool IsCommandDown() const { return mCommand; }
    bool IsOptionDown() const { return mOption; }
    bool IsShiftDown() const { return mShift; }
    std::uint64_t GetTimeStamp() const { return mTimeStamp; }
    bool IsHandled() const { return mHandled; }
    void SetHandled() { mHandled = true; }

    // The process-wide record of the last event as a whole, to be put back as it was by code that
    // makes events of its own on another clock (tests).
    struct LastEventRecord {
        std::int32_t kind = kGenericEvent;
        std::uint64_t clock = 0;
        std::time_t time = 0;
        std::uint64_t idleCounter = 0;
    };
    static LastEventRecord GetLastEventRecord();
    static void SetLastEventRecord(const LastEventRecord& record);

    static std::int32_t GetLastEventKind();
    static std::uint64_t GetLastEventClock();
    static void SetLastEventClock(std::uint64_t ticks);
    // Ticks since the last event (0 when the clock has not passed it).
    static std::uint64_t GetClockSinceLastEvent();
    // Wall-clock seconds since the last event.
    static double GetSecondsSinceLastEvent();
    // The idle test: whether at least kIdleThreshold ticks of the monotonic wall clock (never
    // processor time) have passed since the last event. Asking again does not move it closer.
    static bool IsIdle();
    // The ticks since the last event that the latest idle test measured (for diagnostics and
    // tests); 0 after a new event.
    static std::uint64_t GetIdleCounter();

protected:
    // Records the kind of the event just made (the derived constructors call it).
    static void SetLastEventKind(std::int32_t kind);

private:
    void RecordAsLastEvent() const;

    bool mCommand = false;
    bool mOption = false;
    bool mShift = false;
    std::uint64_t mTimeStamp = 0;
    bool mHandled = false;
};
