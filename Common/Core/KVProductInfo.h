#pragma once
// KVProductInfo: the program's version, as the About and customer support windows show it and the
// usage reports and update checks send it.

namespace KVProductInfo {
inline constexpr const char* kVersion = "11.0.3";
}  // namespace KVProductInfo
