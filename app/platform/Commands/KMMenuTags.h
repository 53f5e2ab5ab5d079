#pragma once
// KMMenuTags: the tags of the menu bar's top-level menus, which the menus are built under and the
// context menus, menu delegates and keyboard handling find them by.

namespace KMMenuTag {
inline constexpr int kFile = -3;
inline constexpr int kEdit = -4;
inline constexpr int kView = -5;
inline constexpr int kFormat = -6;
inline constexpr int kInsert = -7;
inline constexpr int kScript = -8;
inline constexpr int kHelp = -9;
inline constexpr int kProduction = -10;
inline constexpr int kNavigate = -11;
inline constexpr int kTools = -12;
}  // namespace KMMenuTag
