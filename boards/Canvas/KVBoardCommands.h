#pragma once
// KVBoardCommands: the menu commands that act on one display board.

#include <cstdint>
#include <string>
#include <utility>

#include "Common/UI/KVCommandImp.h"

class KVDisplayBoard;

// Zoom to a fixed step, insert a beat or a structure point, switch snapping to the grid and
// select every card. Each is made for one use on one board, which outlives it. The inserts, the
// grid and select all are enabled only on the beat board. Main thread only.
class KVDisplayBoardZoomCommand : public KVCommandImp {
public:
    static constexpr std::int32_t kFirstCommand = 13121;
    static constexpr std::int32_t kLastCommand = 13129;

    KVDisplayBoardZoomCommand(KVDisplayBoard& board, std::int32_t commandID)
        : mBoard(board), mID(commandID) {}
    // The step's level in percent; 100 for an id that is no step.
    static double LevelForCommand(std::int32_t commandID);
    // "5%" … "300%"; "100%" for an id that is no step.
    static std::string TitleForCommand(std::int32_t commandID);
    static bool IsZoomCommand(std::int32_t commandID);
    // The nearest step below (above) the level; the level itself when there is none.
    static double PreviousLevel(double level);
    static double NextLevel(double level);
    static std::pair<double, double> GetLevelRange();

    bool Execute() override;
    // Titled by the step, enabled, checked exactly when the board stands at the step's level.
    bool UpdateUI(KVCommandUIObject& item) override;

private:
    KVDisplayBoard& mBoard;
    std::int32_t mID;
};

// A new card of the kind, 5 below the first selected card (at (5, 5) with nothing selected),
// selected alone.
class KVInsertBeatCommand : public KVCommandImp {
public:
    static constexpr std::int32_t kCommandID = 2800;
    static constexpr int kGap = 5;

    explicit KVInsertBeatCommand(KVDisplayBoard& board, int kind = 0) : mBoard(board), mKind(kind) {}
    bool Execute() override;
    bool UpdateUI(KVCommandUIObject& item) override;

protected:
    KVDisplayBoard& mBoard;

private:
    int mKind;
};

class KVInsertStructurePointCommand : public KVInsertBeatCommand {
public:
    static constexpr std::int32_t kCommandID = 2801;
    explicit KVInsertStructurePointCommand(KVDisplayBoard& board) : KVInsertBeatCommand(board, 2) {}
};

// Checked while snapping is on.
class KVSnapToGridCommand : public KVCommandImp {
public:
    static constexpr std::int32_t kCommandID = 2855;
    explicit KVSnapToGridCommand(KVDisplayBoard& board) : mBoard(board) {}
    bool Execute() override;
    bool UpdateUI(KVCommandUIObject& item) override;

private:
    KVDisplayBoard& mBoard;
};

// Every card; while a card's text is edited, that text instead, and the command answers false.
class KVSelectAllBeatsCommand : public KVCommandImp {
public:
    static constexpr std::int32_t kCommandID = 16;
    explicit KVSelectAllBeatsCommand(KVDisplayBoard& board) : mBoard(board) {}
    bool Execute() override;
    bool UpdateUI(KVCommandUIObject& item) override;

private:
    KVDisplayBoard& mBoard;
};
