/*
 * Links kind numbers to class names, and class names to the creators that make display items. A
 * caller with a kind gets its name from GetClassName and passes that to Create, which works only
 * after DefineItem has run for the name.
 */
#include "script/Lists/KVItemRegistry.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "script/Lists/KVItem.h"

namespace {

// The position is the kind number, so entries must keep their order; the blank one holds the place
// of kind 1.
constexpr std::array<const char*, 8> kClassNames = {
    "KVBeatItem",
    "",
    "KVStructurePointItem",
    "KVStoryMapBeatItem",
    "KVStoryMapSceneItem",
    "KVStoryMapStructurePointItem",
    "KVStoryMapScriptLocationItem",
    "KVSceneOutlineItem",
};

}  // namespace

KVItemRegistry& KVItemRegistry::GetInstance() {
    static KVItemRegistry registry;
    return registry;
}

std::string KVItemRegistry::GetClassName(int kind) {
    if (kind < 0 || kind >= static_cast<int>(kClassNames.size())) return std::string();
    return kClassNames[static_cast<std::size_t>(kind)];
}

void KVItemRegistry::DefineItem(const std::string& className, Creator creator) {
    // try_emplace leaves an existing creator untouched, so the first registration stands when this
    // throws.
    if (!mCreators.try_emplace(className, std::move(creator)).second)
        throw std::logic_error("DefineItem: name already registered");
}

void KVItemRegistry::Unregister(const std::string& className) {
    mCreators.erase(className);
}

std::shared_ptr<KVItem> KVItemRegistry::Create(const std::string& className) const {
    const auto found = mCreators.find(className);
    // An empty creator counts as unregistered here, although IsDefined answers true for its name.
    if (found == mCreators.end() || !found->second) throw std::invalid_argument("create: key not registered");
    std::shared_ptr<KVItem> made = found->second();
    // A creator that answers null ends in the same exception, so callers never receive a null
    // item.
    if (!made) throw std::invalid_argument("create: key not registered");
    return made;
}
