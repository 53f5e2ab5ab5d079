#pragma once
// KVFileSysObjIterator: the walk behind KVDirectoryIterator, shared by its copies: a stack of
// per-folder cursors (innermost on top) and the current entry. The walk is depth first: a folder
// is reported before its contents, and its contents come right after it.

#include <cstddef>
#include <deque>
#include <memory>

class KVDirectory;
class KVFileSysObj;
class KVIterationState;

class KVFileSysObjIterator {
public:
    // Whether the walk enters subfolders.
    enum class Mode { kFlat = 0, kRecursive = 1 };

    // The end position of `directory` (nothing started). The directory must outlive the walk.
    explicit KVFileSysObjIterator(const KVDirectory& directory);
    // Starts a walk over `directory` and moves to the first entry.
    KVFileSysObjIterator(const KVDirectory& directory, Mode mode);
    ~KVFileSysObjIterator();
    KVFileSysObjIterator(const KVFileSysObjIterator&) = delete;
    KVFileSysObjIterator& operator=(const KVFileSysObjIterator&) = delete;

    // Moves to the next entry (descending into the current folder when recursive).
    void Advance();
    // The current entry; null at the end.
    KVFileSysObj* GetCurrent() const { return mCurrent.get(); }
    const KVDirectory* GetDirectory() const { return mDirectory; }
    std::size_t GetDepth() const { return mStates.size(); }

    // Same directory object and either equal current entries, or none on both sides at the
    // same depth.
    bool IsEqual(const KVFileSysObjIterator& other) const;

private:
    using State = std::shared_ptr<KVIterationState>;

    void StartAt(const KVDirectory& folder);
    void Settle();
    bool IsOnStack(const KVDirectory& folder) const;

    const KVDirectory* mDirectory;  // not owned
    std::deque<State> mStates;      // innermost folder at the back
    Mode mMode = Mode::kFlat;
    std::shared_ptr<KVFileSysObj> mCurrent;
};
