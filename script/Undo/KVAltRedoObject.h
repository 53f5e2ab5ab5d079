#pragma once
// KVAltRedoObject: the object that redoes an undone alternates command.

#include <cstdint>
#include <memory>

#include "script/Undo/KVAltUndoObject.h"

// The mirror of KVAltUndoObject: it stores the shown version for the commands that stored one
// (add, next, previous, jump), takes out the alternate the command showed (remove, next,
// previous, jump), redoes the text change and answers a KVAltUndoObject.
class KVAltRedoObject : public KVAltUndoObject {
public:
    KVAltRedoObject(int undoType, KVSPText* text, int altIndex, std::int32_t altID,
                    std::unique_ptr<KVUndoObject> textUndo);
    ~KVAltRedoObject() override;

    std::unique_ptr<KVAltUndoObject> Invert(KVSPParagraphRun& run, KVSPText& text) override;
};
