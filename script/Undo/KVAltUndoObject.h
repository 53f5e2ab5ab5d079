#pragma once
// KVAltUndoObject: the undo record of an alternates command of a screenplay paragraph.

#include <cstdint>
#include <memory>
#include <string>

#include "script/Undo/KVKorvelFolioUndo.h"

class KVSPParagraphRun;

// An alternates command (add, remove, next, previous, jump to an alternate) swaps text objects
// in and out of the text's alternates manager, edits the paragraph's id list and current index
// and replaces the paragraph's text. Undoing it puts the version shown before back into the
// paragraph, stores the one shown after as an alternate again and restores the list; the object
// that redoes it (a KVAltRedoObject) does the mirror. Main thread only.
class KVAltUndoObject : public KVKorvelFolioUndo {
public:
    // Undo types of the alternates commands.
    enum Type : int {
        kAddAlt = 1034,
        kRemoveAlt = 1035,
        kNextAlt = 1036,
        kPreviousAlt = 1037,
        kJumpToAlt = 1038,
    };
    // Changes recorded by the commands.
    enum Change : int {
        kCurrentIndex = 12,    // none: altIndex becomes the run's current index unless set
        kParagraphStart = 13,  // int offset
        kParagraphEnd = 14,    // int offset
        kAltID = 15,           // int id of the alternate taken out of the store
    };

    KVAltUndoObject(int undoType, KVSPText* text);
    // The object made by undoing or redoing: it owns the object that reverses the text change.
    KVAltUndoObject(int undoType, KVSPText* text, int altIndex, std::int32_t altID,
                    std::unique_ptr<KVUndoObject> textUndo);
    ~KVAltUndoObject() override;

    // Falls back to the screenplay record's undo when no paragraph was recorded or no run is
    // found at it.
    std::unique_ptr<KVUndoObject> Undo() override;
    std::string GetName() const override;
    void RecordChange(int actionID, const void* data) override;
    bool IsEmpty() const override;

    // Reverses the command on the run's paragraph and answers the object that reverses that.
    virtual std::unique_ptr<KVAltUndoObject> Invert(KVSPParagraphRun& run, KVSPText& text);

    static bool IsAltType(int undoType);
    // Next, previous and jump: the commands that both store the shown version and show another.
    static bool IsSwitchType(int undoType);
    int GetParagraphStart() const { return mParagraphStart; }
    int GetParagraphEnd() const { return mParagraphEnd; }
    int GetAltIndex() const { return mAltIndex; }
    std::int32_t GetAltID() const { return mAltID; }

protected:
    // The two halves of an inversion: whether the shown version goes into the store, and
    // whether the alternate at altIndex comes out of it.
    enum class StoreShown : bool { kNo = false, kYes = true };
    enum class TakeStored : bool { kNo = false, kYes = true };

    // Stores (when asked) the shown version under altId at the run's current index, takes (when
    // asked) the alternate at altIndex out, reverses the text change, writes the list back with
    // altIndex current and selects the paragraph's end. Answers the run's index before the
    // change, the id taken out (-1 for none) and the object that reverses the text change.
    struct Inversion {
        int previousIndex = -1;
        std::int32_t removedID = -1;
        std::unique_ptr<KVUndoObject> textUndo;
    };
    Inversion InvertAlternates(KVSPParagraphRun& run, KVSPText& text, StoreShown store, TakeStored take);

private:
    KVSPParagraphRun* RunAtParagraph(KVSPText& text) const;
    std::unique_ptr<KVUndoObject> UndoTextChange();
    void SelectParagraphEnd(KVSPText& text) const;

    int mParagraphStart = -1;
    int mParagraphEnd = -1;
    int mAltIndex = -1;
    std::int32_t mAltID = -1;
    std::unique_ptr<KVUndoObject> mTextUndo;
};
