// Where a selection moved within its own text lands once it has been taken out.

#include "FolioText/Display/KVSelectionMove.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Range = KVGenericRange<int>;

struct MoveCase {
    const char* name;
    Range dragged;
    Range removed;
    int drop;
    std::optional<int> landing;
};

// Before, a drop inside the dragged selection was moved back by the whole selection, as if the
// selection lay before it, and landed in the wrong place or past the text.
TEST(KVSelectionMoveTest, TheDropOffsetMovesBackByTheRemovedPartBeforeIt) {
    const MoveCase cases[] = {
        {"before the selection", {10, 20}, {10, 20}, 4, 4},
        {"at its start", {10, 20}, {10, 20}, 10, std::nullopt},
        {"inside it", {10, 20}, {10, 20}, 15, std::nullopt},
        {"just inside its end", {10, 20}, {10, 20}, 19, std::nullopt},
        {"at its end", {10, 20}, {10, 20}, 20, std::nullopt},
        {"after it", {10, 20}, {10, 20}, 30, 20},
        {"after it with the space before taken", {10, 20}, {9, 20}, 30, 19},
        {"after it with the space after taken", {10, 20}, {10, 21}, 30, 19},
        {"on the space taken after it", {10, 20}, {10, 21}, 21, 10},
        {"before the space taken before it", {10, 20}, {9, 20}, 9, 9},
        {"a caret dragged onto itself", {10, 10}, {10, 10}, 10, std::nullopt},
        {"a caret dragged after itself", {10, 10}, {10, 10}, 12, 12},
    };
    for (const MoveCase& c : cases)
        EXPECT_EQ(c.landing, KVSelectionMove::DropOffsetAfterRemoval(c.dragged, c.removed, c.drop)) << c.name;
}

}  // namespace
