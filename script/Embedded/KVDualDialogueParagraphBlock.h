#pragma once
// KVDualDialogueParagraphBlock: a dual-dialogue block as the paragraph walks of a screenplay see it.

#include <memory>

#include "script/Embedded/KVSPDualDialogueParagraph.h"

class KVEmbeddedDualDialogue;
class KVEmbeddedObjectRef;
class KVSPText;

// The block rebuilt from the record of an embedded object of the text; storing writes the
// block's state back into that record.
class KVDualDialogueParagraphBlock : public KVSPDualDialogueParagraph::Block {
public:
    KVDualDialogueParagraphBlock(KVSPText& text, const KVEmbeddedObjectRef& object);
    ~KVDualDialogueParagraphBlock() override;

    KVFolioText* GetLeftText() override;
    KVFolioText* GetRightText() override;
    void StoreData() override;

    // The factory of the paragraph walks: a block for an object of the dual-dialogue kind,
    // null for any other.
    static std::unique_ptr<KVSPDualDialogueParagraph::Block> Make(KVSPText& text,
                                                                  const KVEmbeddedObjectRef& object);

private:
    std::unique_ptr<KVEmbeddedDualDialogue> mBlock;
};
