#pragma once
// KVKorvelFolioUndo: the undo record of an edit of a screenplay text.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Graphics/KVGeometry.h"
#include "FolioText/Display/KVFolioUndo.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Undo/KVScriptActions.h"
#include "script/Undo/KVTagActions.h"

class KVSPText;

// A text object's undo record that also puts back what lives beside the screenplay's engine
// text: it copies the paragraph runs, the locked pages, the script's deleted-text runs and the
// script notes when the edit's group opens and restores them after the engine records were
// undone. The object that redoes the edit is of this class too, with its own copies of the state
// the undo leaves. Tag changes go to a tag undo record kept among the atoms, made by the tagging
// layer through the maker installed with SetTagsUndoMaker. Main thread only.
//
// Plain typing (characters typed at a caret, no break) mostly changes the side data only by
// moving it with the text, which undoing the engine record moves back: once such an object can
// no longer be extended (the next undo object is made), it lets its copies go when the side data
// is the copies moved by the typed stretch, so that a typed step holds little more than its
// characters. The object that redoes such typing does the same.
//
// A step of typed keys begun at a caret (typing, Delete, FwdDelete), of characters typed over a
// selection, a cut, a paste, a drop and an element change take no copies when they open: before each key that
// starts an engine record the step keeps the runs of the paragraph at the caret (with the other side data for
// a deletion key or a Return), before a key that removes a paragraph break those of the two paragraphs it
// joins, before a change of a known range (a format change, text typed, deleted, inserted or pasted) the runs
// of the paragraphs it touches (with the other side data when it edits the text), and before anything else (a
// tag change) all of the side data; each goes back, among the engine records, once the edits after it are
// undone.
class KVKorvelFolioUndo : public KVFolioUndo {
public:
    // Makes the tag undo record of an edit of the text from the change that opens it (null: none
    // made).
    using TagsUndoMaker =
        std::function<std::shared_ptr<KVUndoObject>(KVSPText& text, int changeID, const void* data)>;

    // Change ids of tag edits: the two that begin a tag change and those recorded within one.
    static constexpr int kTagChangeBegins[] = {1077, 1078};
    static constexpr int kTagChanges[] = {
        KVTagChange::kCategoryAdded,     KVTagChange::kCategoryChanged, KVTagChange::kCategoryRemoved,
        KVTagAction::kImportCategories,  KVTagChange::kDefinitionAdded, KVTagChange::kDefinitionChanged,
        KVTagChange::kDefinitionRemoved, KVTagChange::kIdAppended,      KVTagChange::kIdRemoved,
        KVTagChange::kNumberCreated,     KVTagChange::kNumberRemoved,   KVTagChange::kLinkRemoved,
        KVTagChange::kLinkAdded,         KVTagChange::kRangeNumberSet};

    // Takes the snapshots from the text (not owned); a failure while copying leaves nothing
    // behind and is passed on.
    KVKorvelFolioUndo(int undoType, KVSPText* text);
    // The object that redoes one recording by paragraph records by paragraph too.
    KVKorvelFolioUndo(int undoType, KVSPText* text, bool byParagraph);

    // The program's own name for its undo types; the text object's name for the others.
    std::string GetName() const override;
    // A tag-change begin makes a new tag record; a tag change goes to the current one, and one
    // arriving before any record was made opens one as a begin does (or is dropped when no maker
    // is installed): it never breaks off the edit. Every other change is the text object's.
    void RecordChange(int actionID, const void* data) override;

    KVSPText* GetScreenplayText() const { return mScreenplayText; }
    // The atom index of the current tag record; -1 when none was made.
    int GetTagsUndoIndex() const { return mTagsUndoIndex; }

    // Installs the maker of tag undo records (empty: none) and answers the previous one.
    static TagsUndoMaker SetTagsUndoMaker(TagsUndoMaker maker);

    // A settled object (a newer one was made) is never extended by further keys.
    bool CanCoalesce(int actionID, KVUndoable* undoable) override;
    // The edits of the side data alone: a note added, removed or (un)anchored.
    static constexpr int kSideDataEdits[] = {KVScriptAction::kAddNote, KVScriptAction::kRemoveNote,
                                             KVScriptAction::kAnchorNote};
    // Empty when no engine record was made and, for an edit of the side data alone, the side
    // data is as the group found it: such an edit is a step of its own.
    bool IsEmpty() const override;
    // Whether the object still holds its copies of the side data.
    bool HoldsSnapshot() const { return mSnapshot && mSnapshot->copies != nullptr; }
    // Whether the step keeps what its edits change among its atoms instead of a copy of the side
    // data taken when it opened.
    bool RecordsByParagraph() const { return mByParagraph; }
    // The atoms' bytes, the copies' and the object's own.
    std::size_t GetByteSize() const override;

protected:
    // Puts the snapshots back into the text.
    void RestoreSnapshot() override;
    std::unique_ptr<KVFolioUndo> CreateReverse() const override;
    Atom MakeJoinAtom(int start, int end) override;

private:
    // What the changes recorded so far were: none yet, plain typing only, or anything else.
    enum class Changes { kNone, kPlainTyping, kOther };
    struct Copies {
        std::vector<KVSPParagraphRun> paragraphRuns;
        KVLockedPageMgr::Runs pageRuns;
        KVDeletionMgr::Runs deletionRuns;
        KVScriptNoteMgr::NoteCopies notes;
    };
    // Shared with the note of the newest snapshot, which settles it when the next one is taken.
    struct Snapshot {
        const KVKorvelFolioUndo* owner = nullptr;  // lives as long as the snapshot
        std::unique_ptr<Copies> copies;
        Changes changes = Changes::kNone;
        bool settled = false;
        // The typed stretch, when known: in the copies (the redo of typing) or in the text as
        // the edit left it (the typing itself, read from its engine record).
        std::optional<KVGenericRange<int>> typed;
        bool typedInCopies = false;
    };

    // The snapshot taken before this one is settled.
    static void SettlePreviousSnapshot(const std::shared_ptr<Snapshot>& newest);
    // No longer extended: plain typing lets its copies go when they are not needed.
    void Settle() const;
    // The stretch typed, from the engine's typing record: the one atom, replacing nothing.
    std::optional<KVGenericRange<int>> TypedStretch() const;
    // Whether the side data as it stands and the copies differ only by the typed stretch.
    bool DiffersOnlyByTyping(const KVGenericRange<int>& typed, bool typedInCopies) const;
    void NoteChange(int actionID, const void* data);
    // A step recording by paragraph: the change keeps what it may change before it is made.
    void RecordByParagraph(int actionID, const void* data);
    // The paragraphs whose runs a change of known reach may change, and whether it may also change
    // the other side data.
    struct ChangedStretch {
        KVGenericRange<int> paragraphs;
        bool others = true;
    };
    // Nothing for a change whose reach is not known (which keeps all of the side data).
    std::optional<ChangedStretch> ChangedParagraphs(int actionID, const void* data) const;
    // The values a deletion or an insertion hands in ahead of the change they describe.
    static bool IsValueHandedIn(int actionID);
    void NoteValueHandedIn(int actionID, const void* data);
    void RebuildCopies();
    void RecordTagChange(int actionID, const void* data);
    // Hands the change to the tag records or to the engine's records.
    void RecordTagOrEngineChange(int actionID, const void* data);
    // Makes a tag record for the change and makes it the current one; false when none is made.
    bool BeginTagRecord(int actionID, const void* data);

    KVSPText* mScreenplayText;
    bool mByParagraph = false;
    // The range a deletion or an insertion handed in ahead (kinds 5/6 and 8/9).
    int mPendingStart = 0;
    int mPendingEnd = 0;
    std::shared_ptr<Snapshot> mSnapshot;
    int mTagsUndoIndex = -1;
    // The record at mTagsUndoIndex, as made here.
    KVUndoObject* mTagsUndo = nullptr;
};
