#pragma once
// The engine document attributes a text object switches on and off (TextEngine::GetAttributes).

#include <cstdint>

namespace KVFolioTextAttributes {

inline constexpr std::int64_t kNoCaret = 0x8;
inline constexpr std::int64_t kShowInvisibles = 0x80;
inline constexpr std::int64_t kSmartQuotes = 0x800;

}  // namespace KVFolioTextAttributes
