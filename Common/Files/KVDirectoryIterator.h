#pragma once
// KVDirectoryIterator: walks the entries of a folder, optionally through its subfolders (depth
// first), as a forward iterator whose copies share one walk. Compare with the end position made
// from the same KVDirectory object:
//
//     for (KVDirectoryIterator it(dir, 1), end(dir); it != end; ++it)
//         if (it->IsFile()) ...

#include <memory>

#include "Common/Files/KVFileSysObjIterator.h"

class KVDirectory;
class KVFileSysObj;

class KVDirectoryIterator {
public:
    // Starts a walk over `directory` (`flags` non-zero: recursive) at its first entry.
    KVDirectoryIterator(const KVDirectory& directory, int flags);
    KVDirectoryIterator(const KVDirectory& directory, KVFileSysObjIterator::Mode mode);
    // The end position for `directory`.
    explicit KVDirectoryIterator(const KVDirectory& directory);

    KVDirectoryIterator& operator++();
    // The current entry; must not be used at the end.
    KVFileSysObj& operator*() const;
    KVFileSysObj* operator->() const;
    // Null at the end.
    KVFileSysObj* GetCurrent() const { return mIterator->GetCurrent(); }

    friend bool operator==(const KVDirectoryIterator& a, const KVDirectoryIterator& b) {
        return a.mIterator->IsEqual(*b.mIterator);
    }

private:
    std::shared_ptr<KVFileSysObjIterator> mIterator;
};
