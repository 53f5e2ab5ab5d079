#pragma once
// KVFontTable: the sorted list of the font families installed on the system.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

// Answers whether a family is installed and gives each family a position (the RTF exporter walks
// positions 0..count-1). The process-wide table (GetInstance) is built once, on first use, from
// the family lister the platform installs, and is never refreshed during a run: the platform
// must register the application's own faces and install the lister before anything asks.
class KVFontTable {
public:
    // One installed family.
    struct Entry {
        std::string name;  // UTF-8 family name
    };

    // Appends every installed family name (UTF-8), in the system's order.
    using FamilyLister = std::function<void(std::vector<std::string>& families)>;

    // A table of the given families, sorted stably with CompareNames.
    explicit KVFontTable(const std::vector<std::string>& families);
    KVFontTable(const KVFontTable&) = delete;
    KVFontTable& operator=(const KVFontTable&) = delete;
    virtual ~KVFontTable() = default;

    // The process-wide table, built on first use from the installed lister (empty without one).
    static KVFontTable& GetInstance();
    // Installs the lister the process-wide table is built from; no effect once it is built.
    static void SetFamilyLister(FamilyLister lister);

    // Position of the first entry equal byte for byte (letter case counts); -1 when none.
    int IndexOf(const std::string& name) const;
    bool Contains(const std::string& name) const { return IndexOf(name) != -1; }
    // The entry at a position; null outside 0..count-1.
    const Entry* GetItem(int position) const;
    int GetCount() const { return static_cast<int>(mFamilies.size()); }

    // Order of the table: both names upper-cased, then compared bytewise over the shorter length,
    // a prefix sorting first. Answers <0, 0 or >0.
    static int CompareNames(const std::string& a, const std::string& b);

private:
    std::vector<Entry> mFamilies;
    std::unordered_map<std::string, int> mFirstIndex;  // name -> position of its first entry
};
