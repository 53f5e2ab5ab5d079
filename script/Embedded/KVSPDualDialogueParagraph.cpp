/*
 * Walks the paragraphs inside a dual-dialogue block as if they were paragraphs of the screenplay.
 * The constructor has a replaceable factory make the block and starts at the left column; the
 * queries then read that column's text at the inner offset. Next moves text and offset on through
 * the left column, into the right one and out, after which range and text come from the base
 * paragraph again.
 */
#include "script/Embedded/KVSPDualDialogueParagraph.h"

#include <exception>
#include <iostream>
#include <utility>

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecStatics.h"
#include "Common/Text/KVStyleSheetID.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "script/Elements/KVElementList.h"
#include "script/Embedded/KVDualDialogueParagraphBlock.h"
#include "script/Text/KVSPText.h"

namespace {

// The blocks of the screenplay's own embedded objects until a test replaces them.
KVSPDualDialogueParagraph::BlockFactory& Factory() {
    static KVSPDualDialogueParagraph::BlockFactory factory = &KVDualDialogueParagraphBlock::Make;
    return factory;
}

}  // namespace

void KVSPDualDialogueParagraph::SetBlockFactory(BlockFactory factory) {
    Factory() = std::move(factory);
}

KVSPDualDialogueParagraph::KVSPDualDialogueParagraph(int offset, KVSPText* text)
    : KVSPParagraph(offset, text) {
    if (!text || !Factory()) return;
    const KVEmbeddedObjectRef object = text->GetEmbeddedRefAt(offset);
    if (object.IsNull()) return;
    // The column pointer below is borrowed from the block, so it is good only while a handle
    // shares ownership of the block.
    mBlock = Factory()(*text, object);
    if (mBlock) mInnerText = mBlock->GetLeftText();
}

KVSPDualDialogueParagraph::~KVSPDualDialogueParagraph() {
    StoreBlock();
}

void KVSPDualDialogueParagraph::StoreBlock() noexcept {
    if (!mBlock) return;
    // A failed store loses only the block's latest state; ending the program would lose the
    // whole unsaved document.
    try {
        mBlock->StoreData();
    } catch (const std::exception& failure) {
        std::cerr << "Storing a dual-dialogue block failed: " << failure.what() << '\n' << std::flush;
    } catch (...) {
        std::cerr << "Storing a dual-dialogue block failed: unknown exception\n" << std::flush;
    }
}

KVElement KVSPDualDialogueParagraph::GetElement() {
    if (!mInnerText || !GetSPText() || !GetSPText()->GetScript()) return DefaultElement();
    const KVStyleSheetID styleSheet = mInnerText->GetStyleSheetID(KVRangeSpec(mInnerOffset));
    if (const KVElement* element = GetSPText()->GetElements().FindByStyleSheetID(styleSheet)) return *element;
    return DefaultElement();
}

KVGenericRange<int> KVSPDualDialogueParagraph::GetRange() {
    if (!mInnerText) return KVSPParagraph::GetRange();
    return ParagraphRange(*mInnerText, mInnerOffset, ParagraphEnd::kWithReturn);
}

KVString KVSPDualDialogueParagraph::GetText() {
    if (!mInnerText) return KVSPParagraph::GetText();
    return ParagraphText(*mInnerText, mInnerOffset);
}

KVFolioText* KVSPDualDialogueParagraph::GetTextObject() {
    return mInnerText;
}

std::unique_ptr<KVSPParagraph> KVSPDualDialogueParagraph::Next() {
    if (!mInnerText) return NextInScript();
    int next = ParagraphRange(*mInnerText, mInnerOffset, ParagraphEnd::kWithReturn).end;
    // The last paragraph of a column ends where the column does: with 20 characters and a last
    // paragraph from 12 to 20, next is 20 and the walk leaves the column.
    if (next >= mInnerText->ResolveRange(kDocumentRangeSpec).end) {
        KVFolioText* right = mBlock->GetRightText();
        // Already in the right column, or there is none. Clearing the column text switches the
        // queries to the base paragraph, while mBlock stays held, so the destructor still stores
        // it.
        if (mInnerText == right || !right) {
            mInnerText = nullptr;
            return NextInScript();
        }
        mInnerText = right;
        next = 0;
    }
    mInnerOffset = next;
    return std::make_unique<KVSPDualDialogueParagraph>(*this);
}
