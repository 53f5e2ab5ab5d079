#pragma once
// KVDualDialogueLineHook: what the line decoration of a dual-dialogue column knows while it draws.

#include <cstdint>

#include "engine/document/TEHooks.h"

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

    // A column's engine settings while it draws, put back at the scope's end: the column hooks,
    // installed with the owner's current draw mode (the column is laid out again only while the
    // owner's drawing is not suspended; the hooks change nothing of its layout), and the printing
    // attribute (no page painting, no caret) as the owner has it.
    class ColumnSettingsScope {
    public:
        ColumnSettingsScope(TextEngine::MemoryRef column, const KVFolioText& owner);
        ~ColumnSettingsScope();
        ColumnSettingsScope(const ColumnSettingsScope&) = delete;
        ColumnSettingsScope& operator=(const ColumnSettingsScope&) = delete;

    private:
        TextEngine::MemoryRef mColumn;
        TextEngine::HookTable mHooks;
        std::int64_t mPrinting = 0;
    };

    // The hooks of a column's engine document while it draws: the engine's default table (the
    // one each new document of the column's engine takes) with the line hook below.
    static TextEngine::HookTable ColumnHooks(TextEngine::MemoryRef column);
};

// The line hook of a column: the screenplay line decoration of the slot's owner and column, for
// the lines that ShouldDecorate accepts. Nothing outside a column's drawing.
void KVDualDialogueLineDecorationHook(TextEngine::Document* doc, TextEngine::RunWalker* walker,
                                      std::int64_t lineStart, std::int64_t lineEnd,
                                      const TextEngine::TextBlock* block, const TextEngine::LineRecord* first,
                                      const TextEngine::LineRecord* last, const TextEngine::Rect* lineRect,
                                      std::int64_t mode);
