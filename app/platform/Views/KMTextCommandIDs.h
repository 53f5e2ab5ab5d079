#pragma once
// The command ids of the text views' formatting and editing items (Format menu, toolbar items,
// context menus), in one place for the menus that carry them and the views that run them.

#include <cstdint>

#include "Common/UI/KVCommandID.h"

namespace KMTextCommandIDs {

// Editing.
using KVCommandIDs::kInsertImage;
using KVCommandIDs::kInsertNonSpeakingCharacter;
using KVCommandIDs::kUndo, KVCommandIDs::kRedo, KVCommandIDs::kCut, KVCommandIDs::kCopy, KVCommandIDs::kPaste,
    KVCommandIDs::kClear, KVCommandIDs::kSelectAll;
inline constexpr std::int32_t kFindSelection = 1404;
inline constexpr std::int32_t kNeedsSelection = 1405;
inline constexpr std::int32_t kEditable = 5007;
inline constexpr std::int32_t kEditableSelection = 5012;
inline constexpr std::int32_t kLookUpWord = 1271;
inline constexpr std::int32_t kDefaultHighlight = 1464;
inline constexpr std::int32_t kSwapDualDialogue = 5009;

// Character formats.
using KVCommandIDs::kFontItem;
inline constexpr std::int32_t kShowFonts = 1451;
inline constexpr std::int32_t kSizeControl = 1800;
inline constexpr std::int32_t kSizeItem = 50011;
inline constexpr std::int32_t kOtherSize = 1801;
inline constexpr std::int32_t kPlain = 401;
inline constexpr std::int32_t kBold = 402;
inline constexpr std::int32_t kItalic = 403;
inline constexpr std::int32_t kUnderline = 404;
inline constexpr std::int32_t kFirstFurtherStyle = 1900;  // double underline
inline constexpr std::int32_t kLastFurtherStyle = 1908;   // small caps
inline constexpr std::int32_t kToggleCase = 1416;
inline constexpr std::int32_t kInvisibles = 1102;

// Colours: the Format menu's two colour submenus, their items (titled and carrying the colour)
// and their "Custom..." items; the highlighter toolbar's colour items.
inline constexpr std::int32_t kTextColorMenu = 5006;
inline constexpr std::int32_t kHighlightColorMenu = KVCommandIDs::kHighlightColor;
inline constexpr std::int32_t kTextColorItem = 50061;
inline constexpr std::int32_t kCustomTextColor = 50062;
inline constexpr std::int32_t kHighlightColorItem = 50101;
inline constexpr std::int32_t kCustomHighlightColor = 50103;
inline constexpr std::int32_t kHighlighterColorItem = 0x48744E6F;  // 'HtNo'

// Paragraph formats.
inline constexpr std::int32_t kAlignLeft = 412;
inline constexpr std::int32_t kAlignCenter = 413;
inline constexpr std::int32_t kAlignRight = 414;
inline constexpr std::int32_t kAlignFull = 415;
inline constexpr std::int32_t kSingleSpace = 2000;
inline constexpr std::int32_t kOneAndOneHalfSpace = 2003;
inline constexpr std::int32_t kDoubleSpace = 2001;
inline constexpr std::int32_t kVeryTightLeading = 2615;
inline constexpr std::int32_t kTightLeading = 2616;
inline constexpr std::int32_t kRegularLeading = 2617;
inline constexpr std::int32_t kLooseLeading = 2618;
inline constexpr std::int32_t kSpaceBeforeItem = 50051;
inline constexpr std::int32_t kSpaceBeforeOther = 2101;
inline constexpr std::int32_t kPageBreak = 1413;
inline constexpr std::int32_t kChangeElement = 52000;

// The view-mode control's commands (page, normal and speed view).
inline constexpr std::int32_t kViewModeCommands[] = {50309, 7102, 50308};

}  // namespace KMTextCommandIDs
