#pragma once
// KVDualDialogueLineHook: what the line decoration of a dual-dialogue column knows while it draws.

#include <cstdint>

class KVFolioText;

// A column of a dual-dialogue block draws its lines with the screenplay's line decoration (the
// automatic continued mark after a character cue). The decoration learns which block and column
// it serves from one process-wide slot, set for each column while it draws and emptied after.
class KVDualDialogueLineHook {
public:
    struct State {
        KVFolioText* owner = nullptr;
        KVFolioText* column = nullptr;
        bool continued = false;
    };

    // Fills the slot for its lifetime; the slot's former content comes back at its end.
    class StateScope {
    public:
        explicit StateScope(const State& state);
        ~StateScope();
        StateScope(const StateScope&) = delete;
        StateScope& operator=(const StateScope&) = delete;

    private:
        State mPrevious;
    };

    // The slot; all null outside a column's drawing.
    static const State& GetState();
    // Whether the line starting at the offset of the drawing column is decorated: only lines of
    // the column's first paragraph (its cue, without the carriage return), and only while the
    // column's continued flag is on.
    static bool ShouldDecorate(std::int64_t lineStart);
};
