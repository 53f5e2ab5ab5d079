#pragma once
// KVBaseListAdapter: a list of named entries seen through their common base.

#include <cstddef>

// Lets code that knows only the base type (a file node reading names, a list editor) fill and
// read a list whose entries are of a type derived from it. Indexes count from 0.
template <class Base>
class KVBaseListAdapter {
public:
    KVBaseListAdapter() = default;
    KVBaseListAdapter(const KVBaseListAdapter&) = delete;
    KVBaseListAdapter& operator=(const KVBaseListAdapter&) = delete;
    virtual ~KVBaseListAdapter() = default;

    // Inserts the entry before the index (GetSize() or more appends).
    virtual void Insert(std::size_t index, const Base& entry) = 0;
    // An index past the end erases nothing.
    virtual void Erase(std::size_t index) = 0;
    // Throws std::out_of_range for an index past the end.
    virtual Base& At(std::size_t index) = 0;
    // Without the range test: the index must be below GetSize().
    virtual Base& operator[](std::size_t index) = 0;
    virtual std::size_t GetSize() const = 0;
};
