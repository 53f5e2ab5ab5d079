/*
 * Supplies the starting columns of the characters and tags tables as two lists, each built on its
 * first call and then shared by const reference, so a caller that wants other columns changes a
 * copy.
 */
#include "script/Script/KVNavigatorTableDefaults.h"

namespace KVNavigatorTableDefaults {

const std::vector<KVTableColumnSpec>& CharacterColumns() {
    // The "Character" row is the one kCharactersSortColumn names, so the two change together.
    static const std::vector<KVTableColumnSpec> kColumns = {
        {"Character", 150, ""},
        {"Role", 50, kTraitColumnType},
        {"Gender", 63, kTraitColumnType},
        {"Ethnicity", 70, kTraitColumnType},
        {"Orientation", 83, kTraitColumnType},
        {"Disability", 80, kTraitColumnType},
        {"Age", 50, kTraitColumnType},
        {"Occupation", 85, kTraitColumnType},
        {"Dialogues", 73, ""},
        {"Scenes", 60, ""},
        {"Speaking Scenes", 111, ""},
        {"Non-Speaking Scenes", 138, ""},
    };
    return kColumns;
}

const std::vector<KVTableColumnSpec>& TagsColumns() {
    // kTagsSortColumn names the "Order" row.
    static const std::vector<KVTableColumnSpec> kColumns = {
        {"Page", 50, ""},
        {"Scene #", 64, ""},
        {"Intro", 50, ""},
        {"Location", 260, ""},
        {"Time", 90, ""},
        {"Length", 60, ""},
        {"Synopsis", 360, kCategoryColumnType},
        {"Cast Members", 360, kCategoryColumnType},
        {"Tags", 360, ""},
        {"Order", 52, ""},
    };
    return kColumns;
}

}  // namespace KVNavigatorTableDefaults
