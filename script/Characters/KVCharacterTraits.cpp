/*
 * Holds the traits of characters, the values each trait can take (attributes) and which character
 * holds which value. Names lead to ids, and the rest is linked by id: an attribute id leads to its
 * name and to its trait, and a character's entry maps a trait id to one attribute id. Renaming a
 * trait therefore leaves its links alone. Merging adds traits, attributes and holders from
 * elsewhere in that order, with remap tables carrying incoming ids over to the ids used here.
 */
#include "script/Characters/KVCharacterTraits.h"

#include <algorithm>
#include <iterator>

#include "Common/Strings/KVString.h"

namespace {

// The id is kept as text and parsed when a column asks for the trait.
struct StandardTrait {
    const char* name;
    const char* id;
};

// The standard traits keep one UUID in every script, so that charts and files agree on them.
constexpr StandardTrait kStandardTraits[] = {
    {"Role", "338d378b-5235-40ad-8102-0dbe0b32ff84"},
    {"Gender", "611965b7-ffab-41a1-a154-023ea8caf768"},
    {"Ethnicity", "4b987a9f-24dc-44ae-9bb5-0756485c1c80"},
    {"Orientation", "ecdbbc67-9a69-40dc-8e9f-745a665ab73a"},
    {"Disability", "6b3a0017-69de-4c7a-b6e8-1d0b4d2ad047"},
    {"Age", "a771e8a7-0c6f-401c-ab87-b50f83fc64b4"},
    {"Occupation", "9b51b304-a8c0-4277-a841-342b5f84fc65"},
};

// A line feed is not among these blanks, so TrimName keeps one at either end.
constexpr const char* kNameBlanks = "\t\r ";

// Uses the same comparison as NoCaseLess, so equality and ordering agree on which names are the
// same.
bool EqualNoCase(const std::string& a, const std::string& b) {
    return KVString(a).CompareNoCase(b) == 0;
}

}  // namespace

bool KVCharacterTraits::NoCaseLess::operator()(const std::string& a, const std::string& b) const {
    return KVString(a).CompareNoCase(b) < 0;
}

// ---- traits ------------------------------------------------------------------------------

void KVCharacterTraits::AddTraitsFromColumns(const std::vector<KVTableColumnSpec>& columns) {
    for (const KVTableColumnSpec& column : columns) {
        // Columns without a user type give no trait.
        if (column.userType.empty()) continue;
        // The match is exact, so a column named "role" is not the standard "Role" and gets a fresh
        // id.
        const auto standard =
            std::find_if(std::begin(kStandardTraits), std::end(kStandardTraits),
                         [&](const StandardTrait& trait) { return column.name == trait.name; });
        KVUUID id;
        if (standard != std::end(kStandardTraits) && KVUUID::FromString(standard->id, id) && !id.is_nil()) {
            // If the name is present already, this changes nothing and the trait keeps the id it
            // has.
            AddTraitWithID(column.name, id);
        } else {
            AddTrait(column.name);
        }
    }
}

bool KVCharacterTraits::AddTrait(const std::string& name) {
    return AddTraitWithID(name, KVUUID::Create());
}

bool KVCharacterTraits::AddTraitWithID(const std::string& name, const KVUUID& traitID) {
    // Nil is what FindTraitID answers for a missing trait, so a trait stored under it would read
    // as absent.
    if (name.empty() || traitID.is_nil() || HasTrait(name)) return false;
    mTraits.emplace(name, traitID);
    return true;
}

bool KVCharacterTraits::HasTrait(const std::string& name) const {
    return mTraits.contains(name);
}

// Returns the name as the map stores it, or an empty string when the trait is missing.
std::string KVCharacterTraits::GetTraitName(const std::string& name) const {
    const auto found = mTraits.find(name);
    return found == mTraits.end() ? std::string() : found->first;
}

KVUUID KVCharacterTraits::FindTraitID(const std::string& name) const {
    const auto found = mTraits.find(name);
    return found == mTraits.end() ? KVUUID::Nil() : found->second;
}

KVUUID KVCharacterTraits::GetTraitID(const std::string& name, bool create) {
    const auto found = mTraits.find(name);
    if (found != mTraits.end()) return found->second;
    // No trait is made without a name.
    if (!create || name.empty()) return KVUUID::Nil();
    const KVUUID id = KVUUID::Create();
    mTraits.emplace(name, id);
    return id;
}

bool KVCharacterTraits::RenameTrait(const std::string& oldName, const std::string& newName) {
    if (newName.empty()) return false;
    // Renaming a missing trait makes none.
    const KVUUID id = FindTraitID(oldName);
    if (id.is_nil()) return false;
    const auto clash = mTraits.find(newName);
    // Finding the trait's own entry is no clash, which lets a trait be renamed to itself.
    if (clash != mTraits.end() && clash->first != oldName) return false;
    // The old entry goes first because emplace leaves an equal key as it is. The id is carried
    // over, so attributes and holders stay attached.
    mTraits.erase(oldName);
    mTraits.emplace(newName, id);
    return true;
}

bool KVCharacterTraits::DeleteTrait(const std::string& name) {
    const KVUUID id = FindTraitID(name);
    if (id.is_nil()) return false;
    // Holders and links know the trait by id alone, so both are cleaned with the id taken above. A
    // character left without traits stays in mHolders.
    for (auto& [character, held] : mHolders) held.erase(id);
    std::erase_if(mAttributeTraits, [&](const auto& link) { return link.second == id; });
    mTraits.erase(name);
    return true;
}

std::size_t KVCharacterTraits::CountHolders(const std::string& traitName) const {
    const KVUUID id = FindTraitID(traitName);
    if (id.is_nil()) return 0;
    return static_cast<std::size_t>(std::count_if(
        mHolders.begin(), mHolders.end(), [&](const auto& holder) { return holder.second.contains(id); }));
}

// ---- attributes and holders --------------------------------------------------------------

bool KVCharacterTraits::AddAttribute(const std::string& attributeName, const std::string& traitName,
                                     KVUUID* attributeID) {
    if (attributeName.empty() || traitName.empty()) return false;
    // Nil also comes back for an unknown trait, so that case passes on and the next line creates
    // the trait. On a refusal attributeID is not written.
    if (!FindAttribute(traitName, attributeName).is_nil()) return false;
    const KVUUID traitID = GetTraitID(traitName, true);
    const KVUUID id = KVUUID::Create();
    AddAttributeWithID(attributeName, id, traitID);
    if (attributeID) *attributeID = id;
    return true;
}

bool KVCharacterTraits::HasAttribute(const std::string& traitName, const std::string& attributeName) const {
    if (traitName.empty() || attributeName.empty()) return false;
    return !FindAttribute(traitName, attributeName).is_nil();
}

KVUUID KVCharacterTraits::FindAttribute(const std::string& traitName,
                                        const std::string& attributeName) const {
    if (traitName.empty() || attributeName.empty()) return KVUUID::Nil();
    const auto trait = mTraits.find(traitName);
    if (trait == mTraits.end()) return KVUUID::Nil();
    // Links are keyed by attribute, so finding a trait's values means walking all of them.
    for (const auto& [attributeID, linkedTrait] : mAttributeTraits) {
        if (linkedTrait != trait->second) continue;
        const auto name = mAttributeNames.find(attributeID);
        if (name != mAttributeNames.end() && EqualNoCase(name->second, attributeName)) return attributeID;
    }
    return KVUUID::Nil();
}

std::vector<std::string> KVCharacterTraits::GetAttributeNames(const std::string& traitName) const {
    std::vector<std::string> names;
    for (const auto& [id, name] : GetAttributes(traitName)) names.push_back(name);
    // unique drops only neighbouring equals, hence the sort. Both compare exactly, so "Tall" and
    // "tall" would remain two names.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

KVCharacterTraits::Attributes KVCharacterTraits::GetAttributes(const std::string& traitName) const {
    const auto trait = mTraits.find(traitName);
    return trait == mTraits.end() ? Attributes() : GetAttributesOf(trait->second);
}

KVCharacterTraits::Attributes KVCharacterTraits::GetAttributesOf(const KVUUID& traitID) const {
    Attributes attributes;
    for (const auto& [attributeID, linkedTrait] : mAttributeTraits) {
        if (linkedTrait != traitID) continue;
        const auto name = mAttributeNames.find(attributeID);
        // A linked attribute without a stored name is still listed, with an empty one.
        attributes.emplace(attributeID, name == mAttributeNames.end() ? std::string() : name->second);
    }
    return attributes;
}

// Writes both maps without checks: an id already in use takes the new name and the new trait.
void KVCharacterTraits::AddAttributeWithID(const std::string& attributeName, const KVUUID& attributeID,
                                           const KVUUID& traitID) {
    mAttributeNames[attributeID] = attributeName;
    mAttributeTraits[attributeID] = traitID;
}

bool KVCharacterTraits::SetCharacterTrait(const std::string& attributeName, const std::string& traitName,
                                          const std::string& characterName) {
    // Unlike AddAttribute, this does not create a missing trait.
    if (traitName.empty() || !HasTrait(traitName)) return false;
    const KVUUID traitID = FindTraitID(traitName);
    // An empty value takes the trait away from the character, and succeeds even if nothing was
    // held. Using find here avoids making a holder entry just to clear it.
    if (attributeName.empty()) {
        const auto holder = mHolders.find(characterName);
        if (holder != mHolders.end()) holder->second.erase(traitID);
        return true;
    }
    // An existing value is reused whatever its case: setting "tall" where "Tall" exists gives the
    // character "Tall".
    KVUUID attributeID = FindAttribute(traitName, attributeName);
    if (attributeID.is_nil()) AddAttribute(attributeName, traitName, &attributeID);
    // A character has one value per trait, so this replaces any earlier one.
    mHolders[characterName][traitID] = attributeID;
    return true;
}

std::string KVCharacterTraits::GetCharacterTrait(const std::string& characterName,
                                                 const std::string& traitName) const {
    const auto trait = mTraits.find(traitName);
    const auto holder = mHolders.find(characterName);
    // A gap anywhere along the chain from trait to holder to value to name reads as an empty
    // string.
    if (trait == mTraits.end() || holder == mHolders.end()) return {};
    const auto held = holder->second.find(trait->second);
    if (held == holder->second.end() || held->second.is_nil()) return {};
    const auto name = mAttributeNames.find(held->second);
    return name == mAttributeNames.end() ? std::string() : name->second;
}

void KVCharacterTraits::SetHolderAttributeByID(const KVUUID& attributeID, const std::string& characterName) {
    const KVUUID traitID = TraitLinkOf(attributeID);
    mHolders[characterName][traitID] = attributeID;
}

// Stays true for a character whose traits have all been taken away, since the entry itself
// remains.
bool KVCharacterTraits::IsHolder(const std::string& characterName) const {
    return mHolders.contains(characterName);
}

// The remap tables are not touched here; ClearRemaps empties those.
void KVCharacterTraits::Clear() {
    mTraits.clear();
    mAttributeNames.clear();
    mAttributeTraits.clear();
    mHolders.clear();
    mUnknownElements.clear();
}

// An attribute without a link gets a nil one, which is stored; an existing link is returned
// unchanged. The reference allows the caller to alter the link in place.
KVUUID& KVCharacterTraits::TraitLinkOf(const KVUUID& attributeID) {
    return mAttributeTraits.try_emplace(attributeID, KVUUID::Nil()).first->second;
}

// ---- merging -----------------------------------------------------------------------------

void KVCharacterTraits::ClearRemaps() {
    // Entries left from an earlier merge would redirect any incoming id that happens to match
    // them.
    mTraitRemap.clear();
    mAttributeRemap.clear();
}

bool KVCharacterTraits::MergeTrait(const std::string& name, const KVUUID& traitID) {
    if (name.empty() || traitID.is_nil()) return false;
    const auto present = mTraits.find(name);
    if (present == mTraits.end()) {
        // Attributes refer to their trait by id alone, so two traits under one id would share
        // their values. If incoming id A already belongs to another name, the trait gets a new id
        // B and A is remapped to B.
        const bool idTaken = std::any_of(mTraits.begin(), mTraits.end(),
                                         [&](const auto& trait) { return trait.second == traitID; });
        KVUUID stored = traitID;
        if (idTaken) {
            stored = KVUUID::Create();
            SetTraitRemap(traitID, stored);
        }
        mTraits.emplace(name, stored);
        return true;
    }
    // The trait here keeps its id and the incoming one is mapped to it. False means that no trait
    // was added.
    if (present->second != traitID) SetTraitRemap(traitID, present->second);
    return false;
}

void KVCharacterTraits::MergeAttribute(const std::string& attributeName, const KVUUID& attributeID,
                                       const std::string& traitName) {
    // The trait is found by name, so MergeTrait has to run for it first.
    const KVUUID traitID = FindTraitID(traitName);
    // A value the trait has already (ignoring case) takes the incoming holders as it is.
    const KVUUID same = FindAttribute(traitName, attributeName);
    if (!same.is_nil()) {
        if (same != attributeID) SetAttributeRemap(attributeID, same);
        return;
    }
    KVUUID used = attributeID;
    const auto link = mAttributeTraits.find(attributeID);
    // The id already serves another trait here. A new id leaves that attribute intact, and the
    // remap sends incoming holders to the new one.
    if (link != mAttributeTraits.end() && link->second != traitID) {
        used = KVUUID::Create();
        SetAttributeRemap(attributeID, used);
    }
    AddAttributeWithID(attributeName, used, traitID);
}

void KVCharacterTraits::MergeHolder(const KVUUID& attributeID, const std::string& characterName) {
    // Depends on the remaps made by MergeAttribute, so attributes must be merged before their
    // holders.
    const KVUUID id = RemapAttribute(attributeID);
    const KVUUID traitID = TraitLinkOf(id);
    HeldAttributes& held = mHolders[characterName];
    const auto present = held.find(traitID);
    // A value already held here wins over the incoming one; only a missing or nil value is filled
    // in.
    if (present != held.end() && !present->second.is_nil()) return;
    held[traitID] = id;
}

// An id without a remap entry stands for itself.
KVUUID KVCharacterTraits::RemapTrait(const KVUUID& traitID) const {
    const auto found = mTraitRemap.find(traitID);
    return found == mTraitRemap.end() ? traitID : found->second;
}

// Looks up one step only; the id found is not looked up again.
KVUUID KVCharacterTraits::RemapAttribute(const KVUUID& attributeID) const {
    const auto found = mAttributeRemap.find(attributeID);
    return found == mAttributeRemap.end() ? attributeID : found->second;
}

// ---- texts -------------------------------------------------------------------------------

std::string KVCharacterTraits::TrimName(const std::string& text) {
    const std::size_t first = text.find_first_not_of(kNameBlanks);
    if (first == std::string::npos) return {};
    // Cannot fail once a non-blank has been found. For " Role " first is 1 and last is 4, giving
    // the four characters of "Role".
    const std::size_t last = text.find_last_not_of(kNameBlanks);
    return text.substr(first, last - first + 1);
}

bool KVCharacterTraits::NotEqualNoCase(const std::string& a, const std::string& b) {
    return !EqualNoCase(a, b);
}

bool KVCharacterTraits::LessNoCase(const std::string& a, const std::string& b) {
    return NoCaseLess{}(a, b);
}
