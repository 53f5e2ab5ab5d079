#pragma once
// The board items of the story map and the scene cards, in the form the list items need to make
// them through the item registry: their kinds and how they answer the board's pointer.

#include "boards/Items/KVBeatItem.h"
#include "script/Lists/KVItem.h"

// A beat marker on the story map (kind 3): neither resized nor given text areas.
class KVStoryMapBeatItem : public KVItem {
public:
    static constexpr int kKind = 3;
    KVStoryMapBeatItem() : KVItem(kKind) {}
    bool IsResizable() const override { return false; }
};

// A scene bar on the story map (kind 4): fixed by the script's scenes.
class KVStoryMapSceneItem : public KVItem {
public:
    static constexpr int kKind = 4;
    KVStoryMapSceneItem() : KVItem(kKind) {}
    bool IsResizable() const override { return false; }
    bool IsDraggable() const override { return false; }
    bool IsMovable() const override { return false; }
};

// A structure point marker on the story map (kind 5).
class KVStoryMapStructurePointItem : public KVItem {
public:
    static constexpr int kKind = 5;
    KVStoryMapStructurePointItem() : KVItem(kKind) {}
    bool IsResizable() const override { return false; }
};

// The script's location on the story map (kind 6).
class KVStoryMapScriptLocationItem : public KVItem {
public:
    static constexpr int kKind = 6;
    KVStoryMapScriptLocationItem() : KVItem(kKind) {}
    bool IsResizable() const override { return false; }
};

// A scene card (kind 7).
class KVSceneOutlineItem : public KVItem {
public:
    static constexpr int kKind = 7;
    KVSceneOutlineItem() : KVItem(kKind) {}
};
