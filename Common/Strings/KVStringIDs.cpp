#include "Common/Strings/KVStringIDs.h"

#include <cstdint>
#include <string>

// Each table builds its list name first, then defines its identifiers in order; every definition
// takes its list's counter as its index and advances it. Definitions within one file are
// initialised in order, so an identifier's index is its position in its table.
namespace {
std::int32_t sKorvelCounter = 0;
std::int32_t sAdditionalCounter = 0;
std::int32_t sCoreCounter = 0;
const std::string sKorvelListName("Korvel");
const std::string sAdditionalListName("Additional Strings");
const std::string sCoreListName("Core");
}  // namespace

namespace KVStrings::Korvel {
#define KV_STRING_ID(name) const KVStringID name(sKorvelCounter++, sKorvelListName);
#include "Common/Strings/KVStringIDsKorvel.inc"
#undef KV_STRING_ID
}  // namespace KVStrings::Korvel

namespace KVStrings::Additional {
#define KV_STRING_ID(name) const KVStringID name(sAdditionalCounter++, sAdditionalListName);
#include "Common/Strings/KVStringIDsAdditional.inc"
#undef KV_STRING_ID
}  // namespace KVStrings::Additional

namespace KVStrings::Core {
#define KV_STRING_ID(name) const KVStringID name(sCoreCounter++, sCoreListName);
#include "Common/Strings/KVStringIDsCore.inc"
#undef KV_STRING_ID
}  // namespace KVStrings::Core
