#pragma once
// KVNameCounter: how often each value of a list occurs in a script, in a deterministic order.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

// Counts values byte for byte in one pass, each looked up in a hash map rather than among those
// counted before. The names come out most frequent first; names of equal count in the order they
// first appeared, so that a rebuild of the same script always gives the same list.
class KVNameCounter {
public:
    struct Count {
        std::string name;
        int count = 0;
    };

    // An empty value is not counted.
    void Add(const std::string& value);
    // A value not counted yet is appended with no occurrences; a counted one is left alone.
    void AddUncounted(const std::string& value);
    bool Contains(const std::string& value) const { return mIndexes.count(value) != 0; }
    const std::vector<Count>& GetCounts() const { return mCounts; }
    // Most frequent first, then by first appearance.
    std::vector<std::string> GetSortedNames() const;

private:
    std::vector<Count> mCounts;
    std::unordered_map<std::string, std::size_t> mIndexes;
};
