#pragma once
// One loaded string list: the texts of one string file and the list name the file declares.

#include <string>
#include <string_view>
#include <vector>

// The lines of one string file, classified: blank lines and "//" comments are skipped, a "##"
// line names the list (the last one wins and covers every string of the file), any other line is
// the next string. Strings are kept as read; escapes are resolved at lookup.
class KVStringResList {
public:
    KVStringResList() = default;
    virtual ~KVStringResList() = default;

    // Classifies one line (without its line end) and stores it as the list name or the next string.
    void AddLine(const std::string& line);
    // Splits a whole file's bytes at CR and LF (a run of them is one line end) and adds each line.
    // No byte-order mark is recognised.
    void AddText(std::string_view bytes);

    // "" when the file held no "##" line.
    const std::string& GetName() const { return mName; }
    const std::vector<std::string>& GetStrings() const { return mStrings; }
    // The stored (still escaped) string at `index`, or null when the index is out of range.
    const std::string* GetStoredString(int index) const;

private:
    std::string mName;
    std::vector<std::string> mStrings;
};
