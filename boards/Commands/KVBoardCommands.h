#pragma once
// The board commands: arranging the selection, new cards, select all and snapping.

#include <cstdint>

#include "Common/UI/KVCommand.h"
#include "Common/UI/KVCommandID.h"
#include "Common/UI/KVCommandImp.h"

class KVDisplayBoard;

// Command ids a board takes.
namespace KVBoardCommandID {
using KVCommandIDs::kCut, KVCommandIDs::kCopy, KVCommandIDs::kPaste, KVCommandIDs::kClear,
    KVCommandIDs::kSelectAll;
inline constexpr std::int32_t kInsertBeat = 2800;
inline constexpr std::int32_t kInsertStructurePoint = 2801;
inline constexpr std::int32_t kSnapToGrid = 2855;
inline constexpr std::int32_t kAlignSelected = 2856;
inline constexpr std::int32_t kAlignToGrid = 2857;
inline constexpr std::int32_t kCascadeAtCentre = 2858;
inline constexpr std::int32_t kCascadeAtPress = 2859;
inline constexpr std::int32_t kColumn = 2860;
inline constexpr std::int32_t kColumnAtPress = 2861;
inline constexpr std::int32_t kRow = 2862;
inline constexpr std::int32_t kRowAtPress = 2863;
inline constexpr std::int32_t kInsertImageBeat = KVCommandIDs::kInsertImage;
}  // namespace KVBoardCommandID

// The command object of a board command id (the zoom steps included); empty for ids no command
// class takes (the board's own cut, copy, paste and clear included).
KVCommand MakeBoardCommand(KVDisplayBoard& board, std::int32_t commandID);

// Base of the commands made for one use on a board (may be null: the item is disabled and
// running does nothing). Enabled only on a beat board with enough items selected.
class KVBoardCommand : public KVCommandImp {
public:
    KVBoardCommand(KVDisplayBoard* board, std::int32_t commandID, int minimumSelected)
        : mBoard(board), mCommandID(commandID), mMinimumSelected(minimumSelected) {}
    bool UpdateUI(KVCommandUIObject& item) override;

protected:
    // Whether the item may be enabled.
    virtual bool IsEnabled() const;
    bool IsBeatBoard() const;

    KVDisplayBoard* mBoard;
    std::int32_t mCommandID;
    int mMinimumSelected;
};

// The submenu "Align Selected": enabled like align-to-grid; it is a submenu, not run.
class KVAlignSelectedItemsToGridCommand : public KVBoardCommand {
public:
    explicit KVAlignSelectedItemsToGridCommand(KVDisplayBoard* board)
        : KVBoardCommand(board, KVBoardCommandID::kAlignSelected, 1) {}
    bool Execute() override;
};

class KVAlignToGridCommand : public KVBoardCommand {
public:
    explicit KVAlignToGridCommand(KVDisplayBoard* board)
        : KVBoardCommand(board, KVBoardCommandID::kAlignToGrid, 1) {}
    bool Execute() override;
};

// 2858 cascades from the centre of the visible area, 2859 from the press point.
class KVCascadeItemsCommand : public KVBoardCommand {
public:
    KVCascadeItemsCommand(KVDisplayBoard* board, std::int32_t commandID)
        : KVBoardCommand(board, commandID, 2) {}
    bool Execute() override;
};

// 2860 keeps the first card where it is, 2861 starts at the press point.
class KVAlignAsColumnCommand : public KVBoardCommand {
public:
    KVAlignAsColumnCommand(KVDisplayBoard* board, std::int32_t commandID)
        : KVBoardCommand(board, commandID, 2) {}
    bool Execute() override;
};

// 2862 keeps the first card where it is, 2863 starts at the press point.
class KVAlignAsRowCommand : public KVBoardCommand {
public:
    KVAlignAsRowCommand(KVDisplayBoard* board, std::int32_t commandID)
        : KVBoardCommand(board, commandID, 2) {}
    bool Execute() override;
};

// A new beat (structure point) 5 below the most recently selected card, with its left edge, or
// at (5, 5) when nothing is selected.
class KVInsertBeatCommand : public KVBoardCommand {
public:
    KVInsertBeatCommand(KVDisplayBoard* board, int kind)
        : KVBoardCommand(
              board, kind == 0 ? KVBoardCommandID::kInsertBeat : KVBoardCommandID::kInsertStructurePoint, 0),
          mKind(kind) {}
    bool Execute() override;

private:
    int mKind;
};

// New Beat from Image: the card of a picture file the writer chooses, placed as New Beat places a
// beat; enabled on a beat board.
class KVInsertImageBeatCommand : public KVBoardCommand {
public:
    explicit KVInsertImageBeatCommand(KVDisplayBoard* board)
        : KVBoardCommand(board, KVBoardCommandID::kInsertImageBeat, 0) {}
    bool Execute() override;
};

class KVSelectAllBeatsCommand : public KVBoardCommand {
public:
    explicit KVSelectAllBeatsCommand(KVDisplayBoard* board)
        : KVBoardCommand(board, KVBoardCommandID::kSelectAll, 0) {}
    bool Execute() override;

protected:
    bool IsEnabled() const override;
};

// Checked while snapping is on.
class KVSnapToGridCommand : public KVBoardCommand {
public:
    explicit KVSnapToGridCommand(KVDisplayBoard* board)
        : KVBoardCommand(board, KVBoardCommandID::kSnapToGrid, 0) {}
    bool Execute() override;
    bool UpdateUI(KVCommandUIObject& item) override;
};
