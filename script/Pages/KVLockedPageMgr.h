#pragma once
// KVLockedPageMgr: the locked pages of a screenplay text.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Streams/KVStreamObject.h"
#include "Common/Text/KVGenericRange.h"
#include "script/Pages/KVPageIndexProvider.h"
#include "script/Pages/KVPageRun.h"
#include "script/Pages/KVRunLabels.h"

class KVKey;
class KVPositionSpec;
class KVRangeSpec;
class KVString;
class KVSPText;

// Keeps the starts of the locked pages as page runs in ascending offset order; pages are locked
// exactly when there are runs. One per screenplay text, inside the text's side data. Locking
// freezes where each page begins and what it is called: text that grows past a locked page makes
// pages named after it (5A, 5B), a page whose text is deleted folds into the page before (4-5),
// and locking again makes the new pages locked pages of the next level.
// Record: a copy of the runs, followed by one end run {offset -555, index -1, level -1, no label}
// when there are any, as one nested vector record ("VectorSize", "Object_1"...); reading drops
// that end run again. The operations that change the runs answer whether anything changed, so
// that the document is marked modified only then.
class KVLockedPageMgr : public KVStreamObject {
public:
    using Runs = std::vector<KVPageRun>;
    using Layout = KVPageIndexProvider::Layout;
    // The offset of the end run written after the runs.
    static constexpr std::int32_t kEndRunOffset = -555;
    // The answer of CheckDeleteKey for a key that must not be performed.
    static constexpr int kRefuseKey = -255;

    // The answer of the adjust-page choice: whether the user cancelled, and the row chosen (-1
    // for none).
    struct PageChoice {
        bool cancelled = true;
        int row = -1;
    };
    // Offers the labels as rows to choose from.
    using PageChooser = std::function<PageChoice(const std::vector<std::string>& labels)>;

    KVLockedPageMgr();
    KVLockedPageMgr(const KVLockedPageMgr&) = delete;
    KVLockedPageMgr& operator=(const KVLockedPageMgr&) = delete;
    ~KVLockedPageMgr() override;

    // A damaged record throws KVException "Corrupted file" and leaves the runs as they were.
    // Runs read out of offset order are put back in order (each keeps its label).
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // The text whose pages are locked (not owned; may be null); its pages answer the page queries.
    void SetText(KVSPText* text);
    KVSPText* GetText() const { return mText; }
    // Pages other than the text's (not owned; null returns to the text's).
    void SetPageIndexProvider(KVPageIndexProvider* pages) { mOtherPages = pages; }

    bool HasLockedPages() const { return !mRuns.empty(); }
    bool HasAPages() const;
    int GetRunCount() const { return static_cast<int>(mRuns.size()); }
    const Runs& GetPageRuns() const { return mRuns; }
    // Replaces the runs (put in offset order) and fills the labels that are missing.
    void SetPageRuns(const Runs& runs);
    // The same for runs put back into a laid-out text (an undo): lines end and pages break at the
    // page starts, so the pages are laid out again from the first start that changed.
    void RestorePageRuns(const Runs& runs);
    static KVPageRun MakeEndRun();

    // ---- Locking ----
    // Locks every page (first lock) or adds the pages not yet locked as runs of the next level.
    bool LockPages();
    // With all, or when only level 0 exists, removes every run; else the runs of the highest level.
    bool Unlock(bool all);
    // Drops the runs after the position and locks the pages after its page as regular pages that
    // continue the numbering.
    bool RelockFrom(const KVPositionSpec& position);
    // The same, asking first when the position lies between locked pages: the labels of the locked
    // page holding it and of the next one are offered, and relocking starts at the insertion point
    // or at the start of the page chosen, whichever is later (so the chosen page keeps its place).
    // Cancelled, or confirmed with no row chosen, nothing changes. Without a chooser, or with only
    // one page to offer, it relocks from the position without asking.
    bool RelockFrom(const KVPositionSpec& position, const PageChooser& choose);
    // Inserts a locked page at the position, renumbering the later pages of the same level.
    bool AddLockedPage(const KVPositionSpec& position);
    // Removes the locked page holding the position; the first page is refused with an alert.
    bool RemoveLockedPage(const KVPositionSpec& position);
    // Lets the user choose one of the locked pages around the position and moves its start to the
    // selection's paragraph. The first page is not moved, nor a start past a neighbouring page's
    // start (which would put the pages out of order): the user is beeped at.
    bool AdjustCurrentPage(const KVPositionSpec& position, const PageChooser& choose);
    // The locked page holding the position takes the label.
    bool SetRunLabel(const KVPositionSpec& position, const std::string& label);

    // ---- Labels ----
    // The label of the page holding the position; empty without runs or pages. mode is the page
    // query's layout (1: laid out first).
    std::string GetPageLabel(const KVPositionSpec& position, int mode);
    std::string GetPageLabelAt(int offset, Layout layout);
    // The same for an offset on a page the caller has read from the layout as it stands.
    std::string GetPageLabelOnPage(int offset, int page);
    // The label of the run at the index (computed when it stores none).
    std::string GetRunLabel(std::size_t index);
    // The start of the page the label names: the page whose label is exactly it, else the first
    // whose label equals it ignoring case, else the page before the first whose number exceeds
    // the label's number; -1 when the pages run out first (a label past every page names none)
    // and without pages.
    std::int32_t FindPageByLabel(const KVString& label);
    // Gives every run without a label its page's label, then drops the removed runs.
    void FillLabels();
    bool HasLabel(const std::string& label) const;

    // ---- Queries ----
    bool HasRunAt(int offset) const;
    // The run starting at the offset; null when none does.
    const KVPageRun* FindRunAt(int offset) const;
    bool IsRunStart(const KVPositionSpec& position);
    // Scanning the runs after the first: the first start after the offset within [start, end);
    // -1 when the first start after the offset is at or past the end, or there is none.
    int FindRunStartInRange(int offset, const KVGenericRange<int>& range) const;
    // The index in the revision list of the set that governed the page starting at the offset
    // when it was locked; -1 without such a run or set.
    int GetRevisionIndexAt(int offset);
    // The index of the revision set that governs the page: the highest marked in the text or left
    // by deleted text from the start of the page of the run holding the page's start to the
    // page's end; -1 when none.
    int GetPageRevisionIndex(int page);
    // The locked pages folded into the runs within the range; a run whose page the range ends
    // inside is not counted.
    std::int64_t GetDeletedCountInRange(const KVGenericRange<int>& range);

    // ---- Following the text ----
    // After delta characters were inserted (or -delta deleted) at offset: later starts move, and
    // pages left empty fold into their neighbours.
    void ShiftOffsets(int delta, int offset);
    // Delete at the start of a locked page other than the first, or Forward Delete just before
    // it, would join that page to the one before: kRefuseKey for such a key with the text's
    // selection a caret, else 0 (also without a text or locked pages).
    int CheckDeleteKey(const KVKey& key) const;

private:
    KVPageIndexProvider* Pages() const;
    int ResolveOffset(const KVPositionSpec& position) const;
    const KVRunLabels& Labels();
    void RunsChanged() { mLabels.reset(); }
    void SortRuns();

    // Positions in the runs: the last run at or before the offset (the first when none) and the
    // first run after it (the run count when none).
    std::size_t RunIndexOf(int offset) const;
    std::size_t NextRunAfter(int offset) const;
    std::string LabelOnPage(int offset, int page, int runPage);
    std::string LabelAmongPages(int offset, const std::vector<int>& starts);
    std::string UnlockedPageLabel(std::size_t run, int pagesAfter, std::size_t next);

    void AddRunForPageStart(int start);
    void AssignNewLevels();
    std::int32_t HighestIndex() const;
    std::int32_t HighestLevelZeroIndex() const;
    void MergeCollapsedRuns();
    // Every run without a stored label stores the one its run computes.
    void KeepRunLabels();
    bool Collapses(std::size_t index, int textLength) const;
    void Compact();
    void RepaginateFrom(int offset);
    bool MoveRunStart(std::size_t index, int start);

    Runs mRuns;
    KVSPText* mText = nullptr;
    std::unique_ptr<KVPageIndexProvider> mTextPages;
    KVPageIndexProvider* mOtherPages = nullptr;
    std::optional<KVRunLabels> mLabels;
};
