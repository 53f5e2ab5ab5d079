#pragma once
// KVNavigatorPreferences: where the navigator window's state is kept between sessions, in the
// user's preferences: whether it is shown, its splitter's position and its open tab. The window
// stores them as they change and the shell once more at quit.

namespace KVNavigatorPreferences {
inline constexpr const char* kVisible = "Navigator Visible";
inline constexpr const char* kSplitterPosition = "Navigator Splitter Position";
inline constexpr const char* kOpenTab = "Navigator Open Tab";
}  // namespace KVNavigatorPreferences
