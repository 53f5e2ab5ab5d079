#pragma once
// The localized-message identifiers of the three string lists "Korvel", "Additional Strings" and
// "Core". Each list's entries are in its .inc table; an identifier's index is its position there.

#include "Common/Strings/KVStringID.h"

#define KV_STRING_ID(name) extern const KVStringID name;

// The application's messages (560 identifiers, then those added since).
namespace KVStrings::Korvel {
#include "Common/Strings/KVStringIDsKorvel.inc"
inline constexpr int kCount = 564;
}  // namespace KVStrings::Korvel

// Further messages (446 identifiers); kCLocaleName is the C library locale set at start-up.
namespace KVStrings::Additional {
#include "Common/Strings/KVStringIDsAdditional.inc"
inline constexpr int kCount = 446;
}  // namespace KVStrings::Additional

// Framework messages (112 identifiers); indices 1 to 12 name the character styles.
namespace KVStrings::Core {
#include "Common/Strings/KVStringIDsCore.inc"
inline constexpr int kCount = 112;
}  // namespace KVStrings::Core

#undef KV_STRING_ID
