#pragma once
// KVViewFactory: makes the panel views of a split view by panel kind.

#include <memory>

class KVSplitView;
class KVView;

class KVViewFactory {
public:
    virtual ~KVViewFactory() = default;
    // A new view of the kind for the split view; null for a kind no view shows (2, 4, unknown).
    virtual std::unique_ptr<KVView> CreateView(int kind, KVSplitView& splitView) = 0;
};
