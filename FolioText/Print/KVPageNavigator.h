#pragma once
// KVPageNavigator: which pages of a paged text a print or export run produces, and in what order.

#include <string>
#include <vector>

class KVFolioText;

// Built from a page count, a direction and the page-range text the user typed (page labels
// separated by commas or spaces, hyphens for ranges), it marks each page included or skipped and
// walks the included pages forwards or backwards. Parsing stops at the first character or label it
// cannot read and keeps the message in GetError; the pages read before it stay included.
//
// The range text: empty selects every page. "-" opens a range from the page read before it (the
// first page when none was); a label closes an open range, or waits for a "," or " " (or the end
// of the text) to be taken as one page; a range still open at the end runs to the last page; a
// separator drops an open range. Labels are the text's (FindPageByLabel: "12", or "12A" on a
// locked page). Pages are counted from 0.
class KVPageNavigator {
public:
    // `pageCount` below 0 counts as 0. The text is used only while the range is read.
    KVPageNavigator(int pageCount, bool reverse, const std::string& range, const KVFolioText& text);
    virtual ~KVPageNavigator() = default;

    // Puts the walk on the first included page (the last one in reverse).
    void Reset();
    // The index when it lies in the table, else -1; with `skip`, a skipped page advances.
    void SetCurrent(int index, bool skip);
    // The next included page in the walk's direction; -1 when none is left.
    void Advance();
    bool IsValid() const { return mCurrent != -1; }
    int GetCurrent() const { return mCurrent; }
    bool IsReverse() const { return mReverse; }
    int GetPageCount() const { return static_cast<int>(mMarks.size()); }
    int CountIncluded() const;
    bool IsIncluded(int index) const;
    void Include(int index);
    void Exclude(int index);
    // Every page from the smaller to the larger index, both included.
    void IncludeRange(int a, int b);
    void ExcludeRange(int a, int b);
    // The message of the first error in the range text; empty when it read.
    std::string GetError() const { return mError; }

    // The page label that starts at `at` of the range text: the longest run of ASCII letters and
    // digits from there (a number followed by letters is one label).
    static std::string ParsePageLabel(const std::string& range, std::size_t at);

private:
    void ParseRange(const std::string& range, const KVFolioText& text);
    // The page the label names, or -1 (and the error set) when it names none of this table.
    int FindPage(const std::string& label, const KVFolioText& text);

    std::vector<int> mMarks;  // 0 included, 1 skipped
    int mCurrent = 0;
    bool mReverse = false;
    std::string mError;
};
