#pragma once
// KVTagsPicker: the entries of the pickers that choose a tag or a category for a tags table column.

#include <string>
#include <vector>

class KVTagCategory;
class KVTagDisplayMgr;

// The tag picker lists the front script's tags by name (ignoring case, then by category name); a
// name that two tags share, ignoring case, is offered as "name : category". The category picker
// lists the categories in display order. Each entry is shown in its category's style.
namespace KVTagsPicker {

inline constexpr const char* kTagTitle = "Show Tag";
inline constexpr const char* kTagPrompt = "Choose a Tag";
inline constexpr const char* kCategoryTitle = "Show Category";
inline constexpr const char* kCategoryPrompt = "Choose a Category";

struct Entry {
    std::string text;
    const KVTagCategory* category = nullptr;  // the style; may be null
};

std::vector<Entry> TagEntries(const KVTagDisplayMgr& displayMgr);
std::vector<Entry> CategoryEntries(const KVTagDisplayMgr& displayMgr);

}  // namespace KVTagsPicker
