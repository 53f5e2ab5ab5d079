#pragma once
// KMPaneViewFactory: the panel views of a script window's split view.

#include <memory>

class KMSplitView;
class KMView;

// Stateless; the split view holds one and asks it for every panel it makes, the script panel too.
// Type 1 is the script text of the split view's window, 3 its index cards, 5 its outline and 6 its
// beat board. Any other type makes none: 4 (cards showing the scenes' script text) is set on an
// index-card panel after it is made. A split view without a window or screenplay makes none either.
class KMPaneViewFactory {
public:
    std::unique_ptr<KMView> CreatePaneView(short type, KMSplitView* splitView) const;
};
