#pragma once
// KVAltsListRequest: what the list of a paragraph's versions shows and where.

#include <string>
#include <vector>

#include "Common/Graphics/KVGeometry.h"

// Made by a paragraph's alternates controls for the smart-typing list window of the writing aids:
// one row per version whose text exists, in version order, the shown one selected. Choosing a
// row shows the version at the row's position (KVAltCommands::ChooseAlt with the paragraph's
// start). A row carries its position because versions whose text is missing have no row, so row
// numbers and positions can differ.
struct KVAltsListRequest {
    struct Row {
        std::string name;
        int position = 0;
        bool operator==(const Row&) const = default;
    };

    static constexpr const char* kTitle = "Current Alts";
    // The smart-typing list's mode and kind for a list of versions.
    static constexpr int kListMode = 4;
    static constexpr int kListKind = 3;

    int paragraphStart = 0;
    std::vector<Row> rows;
    // The shown version's row.
    int selectedRow = 0;
    // Where the window goes for this showing: at the paragraph's left indent, its top, as wide as
    // the paragraph's indents allow (document coordinates).
    KVGenericRect<int> placement{};
};
