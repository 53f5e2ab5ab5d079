#pragma once
// KMViewFactory: the panel views of a script window's split view.

#include "app/SplitView/KVViewFactory.h"

// Kind 1 is the script text of the split view's window, 3 its index cards, 5 its outline, 6 a
// placeholder until the beat board exists; any other kind, or a split view without a window or
// screenplay, makes none.
class KMViewFactory : public KVViewFactory {
public:
    std::unique_ptr<KVView> CreateView(int kind, KVSplitView& splitView) override;
};
