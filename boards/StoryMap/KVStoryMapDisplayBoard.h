#pragma once
// KVStoryMapDisplayBoard: the story map board of a script, in the form the beat board and the
// document need of it.

#include <memory>

#include "boards/Canvas/KVDisplayBoard.h"

// Shows the script's beats and structure points as markers. Its list is the list manager's story
// map list. Before every save it stores the scroll position its views show, on the thread that
// announces the save, so that the document writer never asks a view. Made by the script's board
// maker and registered with the script, which hands it the script.
class KVStoryMapDisplayBoard : public KVDisplayBoard {
public:
    // Marker kinds of the item registry.
    static constexpr int kBeatMarkerKind = 3;
    static constexpr int kStructurePointMarkerKind = 5;

    KVStoryMapDisplayBoard();
    ~KVStoryMapDisplayBoard() override;

    // "document will save": the views' scroll position is stored. "Beat Status Changed" adopts
    // new beats and drops deleted ones.
    void Notify(const KVNotification& notification) override;
    // Takes the board id and list of the story map type. Nothing for a null script.
    void SetScript(KVScript* script) override;

    // The marker of a beat or structure point, filed on this board; null for other items.
    std::shared_ptr<KVItem> CreateItem(std::shared_ptr<KVListItem> item) override;
    bool AcceptsItem(const KVUUID& id) override { return GetItemData(id) != nullptr; }
    void MouseDoubleClick(const KVMouseEvent&, std::shared_ptr<KVListItem>) override {}
};
