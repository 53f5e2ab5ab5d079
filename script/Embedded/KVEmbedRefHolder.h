#pragma once
// KVEmbedRefHolder: embedded objects taken out of a text, kept with their positions.

#include <memory>
#include <vector>

#include "Common/Text/KVGenericRange.h"
#include "FolioText/Embedded/KVEmbeddedRef.h"

class KVFolioText;

// One embedded object with the offset it stood at in its text. The object is owned.
class KVEmbedRefHolder {
public:
    KVEmbedRefHolder(std::unique_ptr<KVEmbeddedRef> object, int position);
    virtual ~KVEmbedRefHolder() = default;
    KVEmbedRefHolder(const KVEmbedRefHolder&) = delete;
    KVEmbedRefHolder& operator=(const KVEmbedRefHolder&) = delete;

    KVEmbeddedRef& GetObject() const { return *mObject; }
    int GetPosition() const { return mPosition; }

private:
    std::unique_ptr<KVEmbeddedRef> mObject;
    int mPosition;
};

// The embedded objects of a stretch of text, saved before the stretch is rewritten and put back
// afterwards. Each is kept as an exact copy of its engine record (serialized bytes, record format
// and measures), so that every kind comes back whole without this holder knowing the kinds.
class KVEmbedRefHolderVector {
public:
    // An empty vector; the text it is made for is not looked at.
    static std::unique_ptr<KVEmbedRefHolderVector> Make(KVFolioText& text);
    virtual ~KVEmbedRefHolderVector() = default;

    // Appends a copy of every embedded object that lies in the range (UTF-16 offsets), in text
    // order; an unresolved range holds none.
    void Save(KVFolioText& text, const KVGenericRange<int>& range);
    // Inserts every saved object at the offset so that they stand there in their saved order.
    void InsertAt(KVFolioText& text, int offset) const;

    bool IsEmpty() const { return mHolders.empty(); }
    const std::vector<std::unique_ptr<KVEmbedRefHolder>>& GetHolders() const { return mHolders; }

private:
    std::vector<std::unique_ptr<KVEmbedRefHolder>> mHolders;
};
