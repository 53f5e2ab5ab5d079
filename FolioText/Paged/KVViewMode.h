#pragma once
// KVViewMode: how a paged text is shown.

#include <cstdint>

// Page and normal view paginate over the paper's rectangle; speed view drops pagination and reads
// every margin as 0. Its own header, so that the paged text's face names it without its page
// settings.
enum class KVViewMode : std::int32_t { kNormal = 0, kPage = 1, kSpeed = 2 };
