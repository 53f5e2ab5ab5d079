#pragma once
// KVSPDualDialogueParagraph: a handle on a paragraph inside a dual-dialogue block.

#include <cstdint>
#include <functional>
#include <memory>

#include "script/Text/KVSPParagraph.h"

class KVEmbeddedObjectRef;

// Names a paragraph of one of the two column texts of a dual-dialogue block; its base part keeps
// the block's own position in the screenplay text. A walk goes through the left column's
// paragraphs, then the right column's, then on after the block; once it has left the block the
// handle answers as a handle on the block's paragraph. Copies share the block. Every handle that is
// destroyed while holding the block stores the block's state back into its embedded record.
class KVSPDualDialogueParagraph : public KVSPParagraph {
public:
    // The embedded kind of a dual-dialogue block in a screenplay text.
    static constexpr std::int64_t kEmbeddedKind = 3;

    // What the handles need of a dual-dialogue block: its two column texts, owned by the block,
    // and the storing of its state into the embedded record it was made from.
    class Block {
    public:
        virtual ~Block() = default;
        virtual KVFolioText* GetLeftText() = 0;
        virtual KVFolioText* GetRightText() = 0;
        virtual void StoreData() = 0;
    };
    // Makes the block of an embedded object of the text; null when it cannot.
    using BlockFactory =
        std::function<std::unique_ptr<Block>(KVSPText& text, const KVEmbeddedObjectRef& object)>;
    // Replaces the factory used by handles made from now on (the first one makes the blocks of
    // the text's dual-dialogue objects); an empty one makes no blocks.
    static void SetBlockFactory(BlockFactory factory);

    // The end handle, without a block.
    KVSPDualDialogueParagraph() = default;
    // A handle on the first paragraph of the left column of the block at the offset. Without a
    // block there (or without a factory), the handle answers as one on the screenplay paragraph.
    KVSPDualDialogueParagraph(int offset, KVSPText* text);
    KVSPDualDialogueParagraph(const KVSPDualDialogueParagraph&) = default;
    KVSPDualDialogueParagraph& operator=(const KVSPDualDialogueParagraph&) = default;
    // Stores the block's state; a failure there is reported and the handle goes anyway.
    ~KVSPDualDialogueParagraph() override;

    // The script's element whose style sheet the column paragraph has, else the default element.
    KVElement GetElement() override;
    KVGenericRange<int> GetRange() override;
    KVString GetText() override;
    // The column text addressed; null once the walk has left the block.
    KVFolioText* GetTextObject() override;
    // Moves this handle on as well and answers a copy of it; after the right column's last
    // paragraph, the paragraph after the block.
    std::unique_ptr<KVSPParagraph> Next() override;
    int GetKind() const override { return kDualDialogueKind; }
    // A caret inside a block never counts.
    bool ContainsCaret() override { return false; }
    virtual Block* GetDualDialogue() { return mBlock.get(); }

    int GetInnerOffset() const { return mInnerOffset; }

private:
    void StoreBlock() noexcept;

    std::shared_ptr<Block> mBlock;
    KVFolioText* mInnerText = nullptr;
    std::int32_t mInnerOffset = 0;
};
