#pragma once
// KVItemRegistry: makes the boards' display items by class name.

#include <functional>
#include <map>
#include <memory>
#include <string>

class KVItem;

// The display-item kinds of the boards by number, and the creators the board libraries register
// under their class names. Process-wide; main thread only.
class KVItemRegistry {
public:
    using Creator = std::function<std::shared_ptr<KVItem>()>;

    // Story-map kinds (3 to 6) start with an empty rectangle, the others with the default size.
    static constexpr int kFirstStoryMapKind = 3;
    static constexpr int kLastStoryMapKind = 6;
    static constexpr int kDefaultItemWidth = 240;
    static constexpr int kDefaultItemHeight = 100;

    static KVItemRegistry& GetInstance();

    // The class name of a display-item kind: 0 "KVBeatItem", 1 none, 2 "KVStructurePointItem",
    // 3 "KVStoryMapBeatItem", 4 "KVStoryMapSceneItem", 5 "KVStoryMapStructurePointItem",
    // 6 "KVStoryMapScriptLocationItem", 7 "KVSceneOutlineItem"; empty for any other kind.
    static std::string GetClassName(int kind);

    // Registers the creator of a class name; throws std::logic_error "DefineItem: name already
    // registered" when the name has one.
    void DefineItem(const std::string& className, Creator creator);
    bool IsDefined(const std::string& className) const { return mCreators.contains(className); }
    // Forgets the creator of a class name.
    void Unregister(const std::string& className);
    // A new display item of the class; throws std::invalid_argument "create: key not registered"
    // when no creator is registered under the name.
    std::shared_ptr<KVItem> Create(const std::string& className) const;

private:
    std::map<std::string, Creator> mCreators;
};
