#pragma once
// KVColorMenuMgr: the short colour list of every colour menu ("None" to "Gray", then "Custom..."),
// its command ids and the look-ups between ids, names and colours.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/UI/KVContextMenuItem.h"

class KVColorMenuMgr {
public:
    struct NamedColor {
        int commandID;
        KVColor color;
        std::string name;
    };
    using ColorList = std::vector<KVColor>;

    static constexpr int kFirstColorCommand = 1424;  // "None"
    static constexpr int kLastColorCommand = 1436;   // "Gray"
    static constexpr int kCustomColorCommand = 1442;
    static constexpr const char* kCustomTitle = "Custom...";

    virtual ~KVColorMenuMgr() = default;

    // The platform colour panel, started from the current colour; false when cancelled.
    virtual bool ChooseCustomColor(const KVColor& current, KVColor& chosen) = 0;
    virtual std::shared_ptr<KVContextMenuItem> MakeMenuItem(const std::string& title, int commandID,
                                                            bool checked) = 0;

    // Look-ups; a null list means the menu colours.
    static std::vector<NamedColor> GetNamedColors();
    static const ColorList& GetMenuColors();
    static std::string GetColorName(int commandID);        // "" for an unknown id
    static KVColor GetColorByName(const std::string& name);  // the default colour for an unknown name
    static KVColor GetDefaultColor();                      // the current highlight colour
    static void SetDefaultColor(const KVColor& color);
    static int GetCommandForColor(const KVColor& color);   // -1 for none of the named colours
    static KVColor GetColorForCommand(int commandID);      // Unset for an unknown id
    static KVColor GetColorAt(int index, const ColorList* list = nullptr);
    static int IndexOfColor(const KVColor& color, const ColorList* list = nullptr);
    static int GetColorCount(const ColorList* list = nullptr);
};
