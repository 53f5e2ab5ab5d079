#pragma once
// KVNavigatorTableDefaults: the columns and sorting a navigator table starts with when the
// document keeps none for it.

#include <vector>

#include "Common/UI/KVTableColumnSpec.h"

namespace KVNavigatorTableDefaults {

// The characters table, whose settings the script keeps under its table key.
constexpr const char* kCharactersTable = "NavDynCharacters";
// The user type of a character-trait column.
constexpr const char* kTraitColumnType = "TraitColumnType";
constexpr const char* kCharactersSortColumn = "Character";
constexpr bool kCharactersSortAscending = true;
// "Character", the seven standard traits, then the counts.
const std::vector<KVTableColumnSpec>& CharacterColumns();

// The tags table.
constexpr const char* kCategoryColumnType = "CategoryColumnType";
constexpr const char* kTagsSortColumn = "Order";
constexpr bool kTagsSortAscending = true;
const std::vector<KVTableColumnSpec>& TagsColumns();

}  // namespace KVNavigatorTableDefaults
