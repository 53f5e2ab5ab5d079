#pragma once
// The time source of the idle machinery: event time stamps, timed handlers, the idle counter
// and the click counter. Ticks are microseconds of a monotonic wall clock (one million per
// second), so they advance while the application waits for the user. Tests install a
// KVManualClock through SetInstance to set the time.

#include <cstdint>
#include <ctime>
#include <memory>

#include "Common/Core/KVAbstractSingleton.h"

class KVClock : public KVAbstractSingleton<KVClock> {
public:
    static constexpr std::uint64_t kTicksPerSecond = 1000000;

    ~KVClock() override = default;

    // Monotonic ticks (microseconds) since an arbitrary origin.
    virtual std::uint64_t GetTicks() const = 0;
    // Wall-clock seconds since the epoch.
    virtual std::time_t GetWallTime() const = 0;

    // Shorthands for the installed clock.
    static std::uint64_t Now() { return GetInstance().GetTicks(); }
    static std::time_t WallNow() { return GetInstance().GetWallTime(); }

    // The default clock: std::chrono::steady_clock and the system clock.
    static std::unique_ptr<KVClock> Create();
};

// The production clock over std::chrono::steady_clock.
class KVSteadyClock : public KVClock {
public:
    std::uint64_t GetTicks() const override;
    std::time_t GetWallTime() const override;
};

// A clock that moves only when told to; for tests.
class KVManualClock : public KVClock {
public:
    explicit KVManualClock(std::uint64_t ticks = 1000000000, std::time_t wallTime = 1000000000)
        : mTicks(ticks), mWallTime(wallTime) {}

    std::uint64_t GetTicks() const override { return mTicks; }
    std::time_t GetWallTime() const override { return mWallTime; }

    void SetTicks(std::uint64_t ticks) { mTicks = ticks; }
    void SetWallTime(std::time_t wallTime) { mWallTime = wallTime; }
    // Moves both clocks forward by `ticks` microseconds (the wall clock in whole seconds).
    void Advance(std::uint64_t ticks) {
        mTicks += ticks;
        mSubSecond += ticks;
        mWallTime += static_cast<std::time_t>(mSubSecond / kTicksPerSecond);
        mSubSecond %= kTicksPerSecond;
    }

private:
    std::uint64_t mTicks;
    std::time_t mWallTime;
    std::uint64_t mSubSecond = 0;
};
