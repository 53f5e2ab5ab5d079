/*
 * Answers lookups between command ids, menu indexes and attribute values from constant tables,
 * keeping no state. Unknown input gets a fallback value instead of an error. Some menu indexes
 * count from 0 and others from 1, so a caller must know which kind it holds.
 */
#include "FolioText/Commands/KVFolioCommandTables.h"

#include <array>
#include <string>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Strings/KVString.h"

namespace KVFolioCommandTables {
namespace {

constexpr int kFirstStyleCommand = 1900;
// The styles of 1900 .. 1908, in command order.
constexpr std::array<std::int32_t, 9> kFurtherStyles{128,  256,    512,     2048,   4096,
                                                     8192, 0x8000, 0x10000, 0x20000};
// The style menu: plain, bold, italic, underline, a separator, then the further styles.
constexpr std::array<std::int32_t, 14> kStyleMenu{0,   1,    2,    4,    0,      128,     256,
                                                  512, 2048, 4096, 8192, 0x8000, 0x10000, 0x20000};

// One row of the event name table: a style value and the name reported for it.
struct StyleName {
    std::int32_t bits;
    const char* name;
};
constexpr std::array<StyleName, 13> kStyleNames{{
    {0, "Plain Text"},
    {KVFontSpec::kBold, "Bold"},
    {KVFontSpec::kItalic, "Italic"},
    {KVFontSpec::kUnderline, "Underline"},
    {128, "Double Underline"},
    {256, "Word underline"},
    {512, "Dotted Underline"},
    {2048, "Strike Out"},
    {4096, "Superscript"},
    {8192, "Subcript"},
    {KVFontSpec::kUpperCase, "ALL CAPS"},
    {KVFontSpec::kLowerCase, "All Lower Case"},
    {0x20000, "Small Caps"},
}};

// 16.16 values, where 0x10000 is 1.0: 0x18000 is 1.5, 0x20000 is 2.0 and 0x30000 is 3.0.
constexpr std::array<std::int32_t, 4> kSpacings{0, 0x18000, 0x20000, 0x30000};
// Each of these levels falls into its own band of the limits below, so a level chosen from the
// menu maps back to its own position.
constexpr std::array<int, 5> kZoomLevels{715, 856, 1000, 1285, 1571};
// The largest zoom level of each zoom menu position but the last.
constexpr std::array<int, 4> kZoomPositionLimits{820, 950, 1120, 1370};

}  // namespace

std::int32_t StyleBitsForCommand(int commandID) {
    switch (commandID) {
        case 402:
            return KVFontSpec::kBold;
        case 403:
            return KVFontSpec::kItalic;
        case 404:
            return KVFontSpec::kUnderline;
        default:
            break;
    }
    // Command 1905 gives index 5 and so 8192; 1909 gives 9, one past the table, and so 0.
    const int index = commandID - kFirstStyleCommand;
    if (index < 0 || index >= static_cast<int>(kFurtherStyles.size())) return 0;
    return kFurtherStyles[static_cast<std::size_t>(index)];
}

std::int32_t StyleBitsForMenuIndex(int index) {
    // The range check runs on the signed index, before the cast would turn a negative one into a
    // huge position.
    if (index < 0 || index >= static_cast<int>(kStyleMenu.size())) return 0;
    return kStyleMenu[static_cast<std::size_t>(index)];
}

std::string StyleEventName(std::int32_t styleBits) {
    // The whole value is compared, not single bits, so a mixture of styles does not find the names
    // of its parts.
    for (const StyleName& entry : kStyleNames)
        if (entry.bits == styleBits) return entry.name;
    return {};
}

int AlignmentForCommand(int commandID) {
    // 413 gives 1; an id outside the range gives 0, the same answer as 412.
    return commandID >= 412 && commandID <= 415 ? commandID - 412 : 0;
}

int SpacingMenuIndex(std::int32_t spacing) {
    for (std::size_t i = 0; i < kSpacings.size(); ++i)
        if (kSpacings[i] == spacing) return static_cast<int>(i) + 1;
    return -1;
}

std::int32_t SpacingForMenuIndex(int index) {
    // The 0 for a bad index is also the value of entry 1, so the result alone does not tell them
    // apart.
    if (index < 1 || index > static_cast<int>(kSpacings.size())) return 0;
    return kSpacings[static_cast<std::size_t>(index - 1)];
}

int ZoomForMenuIndex(int index) {
    // An index outside the menu gives 1000, the same level as entry 3.
    if (index < 1 || index > static_cast<int>(kZoomLevels.size())) return 1000;
    return kZoomLevels[static_cast<std::size_t>(index - 1)];
}

// Text that is no number reads as -1, the smallest position.
int ZoomMenuPosition(const std::string& zoomText) {
    // The first limit not below the zoom wins, which relies on the limits ascending: 1000 passes
    // 820 and 950 and stops at 1120, position 2. Anything above 1370 gets position 4.
    const int zoom = KVString(zoomText).ToInt();
    for (std::size_t i = 0; i < kZoomPositionLimits.size(); ++i)
        if (zoom <= kZoomPositionLimits[i]) return static_cast<int>(i);
    return static_cast<int>(kZoomPositionLimits.size());
}

}  // namespace KVFolioCommandTables
