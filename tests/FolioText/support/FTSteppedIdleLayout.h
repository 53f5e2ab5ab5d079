#pragma once
// Periodic-action timers that leave the text's idle layout to the hand of a test or a benchmark.
// Header-only: the benchmarks use it without the test support sources.

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Common/App/KVPeriodicAction.h"
#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/App/KVPeriodicActionInvoker.h"
#include "FolioText/Text/KVIdleLayout.h"

namespace FolioTesting {

// A periodic-action factory whose idle-layout timers never fire by themselves: the slices of a
// text's idle layout run only when RunSlices or RunToEnd says, so a test decides where they fall
// between its edits and its paints, and the same order comes again from the same seed. Every
// other action gets its timer from the factory given (the platform's, so the caret blinks and
// the deferred notifications post as in the window), or one that never fires when none is given.
// Install it with KVPeriodicActionFactory::SetInstance before the idle layout starts; the timers
// it made may outlive it (they then never fire). Main thread only.
class FTSteppedIdleLayout final : public KVPeriodicActionFactory {
public:
    explicit FTSteppedIdleLayout(std::unique_ptr<KVPeriodicActionFactory> others = nullptr)
        : mOthers(std::move(others)) {}

    // Whether an idle layout waits for its next slice.
    bool IsWaiting() const { return Next() != nullptr; }
    // Up to `slices` slices of the idle layout, as its timer would run them; answers how many ran
    // (fewer when it stopped before).
    int RunSlices(int slices) {
        int ran = 0;
        for (; ran < slices; ++ran) {
            KVPeriodicAction* slice = Next();
            if (!slice) break;
            slice->Perform();
        }
        return ran;
    }
    // The idle layout's slices until it stops itself: no page waits for it any more.
    void RunToEnd() {
        while (KVPeriodicAction* slice = Next()) slice->Perform();
    }

protected:
    std::unique_ptr<KVPeriodicActionInvoker> CreateInvoker(KVPeriodicAction& action, double intervalSeconds,
                                                           Repeat repeat) override {
        if (dynamic_cast<KVIdleLayout*>(&action)) return std::make_unique<HeldTimer>(action, mHeld);
        if (!mOthers) return KVPeriodicActionFactory::CreateInvoker(action, intervalSeconds, repeat);
        // The public forms lead to the other factory's own CreateInvoker with the same interval.
        if (repeat == Repeat::kOnce)
            return mOthers->CreateWithDelay(action,
                                            static_cast<std::int32_t>(std::lround(intervalSeconds * 1000)));
        return mOthers->CreateRepeatingWithFrequency(action,
                                                     intervalSeconds > 0 ? 1.0 / intervalSeconds : 0.0);
    }

private:
    using Held = std::vector<KVPeriodicActionInvoker*>;

    // An idle layout's timer: listed while it lives, fired only by the factory's owner. The list
    // is shared, so a timer deleted after the factory (with its text) still unlists itself.
    class HeldTimer final : public KVPeriodicActionInvoker {
    public:
        HeldTimer(KVPeriodicAction& action, std::shared_ptr<Held> held)
            : KVPeriodicActionInvoker(action), mHeld(std::move(held)) {
            mHeld->push_back(this);
        }
        ~HeldTimer() override { std::erase(*mHeld, this); }

    private:
        std::shared_ptr<Held> mHeld;
    };

    // The action of the first idle-layout timer alive; null when none runs.
    KVPeriodicAction* Next() const { return mHeld->empty() ? nullptr : &mHeld->front()->GetAction(); }

    std::shared_ptr<Held> mHeld = std::make_shared<Held>();
    std::unique_ptr<KVPeriodicActionFactory> mOthers;
};

}  // namespace FolioTesting
