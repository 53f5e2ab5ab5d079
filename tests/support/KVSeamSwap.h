#pragma once
// A test's stand-in in one of the seams the program's assembly fills, for the test's scope.

#include <type_traits>
#include <utility>

namespace kvtest {

// Puts the stand-in into the seam through its setter (one that answers what it replaces) and puts
// the program's filling back at the end of the scope, so that a test that swaps a seam says so:
//   const kvtest::SeamSwap refresh(&KVTagsUndo::SetRefresh, [&](KVSPText&) { ++refreshes; });
template <class Value>
class SeamSwap {
public:
    using Setter = Value (*)(Value);

    SeamSwap(Setter setter, std::type_identity_t<Value> standIn)
        : mSetter(setter), mPrevious(setter(std::move(standIn))) {}
    ~SeamSwap() { mSetter(std::move(mPrevious)); }
    SeamSwap(const SeamSwap&) = delete;
    SeamSwap& operator=(const SeamSwap&) = delete;

private:
    Setter mSetter;
    Value mPrevious;
};

}  // namespace kvtest
