#pragma once
// KMCommandSender: what a chosen menu item, toolbar item or control tells the responder that runs
// its command.

#include <cstdint>
#include <string>

#include "app/platform/Colors/KMColorCommandProperty.h"

class KVCommandUIObject;
class QAction;

// Qt sends no sender along with a command, so the item is described by value: its command id
// (its tag), its title, and where it carries one, the command id of the colour it stands for.
// A segmented control gives the tag of its selected segment; a context menu sends a bare number.
struct KMCommandSender {
    enum class Kind { kMenuItem, kToolbarItem, kSegmentedControl, kNumber, kOther };

    // The property of a colour item that holds the command id of its colour.
    static constexpr const char* kColorCommandProperty = KMColorCommandProperty::kName;

    std::int32_t commandID = 0;
    std::string title;
    // The colour command id the item carries; 0 when it carries none.
    std::int32_t colorCommand = 0;
    // The tag of a segmented control's selected segment.
    std::int32_t segmentTag = 0;
    Kind kind = Kind::kOther;

    // A sender that is nothing but a command id.
    static KMCommandSender ForCommand(std::int32_t commandID, Kind kind = Kind::kOther);
    // The action's command id (its data), title and colour command.
    static KMCommandSender FromAction(const QAction& action, Kind kind);
    // The colour command id of an action; 0 when it carries none or one outside the colour list.
    static std::int32_t ColorCommandOf(const QAction& action);
    // The colour command id of the item behind a command UI object (a menu or toolbar action);
    // 0 for any other item.
    static std::int32_t ColorCommandOf(const KVCommandUIObject& item);
};
