#pragma once
// KVFontTable: the sorted list of the font families installed on the system.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

// Answers whether a family is installed and gives each family a position (the RTF exporter walks
// positions 0..count-1). The process-wide table (GetInstance) is built once, on the first use
// after the platform installs its family lister, and is never refreshed during a run: the
// platform must register the application's own faces before it installs the lister. Until then
// the process-wide table is empty and does not list the installed families: nobody has said
// which they are, so an early use (reading a document) cannot fix the table empty for the run.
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

    // The process-wide table: built from the installed lister on the first use once there is one;
    // an empty table that lists no installed families before. Main thread only.
    static KVFontTable& GetInstance();
    // Installs the lister the process-wide table is built from; no effect once it is built.
    static void SetFamilyLister(FamilyLister lister);

    // True when the table holds the families installed on the system (any table made from a
    // list of families), false for the process-wide table while no lister is installed: whether
    // a family it lacks is missing cannot be told then.
    bool ListsInstalledFamilies() const { return mListsInstalled; }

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
    // Whether the families given are the installed ones (the process-wide table before the
    // platform installs its lister has none to give).
    enum class Listing { kInstalled, kUnlisted };
    KVFontTable(const std::vector<std::string>& families, Listing listing);

    bool mListsInstalled = true;
    std::vector<Entry> mFamilies;
    std::unordered_map<std::string, int> mFirstIndex;  // name -> position of its first entry
};
