#pragma once
// KVNameDatabase: the read-only list of character names shipped with the program, searched by
// prefix.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The file "Name Database.kvdat" in the "Names" folder of the program's "Data" folder: all
// integers big-endian, an index record (int32 104, then 26 int32 offsets, one per letter "A" to
// "Z", of the first record of the names beginning with it, -1 for none), then the name records
// grouped by first letter in letter order, each an int32 byte count and the name's UTF-8 bytes,
// each combined by exclusive-or with one key byte. A search reads the index and the one section
// of the prefix's first letter, never the whole file; nothing is read before a search.
class KVNameDatabase {
public:
    static constexpr std::uint8_t kKeyByte = 0xA7;
    static constexpr std::int32_t kIndexLength = 104;
    using Index = std::array<std::int32_t, 26>;

    // What a search found: the names in file order, or the reason there are none.
    struct Result {
        std::vector<std::string> names;
        // Empty unless the file is missing or damaged, or the prefix does not begin with a letter.
        std::string problem;
        bool notALetter = false;
    };

    // The shipped database; `path` for another.
    KVNameDatabase();
    explicit KVNameDatabase(std::string path);

    static std::string GetDatabasePath();
    const std::string& GetPath() const { return mPath; }

    // The stored names (in their stored case) that begin with the prefix ignoring case, in file
    // order; none for an empty prefix. A missing file, or a count or offset past its end, gives
    // no names and one problem.
    Result FindNames(const std::string& prefix) const;

    // Each byte combined with the key byte: twice gives the name back.
    static std::string ScrambleName(const std::string& name);
    // The section of the letter's names: {start, end}, end -1 running to the file's end; the
    // not-a-letter marker {INT32_MAX, 0} for anything but "A" to "Z" in either case.
    static std::pair<std::int32_t, std::int32_t> GetLetterRange(const Index& index, char letter);

    // The file's bytes for the names: grouped by their first letter (upper-cased), each group
    // in the list's order; names that do not begin with a letter are left out.
    static std::string MakeDatabase(const std::vector<std::string>& names);
    // Writes them to the path whole, through a file beside it renamed over it; false when it
    // cannot be written (nothing half-written is left).
    static bool WriteDatabase(const std::vector<std::string>& names, const std::string& path);

private:
    std::string mPath;
};
