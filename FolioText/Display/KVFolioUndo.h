#pragma once
// KVFolioUndo: the undo object of an edit of a text object.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Undo/KVUndoObject.h"
#include "engine/core/TEGeometry.h"
#include "engine/edit/TEUndo.h"
#include "engine/memory/TEMemory.h"

class KVFolioText;
class KVKey;

// Keeps the edit's atoms (engine records and other undo records) in the order they were made.
// Undoing undoes every atom from the last to the first and answers the object that redoes the
// edit. Edits are handed in through RecordChange with the text objects' change kinds, before the
// change is made.
class KVFolioUndo : public KVUndoObject {
public:
    using Atom = std::shared_ptr<KVUndoObject>;

    // Change kinds of RecordChange and the data each passes.
    enum Change : int {
        kTypedKey = 0,           // the typed KVKey
        kTypedText = 1,          // std::u16string: text typed at the selection
        kPastedDocument = 2,     // TextEngine::MemoryRef: the engine document about to be pasted
        kFormatChange = 3,       // TextEngine::OffsetRange: the formats of the paragraphs it
                                 // touches are about to change (none: of any text)
        kDeletionEnd = 4,        // none: the deletion of the range given by 5 and 6 follows
        kDeletionStart = 5,      // int
        kDeletionEndOffset = 6,  // int
        kInsertionEnd = 7,       // none: the insertion given by 8 and 9 follows
        kInsertionStart = 8,     // int
        kInsertionLength = 9,    // int, in UTF-16 units
        kEmbedInsertion = 10,    // std::int64_t: the offset an embedded object is about to go to
        kSideDataChange = 11,    // KVGenericRange<int>: data kept beside the text of the range's
                                 // paragraphs (their runs, notes) is about to change, its text not
    };

    // The text is not owned; a text going away drops its objects from its undo manager.
    KVFolioUndo(int undoType, KVFolioText* text);

    // Makes the redo object of the same type; an action installed on the object (SetAction)
    // undoes in place of the atoms.
    std::unique_ptr<KVUndoObject> Undo() override;
    void SetAction(Action action) override;
    // Undoes the atoms into the redo object when it is one of the text's (see Perform).
    void PerformUndo(KVUndoObject& reverse) override;
    std::string GetName() const override;
    void RecordChange(int actionID, const void* data) override;
    bool IsEmpty() const override { return mAtoms.empty(); }
    // Continued typing: a new group on the same text extends this object while the next key goes
    // where the last one left off with nothing highlighted, and the group is of this object's
    // typing kind (typing, Delete, FwdDelete), typing that follows Delete or FwdDelete, or Delete
    // or FwdDelete that follows typing (a typed word and its corrections are one step). Once
    // typing has joined a deletion, a further deletion starts a new object; a Return typed
    // after the first change ends the joining. A group of the continuing action joins any
    // object of the same text.
    bool CanCoalesce(int actionID, KVUndoable* undoable) override;
    bool RefersTo(const KVUndoable* undoable) const override;
    // The atoms' bytes and the object's own.
    std::size_t GetByteSize() const override;

    void AddAtom(Atom atom);
    const std::vector<Atom>& GetAtoms() const { return mAtoms; }
    int GetUndoType() const { return mUndoType; }
    // Set once a Return was typed after the first change: no group extends the object then.
    bool IsClosed() const { return mClosed; }
    // No group extends the object any more: the next edit starts an undo step of its own (an edit
    // control closes its step when the user leaves it).
    void Close() { mClosed = true; }

    // The action id of a group that continues the object on top of the undo stack.
    static constexpr int kContinueAction = 0;

protected:
    // Runs after the atoms were undone; nothing here.
    virtual void RestoreSnapshot() {}
    // The object that redoes the edit, made before the atoms are undone (so that a subclass can
    // take its own snapshot of the state the undo leaves): a plain object of the type and text.
    virtual std::unique_ptr<KVFolioUndo> CreateReverse() const;
    // Undoes the atoms from the last to the first into the redo object, inside one batched
    // update with the caret hidden, then tells the text's observers and scrolls the selection
    // into view.
    void Perform(KVFolioUndo& redo);
    // Appends the atom even when it has recorded nothing yet (records that fill themselves
    // during the edit); answers its index.
    std::size_t AppendAtom(Atom atom);
    // Whether the key, typed at a caret, extends the last atom's typing record (no record of its
    // own); a deletion key that removes a paragraph break never does.
    bool KeyExtendsTypingRecord(const KVKey& key) const;
    // Puts a non-empty atom before the atom at index (at the end for the atom count).
    void InsertAtom(std::size_t index, Atom atom);
    // Whether the last atom holds the formats a change of the range (null: of any text) changes:
    // a record of the tables holds all of them, a record of paragraphs those of its paragraphs.
    bool LastAtomHoldsFormatsOf(const TextEngine::OffsetRange* range) const;
    KVFolioText* GetText() const { return mText; }
    // What a deletion key that removes the paragraph break between two paragraphs keeps besides
    // the engine's records (the text's side data of those paragraphs, from `start` to `end`),
    // recorded before the key's change; null when there is nothing of the kind.
    virtual Atom MakeJoinAtom(int start, int end);

private:
    // The last atom's engine record when the engine extends it for a key of that verb; else null
    // (handing the engine any other record would make it empty the record and start afresh).
    TextEngine::MemoryRef ExtendableTypingRecord(std::int64_t verb) const;
    // Whether the next key goes where the last atom's typing record left the caret, with
    // nothing highlighted; or the last atom is the format record of a key typed over a selection
    // and the atom before it such a typing record.
    bool TypingContinuesAtCaret() const;
    // The fields of the last atom's engine record when it is a typing record that the next key
    // continues; nothing otherwise.
    std::optional<TextEngine::UndoRecord> ContinuingTypingRecord() const;
    // The same for the atom at the index.
    std::optional<TextEngine::UndoRecord> ContinuingTypingRecord(std::size_t index) const;
    // Whether the last atom is an engine record of formats: of the format tables or of the
    // paragraphs of a range.
    bool LastAtomHoldsFormats() const;
    void RecordFormatChange(const TextEngine::OffsetRange* range);
    void AddEngineRecord(std::int64_t verb, void* data);
    void RecordTypedKey(const void* key);
    void RecordDeletionKeys(std::int64_t verb, TextEngine::MemoryRef extended);
    // The paragraphs round the paragraph break the deletion key of the verb removes (from the
    // start of the one it ends to the end of the next); nothing when the key removes no break.
    std::optional<TextEngine::OffsetRange> JoinedParagraphs(std::int64_t verb) const;
    void RecordTypedText(const std::u16string& text);
    void RecordDeletion();
    void RecordInsertion();

    int mUndoType;
    KVFolioText* mText;
    std::vector<Atom> mAtoms;
    // The range handed in by kinds 5/6 and 8/9, used by 4 and 7.
    int mPendingStart = 0;
    int mPendingValue = 0;
    bool mClosed = false;
    bool mHasAction = false;
    // Cleared once typing joined a deletion: the next deletion does not join.
    bool mSameTypeContinues = true;
};
