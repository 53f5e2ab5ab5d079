#pragma once
// KMNavigatorTagsPanel: where the Tags tab of the navigator gets its panel.

#include <functional>

class KMNavPanelController;
class KVScript;
class QWidget;

// The tagging feature registers the maker of its panel; the navigator window calls it when the
// Tags tab is shown and owns the widget it answers. Without a maker, or when it answers null, the
// tab shows a placeholder. Main thread only.
namespace KMNavigatorTagsPanel {

// The script may be null (no front script).
using Maker = std::function<QWidget*(KVScript*)>;

// Installs the maker (empty: none) and answers the previous one.
Maker SetMaker(Maker maker);
const Maker& GetMaker();

}  // namespace KMNavigatorTagsPanel
