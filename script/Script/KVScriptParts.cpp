// The objects a script owns on behalf of the feature libraries: its display boards and tag manager;
// and its character traits and filter-set managers.

#include "script/Script/KVScript.h"

#include <stdexcept>
#include <utility>

#include "Common/Strings/KVString.h"
#include "script/Characters/Filters/KVFilterSetManagerBase.h"
#include "script/Characters/KVCharacterTraits.h"
#include "script/Script/KVScriptPartsFactory.h"

namespace {

// The filter-set map keeps at most one manager per bucket on average.
constexpr float kFilterSetMaxLoadFactor = 1.0f;

}  // namespace

void KVScript::MakeDisplayBoards() {
    KVScriptPartsFactory* factory = KVScriptPartsFactory::GetInstalled();
    if (!factory) return;
    for (BoardRegistryType type : {kStoryMapBoardType, kBeatBoardType}) {
        // The factory may answer an empty board for a type; AddDisplayBoard then ignores it and
        // the loop goes on.
        KVDisplayBoardEntry made = factory->CreateDisplayBoard(*this, type);
        AddDisplayBoard(type, made.board, made.subscriberID);
    }
}

std::shared_ptr<KVTagManager> KVScript::MakeTagManager() {
    KVScriptPartsFactory* factory = KVScriptPartsFactory::GetInstalled();
    // The factory takes the text by reference, so the text has to exist before a tag manager can
    // be made.
    if (!factory || !mText) return nullptr;
    return factory->CreateTagManager(*mText);
}

std::shared_ptr<KVCharacterTraits> KVScript::MakeCharacterTraits() {
    return std::make_shared<KVCharacterTraits>();
}

KVScript::FilterSetManagers KVScript::MakeFilterSetManagers() {
    FilterSetManagers managers;
    managers.max_load_factor(kFilterSetMaxLoadFactor);
    return managers;
}

// ---- Board registry ----------------------------------------------------------------------

void KVScript::AddDisplayBoard(BoardRegistryType type, const std::shared_ptr<KVDisplayBoard>& board,
                               const KVUUID& subscriberID) {
    if (!board) return;
    // Duplicates are looked for within this type only. Adding the same board again under the type
    // changes nothing, and the subscriber id given first stays.
    const auto [first, last] = mDisplayBoards.equal_range(type);
    for (auto entry = first; entry != last; ++entry)
        if (entry->second.board == board) return;
    // A multimap inserts after the entries of an equal key, so boards of a type keep their order.
    mDisplayBoards.emplace(type, KVDisplayBoardEntry{subscriberID, board});
}

// If two entries share a subscriber id, the first in registry order is answered.
std::shared_ptr<KVDisplayBoard> KVScript::GetDisplayBoard(const KVUUID& subscriberID) const {
    for (const auto& [type, entry] : mDisplayBoards)
        if (entry.subscriberID == subscriberID) return entry.board;
    return nullptr;
}

// Gives out the registry's own pointer, so assigning to the result replaces the board in place.
// With two boards of a type, index 1 steps once and answers the second; index 2 steps to the end
// and throws.
std::shared_ptr<KVDisplayBoard>& KVScript::GetDisplayBoard(BoardRegistryType type, unsigned index) {
    auto [entry, last] = mDisplayBoards.equal_range(type);
    for (unsigned passed = 0; entry != last && passed < index; ++passed) ++entry;
    if (entry == last) throw std::runtime_error(kNoBoardForIndex);
    return entry->second.board;
}

// ---- Filter-set managers -----------------------------------------------------------------

KVFilterSetManagerBase* KVScript::AddFilterSetManager(const KVString& name,
                                                      std::shared_ptr<KVFilterSetManagerBase>& manager) {
    if (!manager) return nullptr;
    // The name is claimed with a null placeholder, and the manager is moved in only once the name
    // proves new. For a name already taken, the stored manager stays and the caller's pointer is
    // left untouched.
    const auto [stored, added] = mFilterSetManagers.try_emplace(name.StdString(), nullptr);
    if (!added) return nullptr;
    stored->second = std::move(manager);
    return stored->second.get();
}

// The script keeps ownership: the plain pointer is valid only while the manager is held somewhere.
// An unknown name answers null and adds no entry.
KVFilterSetManagerBase* KVScript::GetFilterSetManager(const KVString& name) const {
    const auto found = mFilterSetManagers.find(name.StdString());
    return found == mFilterSetManagers.end() ? nullptr : found->second.get();
}
