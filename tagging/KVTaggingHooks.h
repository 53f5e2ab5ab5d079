#pragma once
// KVTaggingHooks: what the tagging layer plugs into the layers below it.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>

#include "Common/Core/KVUUID.h"

class KVRangeSpec;
class KVSPText;
class KVTagManager;

// The script and its text cannot name the tagging classes; the application's parts factory makes
// the tag manager through these, and InstallHooks gives the screenplay's undo records their tag
// undo record and the native file its "TagData" element. Main thread only.
namespace KVTaggingHooks {

std::shared_ptr<KVTagManager> CreateTagManager(KVSPText& text);
// The ids of the number's tags; empty for a number without an entry.
std::optional<std::set<KVUUID>> GetTagDefinitionIds(KVTagManager& manager, std::uint16_t number);
// Tags the resolved range with the definition (its links too).
void AddTag(KVTagManager& manager, const KVUUID& definitionId, const KVRangeSpec& range);

void InstallHooks();
void RemoveHooks();

}  // namespace KVTaggingHooks
