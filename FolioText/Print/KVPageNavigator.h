#pragma once
// KVPageNavigator: which pages of a paged text a print or export run produces, and in what order.

#include <string>
#include <vector>

class KVFolioText;

// Built from a page count, a direction and the page-range text the user typed (page labels
// separated by commas or spaces, hyphens for ranges), it marks each page included or skipped and
// walks the included pages forwards or backwards. Parsing stops at the first character or label it
// cannot read and keeps the message in GetError; the pages read before it stay included.
class KVPageNavigator {
public:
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

private:
    void ParseRange(const std::string& range, const KVFolioText& text);

    std::vector<int> mMarks;  // 0 included, 1 skipped
    int mCurrent = 0;
    bool mReverse = false;
    std::string mError;
};
