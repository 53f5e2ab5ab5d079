#pragma once
// KVColorMenuMgr: the short colour list of every colour menu ("None" to "Gray", then "Custom..."),
// its command ids and the look-ups between ids, names and colours, and the colour context menu.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/UI/KVColorCommandIDs.h"
#include "Common/UI/KVContextMenuItem.h"

// The look-ups are static and answer from tables made once on first use (thread-safe); the
// platform half (the custom colour panel and its own menu items) is a subclass, made by
// KVColorMenuMgrFactory. A manager holds no state, so any number may exist. Colour items are
// told apart by their command id (1424 to 1436, 1442 for "Custom..."), never by their title.
class KVColorMenuMgr {
public:
    struct NamedColor {
        int commandID;
        KVColor color;
        std::string name;
    };
    using ColorList = std::vector<KVColor>;

    static constexpr int kFirstColorCommand = KVColorCommandIDs::kFirstNamed;
    static constexpr int kLastColorCommand = KVColorCommandIDs::kLastNamed;
    static constexpr int kPinkCommand = KVColorCommandIDs::kPink;
    static constexpr int kCustomColorCommand = KVColorCommandIDs::kCustom;
    static constexpr const char* kCustomTitle = "Custom...";
    // The kind of the context-menu items: the menu draws the value (a colour's text form) as a pill.
    static constexpr const char* kColorItemKind = "color";

    KVColorMenuMgr() = default;
    KVColorMenuMgr(const KVColorMenuMgr&) = delete;
    KVColorMenuMgr& operator=(const KVColorMenuMgr&) = delete;
    virtual ~KVColorMenuMgr() = default;

    // The platform colour panel, started from the current colour; false when cancelled, and then
    // `chosen` is left as it was.
    virtual bool ChooseCustomColor(const KVColor& current, KVColor& chosen) = 0;
    // A platform menu item with the title, the id, enabled, the check mark and the name of the
    // id's colour as its image name.
    virtual std::shared_ptr<KVContextMenuItem> MakeMenuItem(const std::string& title, int commandID,
                                                            bool checked) = 0;

    // Look-ups; a null list means the menu colours.
    static std::vector<NamedColor> GetNamedColors();
    static const ColorList& GetMenuColors();
    static std::string GetColorName(int commandID);          // "" for an unknown id
    static KVColor GetColorByName(const std::string& name);  // the default colour for an unknown name
    static KVColor GetDefaultColor();                        // the current highlight colour
    static void SetDefaultColor(const KVColor& color);
    // Forgets the picked highlight colour: the next request answers Pink again.
    static void ResetDefaultColor();
    static int GetCommandForColor(const KVColor& color);  // -1 for none of the named colours
    static KVColor GetColorForCommand(int commandID);     // Unset for an unknown id
    static KVColor GetColorAt(int index, const ColorList* list = nullptr);
    static int IndexOfColor(const KVColor& color, const ColorList* list = nullptr);
    static int GetColorCount(const ColorList* list = nullptr);
    // Whether the id is one of the thirteen colour commands.
    static bool IsColorCommand(int commandID) { return KVColorCommandIDs::IsNamed(commandID); }

    // One enabled item per menu colour (its name, its command id, kind "color", its text form as
    // value), checked when it equals the selected colour; then "Custom..." (1442, the text form of
    // None), checked exactly when a selected colour was given and none of the colours matched.
    // A null selection checks nothing.
    static KVContextMenuItem::ItemList GetContextMenuItems(const KVColor* selected);

    // Shows the context-menu items for the current colour at the location (points in the front
    // window's content area) and answers the colour picked: a named colour by its id; for
    // "Custom..." the panel's colour when it was confirmed, else the current colour; the current
    // colour when nothing was chosen.
    KVColor RunColorContextMenu(KVGenericPoint<int> location, const KVColor& current);
};
