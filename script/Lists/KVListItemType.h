#pragma once
// KVListItemType: the kinds of board and list items.

// Any other value is an item without attributes (a default-made item has -1).
enum KVListItemType : int {
    kNoListItemType = -1,
    kBeatListItem = 0,
    kSceneListItem = 1,
    kStructurePointListItem = 2,
    kScriptLocationListItem = 3,
};
