/*
 * Adapts a decoded dual-dialogue block to the interface of the paragraph walks, forwarding column
 * access and storing to the block it owns.
 */
#include "script/Embedded/KVDualDialogueParagraphBlock.h"

#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"
#include "script/Text/KVSPTextParts.h"

KVDualDialogueParagraphBlock::KVDualDialogueParagraphBlock(KVSPText& text, const KVEmbeddedObjectRef& object)
    : mBlock(std::make_unique<KVEmbeddedDualDialogue>(&KVSPTextParts::Of(text).GetPagedText(),
                                                      object.GetEngineObject())) {}

KVDualDialogueParagraphBlock::~KVDualDialogueParagraphBlock() = default;

// The pointer carries no ownership; callers should not keep it beyond this object's life.
KVFolioText* KVDualDialogueParagraphBlock::GetLeftText() {
    return mBlock->GetLeftText().get();
}

KVFolioText* KVDualDialogueParagraphBlock::GetRightText() {
    return mBlock->GetRightText().get();
}

void KVDualDialogueParagraphBlock::StoreData() {
    mBlock->StoreToEngineRecord();
}

std::unique_ptr<KVSPDualDialogueParagraph::Block> KVDualDialogueParagraphBlock::Make(
    KVSPText& text, const KVEmbeddedObjectRef& object) {
    // The null test must come first, as the kind is only asked of a real object. The constructor
    // repeats neither test, so objects of uncertain kind should come through here.
    if (object.IsNull() || object.GetKind() != kDualDialogueType) return nullptr;
    return std::make_unique<KVDualDialogueParagraphBlock>(text, object);
}
