#pragma once
// KVParDataFinder: the paragraphs of a screenplay text carrying one kind of paragraph data.

#include <string>
#include <vector>

#include "script/Commands/KVFinder.h"
#include "script/Numbers/KVParDataObject.h"

class KVSPText;

// Collects, for one paragraph-data kind (see KVSceneNumberMgr: scene numbers, labels,
// bookmarks, summary texts), every paragraph of a screenplay text with a text of that kind, in
// text order; goes to an item by its text, steps through the items from the caret and writes an
// edited list back. The list is what the text held at the last FindAll: later edits do not
// change it. It holds no text or display; each operation is handed the one it works on.
class KVParDataFinder : public KVFinder {
public:
    using Items = std::vector<KVParDataObject>;

    // Empties the list, records the kind and collects its items from the display's text (none
    // without a display or when the text is not a screenplay text).
    void FindAll(int kind, KVTextDisplay* display);
    // Selects the first item whose text equals the text, ignoring case; nothing when none does.
    void GoTo(const std::string& text, KVTextDisplay* display) override;
    // Selects the first item after the caret (from the start when none is), or the last item
    // before it (the first item when none is); nothing when the list is empty.
    void FindNext(Step step, KVTextDisplay* display) override;
    // Selects the item's paragraph without its break and scrolls it into view.
    void SelectItem(const KVParDataObject& item, KVTextDisplay& display);
    // Empties the kind's texts of the text, then gives each item's paragraph the item's text:
    // removed items lose theirs, renamed ones carry the new one. Nothing without a text.
    void ApplyItems(KVSPText* text) const;

    // The item at the index; null outside the list.
    const KVParDataObject* GetItem(int index) const;
    // The list, for renaming items; EraseItem removes one (false outside the list).
    Items& GetItems() { return mItems; }
    const Items& GetItems() const { return mItems; }
    bool EraseItem(int index);
    int GetKind() const { return mKind; }

private:
    const KVParDataObject* ItemToStepTo(Step step, int caret) const;

    Items mItems;
    int mKind = 0;
};
