#pragma once
// KVParagraphAppender: paragraphs appended at the end of a text in one engine insertion.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Text/KVGenericRange.h"

class KVFolioText;

// A reader that appends paragraph after paragraph to the end of a text (a file being opened)
// collects them here and puts them in at once: their units, style runs and paragraph runs go
// through the engine's insertion stream, which merges them into the text's blocks and runs in
// one step, instead of one insertion and one format change after another, each rebalancing the
// blocks and tidying the runs.
//
// The formats are the text's own, kept from units it already holds (the first paragraph of a
// kind, read the slow way): a kept format is the unit's style and font records and its
// paragraph's record, by value, so that formats kept before one insertion still hold after it.
// Equal records are kept once. A unit's tag number is a run attribute: units go in in a kept
// format with a tag number of their own, as the same format tagged so.
// Made for one text (not owned), which must outlive it; what is collected and not yet put in is
// dropped with the object.
class KVParagraphAppender {
public:
    explicit KVParagraphAppender(KVFolioText& text);
    KVParagraphAppender(const KVParagraphAppender&) = delete;
    KVParagraphAppender& operator=(const KVParagraphAppender&) = delete;
    ~KVParagraphAppender();

    // Keeps the character format of the units of the range (UTF-16 offsets) and answers its
    // number; -1 when the range is empty, lies outside the text, holds more than one format or
    // lies in a link.
    int KeepCharacterFormat(KVGenericRange<int> range);
    // Keeps the paragraph format of the paragraph holding the offset; -1 outside the text.
    int KeepParagraphFormat(int offset);
    // The tag number a kept character format carries (0: none).
    int GetTagNumber(int characterFormat) const;

    // A tag number given with units or an insertion style: the kept format's own.
    static constexpr int kKeptTag = -1;

    // Keeps the style the text gives what is typed or inserted next (the insertion style) and
    // answers its number.
    int KeepInsertionStyle();
    int GetInsertionTagNumber(int kept) const;
    // The kept insertion style the text has once the collected units are in, as reading them one
    // by one would have left it, tagged with the number given; -1: the one the insertion leaves.
    void SetInsertionStyleAfter(int kept, int tagNumber = kKeptTag) {
        mInsertionStyleAfter = kept;
        mInsertionTagAfter = tagNumber;
    }

    // Collects the units after those collected before, in the kept character format with the
    // tag number given; the paragraph format, when given (not -1), applies from the start of the
    // paragraph the units end in. Units without a paragraph format stay in the paragraph format
    // before them.
    // The units are copied: every piece's go into blocks that never move, kept with their room
    // across flushes (a long script's units are not copied again as the store grows).
    void Append(std::u16string_view units, int characterFormat, int paragraphFormat,
                int tagNumber = kKeptTag);
    bool IsEmpty() const { return mPieces.empty(); }

    // Puts what was collected at the end of the text in one insertion, without layout or
    // drawing; the caret goes after it, and the insertion style is the one set to follow it.
    // Nothing when nothing was collected.
    void Flush();

private:
    struct Formats;
    struct Piece {
        const char16_t* units = nullptr;  // in mUnits
        std::size_t count = 0;
        int character = -1;
        int paragraph = -1;
        int tag = kKeptTag;
    };

    KVFolioText& mText;
    std::unique_ptr<Formats> mFormats;
    std::vector<Piece> mPieces;
    // The collected units, block after block; the units of one piece lie in one block, and those
    // of pieces collected one after another follow one another within a block.
    class UnitStore {
    public:
        // The units' place in the store.
        const char16_t* Add(std::u16string_view units);
        // Empty again; the blocks are kept for the next units.
        void Clear() {
            mBlock = 0;
            mUsed = 0;
        }

    private:
        static constexpr std::size_t kBlockUnits = std::size_t{1} << 15;
        struct Block {
            std::unique_ptr<char16_t[]> units;
            std::size_t room = 0;
        };
        std::vector<Block> mBlocks;
        std::size_t mBlock = 0;  // the block being filled
        std::size_t mUsed = 0;   // its units in use
    };
    UnitStore mUnits;
    int mInsertionStyleAfter = -1;
    int mInsertionTagAfter = kKeptTag;
};
