#pragma once
// The text of a text object with the character and paragraph format of every unit, so that an
// undoable format edit is checked against the text, its runs and its paragraph formats.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/format/TERecords.h"

class KVFolioText;
class KVUndoMgr;

namespace FolioTesting {

struct FTUnitFormat {
    std::int64_t pointSize = 0;
    std::int16_t fontIndex = 0;
    std::int64_t namedStyleId = 0;
    std::array<std::int16_t, TextEngine::kStyleSlotCount> values{};
    std::int16_t alignment = 0;
    std::uint16_t paragraphFlags = 0;
    std::vector<TextEngine::TabStop> tabs;
    std::int64_t namedParagraphStyleId = 0;
    std::int64_t defaultTabSpacing = 0;
    std::int64_t leftIndent = 0;
    std::int64_t rightIndent = 0;
    std::int64_t firstIndent = 0;
    std::int64_t spaceBefore = 0;
    friend bool operator==(const FTUnitFormat&, const FTUnitFormat&) = default;
};

struct FTFormatSnapshot {
    std::string text;
    std::vector<FTUnitFormat> units;
    friend bool operator==(const FTFormatSnapshot&, const FTFormatSnapshot&) = default;
};

FTFormatSnapshot TakeFormatSnapshot(KVFolioText& text);

// The undo manager holds one step; undoing it gives back `before`, redoing it the state now.
void ExpectUndoAndRedo(KVUndoMgr& undo, KVFolioText& text, const FTFormatSnapshot& before);

}  // namespace FolioTesting
