#pragma once
// KVSPDualDialogues: the dual-dialogue blocks of one screenplay text, as commands and as a whole.

#include <memory>
#include <vector>

#include "Common/Notify/KVNotificationNames.h"
#include "script/Aids/KVDualDialogueObject.h"

class KVDualDialogueCache;
class KVEmbeddedDualDialogue;
class KVRangeSpec;
class KVSPText;

// The dual-dialogue commands of a screenplay text, the taking out and putting back of every
// block for the consumers that need the speeches as ordinary paragraphs for a while, and the
// cache of decoded blocks that drawing and measuring use. Keeps how much longer the text grew
// when each block was taken out. Made with the text and deleted with it; main thread only.
class KVSPDualDialogues {
public:
    // Posted (the text as sender) once the blocks taken out of the text are back.
    static constexpr const char* kDualDialoguesRestored = KVNotificationNames::kDualDialoguesRestored;
    // Answers of the operations besides an offset: no block at the position; the text there
    // forms no block; the command delegate refused the command.
    static constexpr int kNoDualDialogue = -1;
    static constexpr int kNoDualDialoguePair = -2;
    static constexpr int kDualDialogueRefused = -3;

    // The text (not owned) outlives its blocks' collaborator.
    explicit KVSPDualDialogues(KVSPText& text);
    KVSPDualDialogues(const KVSPDualDialogues&) = delete;
    KVSPDualDialogues& operator=(const KVSPDualDialogues&) = delete;
    ~KVSPDualDialogues();

    // The command "InsertDualDialogue" (the offset): a new block made from the two speeches at
    // the position; its offset, or one of the answers above.
    int InsertDualDialogue(const KVRangeSpec& position);
    // The command "ExpandDualDialogue" (the offset): the block, which sits at the position, puts
    // its speeches back.
    int ExpandDualDialogue(const KVEmbeddedDualDialogue& block, const KVRangeSpec& position);
    // The same for the block whose characters hold the position; kNoDualDialogue when none does.
    int ExpandDualDialogueAt(const KVRangeSpec& position);
    // Takes every block out of the text (last first, one command each) with revision marking off,
    // and answers where each of them stood (the list the side data keeps). Blocks already taken
    // out answer the same list again; a block whose command was refused stays a block and is not
    // listed.
    std::vector<KVDualDialogueObject> ExpandDualDialogues();
    // Builds every listed block again (first first), then posts "Scroll Position Changed" and
    // "Dual Dialogues Restored" and has the scene list rebuilt. A block that cannot be rebuilt
    // stays on the list, at the offset where its speeches now start, and is answered: nothing
    // leaves the list unnoticed.
    std::vector<KVDualDialogueObject> RestoreDualDialogues();

    // The decoded, laid-out blocks that drawing and measuring use; made on first use.
    KVDualDialogueCache& GetCache();

private:
    KVSPText& mText;
    // How much longer the text grew when each listed block was taken out (parallel to the list;
    // empty for a list read from a file).
    std::vector<int> mDualDialogueGrowth;
    std::unique_ptr<KVDualDialogueCache> mCache;
};
