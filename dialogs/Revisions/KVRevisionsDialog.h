#pragma once
// KVRevisionsDialog: what the revisions dialog does with a script's revision sets.

#include <cstdint>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "script/Revisions/KVRevisionMgr.h"

class KVSPText;

// The revisions dialog edits a working copy of a screenplay text's revision sets and display
// settings; nothing reaches the text until AcceptChanges, and a cancelled dialog leaves the text
// as it was. Sets added in one dialog get ids not used by any set of the copy nor by a set deleted
// in the same dialog. Deleting a set that marks text is asked first; its deleted-text runs and
// marks go when the dialog is accepted. Main thread only.
class KVRevisionsDialog {
public:
    // The ids new sets are given.
    static constexpr std::int32_t kFirstNewID = 1;
    static constexpr std::int32_t kLastNewID = 200;
    // The entries of the page-colour choice: 0 for white, 1 to 9 for the revision papers.
    static constexpr int kPageColorCount = 10;

    // The answers of DeleteRevision.
    enum class DeleteOutcome {
        kDeleted,
        // The active set is never deleted; the writer was told.
        kRefusedActive,
        // The set marks text and the writer chose not to delete it.
        kDeclined,
    };

    // Over the screenplay text (not owned; it outlives the dialog): copies its revision manager.
    explicit KVRevisionsDialog(KVSPText& text);
    virtual ~KVRevisionsDialog() = default;
    KVRevisionsDialog(const KVRevisionsDialog&) = delete;
    KVRevisionsDialog& operator=(const KVRevisionsDialog&) = delete;

    virtual KVSPText& GetText() const { return mText; }

    // ---- The working copy's settings ----
    int GetMarkLocation() const { return mCopy.GetMarkLocation(); }
    void SetMarkLocation(int points) { mCopy.SetMarkLocation(points); }
    bool GetRevisionMode() const { return mCopy.GetRevisionMode(); }
    void SetRevisionMode(bool on) { mCopy.SetRevisionMode(on); }
    bool GetShowAllMarks() const { return mCopy.GetShowAllMarks(); }
    void SetShowAllMarks(bool on) { mCopy.SetShowAllMarks(on); }
    bool GetShowAllSets() const { return mCopy.GetShowAllSets(); }
    void SetShowAllSets(bool on) { mCopy.SetShowAllSets(on); }
    // KVRevisionMgr::kShowActive, kShowLast or kShowAll.
    int GetRevisionsShown() const { return mCopy.GetRevisionsShown(); }
    void SetRevisionsShown(int shown) { mCopy.SetRevisionsShown(shown); }
    bool GetShowPageColor() const { return mCopy.GetShowPageColor(); }
    void SetShowPageColor(bool on) { mCopy.SetShowPageColor(on); }

    // ---- The working copy's sets ----
    int GetRevisionCount() const { return static_cast<int>(mCopy.GetRevisions().size()); }
    const KVRevisionMgr::Revisions& GetRevisions() const { return mCopy.GetRevisions(); }
    // The set at the index, to edit in place; null out of range.
    KVRevisionObject* GetRevisionAt(int index) { return mCopy.GetRevisionAt(index); }
    // The active index brought into range (an empty list first gets the fallback set).
    int GetActiveIndex() { return mCopy.GetActiveIndex(); }
    // The active set's name; empty when there is none.
    std::string GetActiveRevisionName() const;
    // Move the active set by one; false, changing nothing, at the last or the first set.
    bool GotoNextRevision();
    bool GotoPreviousRevision();
    // Appends a new set named "New Revision" (with a counter when that name is taken) and answers
    // its id; -1, adding nothing, when every id from 1 to 200 is taken.
    std::int32_t AddRevision();
    // Deletes the set at the index (which must be valid). A later set's index moves up by one.
    DeleteOutcome DeleteRevision(int index);
    // Writes the working copy into the text: its settings, active index and sets; then removes
    // the deleted-text runs of the sets deleted in this dialog and every revision mark of the text
    // whose set no longer exists.
    void AcceptChanges();

    // The name a new set gets: the base name, or the base name and the first counter from 1 on
    // that no set of the copy has.
    std::string GetNewRevisionName() const;
    // The smallest id from 1 to 200 that no set of the copy has and no set deleted in this dialog
    // had; -1 when there is none.
    std::int32_t GetNewRevisionID() const;

    // The page colour of a choice entry (white for 0 and any entry outside 1 to 9), and the entry
    // of a colour (0 for white and any colour that is not a revision paper).
    static KVColor GetPageColorForIndex(int index);
    static int GetPageColorIndex(const KVColor& color);
    // The name of a page-colour entry ("None" for 0).
    static std::string GetPageColorName(int index);

    // The texts of the two questions, for the platform's alerts and the tests.
    static const char* const kActiveSetMessage;
    static const char* const kSetInUseMessage;
    static const char* const kDeleteButton;
    static const char* const kDontDeleteButton;

private:
    // Whether the text carries the set: marks text with it or has text deleted under it.
    bool IsSetInUse(std::int32_t id) const;

    KVSPText& mText;
    KVRevisionMgr mCopy;
    std::vector<std::int32_t> mDeletedIDs;
};
