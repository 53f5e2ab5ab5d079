#pragma once
// KMViewFactory: the panel views of a script window's split view.

#include "app/SplitView/KVViewFactory.h"

// Kind 1 is the script text of the split view's window; kinds 3, 5 and 6 are placeholders until
// their panes exist; any other kind, or a split view without a window or screenplay, makes none.
class KMViewFactory : public KVViewFactory {
public:
    std::unique_ptr<KVView> CreateView(int kind, KVSplitView& splitView) override;
};
