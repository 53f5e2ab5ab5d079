#pragma once
// KVCharacterTraits: the traits of a script's characters (role, gender and the like), the values
// each trait may take and which character holds which value.

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/UI/KVTableColumnSpec.h"

// A trait is a name with a UUID; its attributes are its values, each with a UUID of its own and
// a link to its trait; a character holds at most one attribute per trait. Trait names are
// matched ignoring case and keep the case they were added with; character names are matched
// byte for byte. Merging another script's traits in maps that script's UUIDs onto this one's
// through two remap tables. Every refused change answers false and changes nothing. Owned by the
// script; main thread only.
class KVCharacterTraits {
public:
    // Orders names ignoring case.
    struct NoCaseLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using Traits = std::map<std::string, KVUUID, NoCaseLess>;
    using Attributes = std::map<KVUUID, std::string>;
    // Per character: trait UUID -> the UUID of the attribute held for it.
    using HeldAttributes = std::map<KVUUID, KVUUID>;
    using Holders = std::map<std::string, HeldAttributes>;

    // ---- traits ----
    // For each column with a user type: a trait of its name, with the fixed UUID of a standard
    // trait ("Role", "Gender", ...) and a new one otherwise. Present names are passed over, so a
    // second call adds nothing.
    void AddTraitsFromColumns(const std::vector<KVTableColumnSpec>& columns);
    // Refused for an empty name or one present; the trait gets a new random UUID.
    bool AddTrait(const std::string& name);
    // Refused for an empty name, one present, or the nil UUID.
    bool AddTraitWithID(const std::string& name, const KVUUID& traitID);
    bool HasTrait(const std::string& name) const;
    // The stored name of the trait matching the name ignoring case; empty when none.
    std::string GetTraitName(const std::string& name) const;
    // Nil when none.
    KVUUID FindTraitID(const std::string& name) const;
    // The trait's UUID; when it is missing, with `create` a trait of the name is added and its new
    // UUID answered, without it (or for an empty name) the nil UUID.
    KVUUID GetTraitID(const std::string& name, bool create);
    const Traits& GetTraits() const { return mTraits; }
    // Attributes and holders keep pointing at the UUID. A new name that matches another trait
    // ignoring case is refused; one that differs from the old only in case is taken.
    bool RenameTrait(const std::string& oldName, const std::string& newName);
    // Removes the trait, every character's value for it and its attributes' links; false (nothing
    // made or changed) for a missing trait, as for renaming one.
    bool DeleteTrait(const std::string& name);
    // The characters that hold a value for the trait; 0 for a missing trait, which stays missing.
    std::size_t CountHolders(const std::string& traitName) const;

    // ---- attributes and holders ----
    // Refused for an empty name and for an attribute the trait has (ignoring case); the trait is
    // made when missing. The new attribute's UUID goes to `attributeID` when given.
    bool AddAttribute(const std::string& attributeName, const std::string& traitName,
                      KVUUID* attributeID = nullptr);
    bool HasAttribute(const std::string& traitName, const std::string& attributeName) const;
    // The trait's first attribute (in UUID order) of the name ignoring case; nil when none.
    KVUUID FindAttribute(const std::string& traitName, const std::string& attributeName) const;
    // The names of the trait's attributes, sorted byte for byte, each once.
    std::vector<std::string> GetAttributeNames(const std::string& traitName) const;
    Attributes GetAttributes(const std::string& traitName) const;
    // The attributes linked to the trait's UUID.
    Attributes GetAttributesOf(const KVUUID& traitID) const;
    // Stores the name and the trait link under the UUID, replacing earlier ones.
    void AddAttributeWithID(const std::string& attributeName, const KVUUID& attributeID,
                            const KVUUID& traitID);
    // The character's value of the trait becomes the attribute of the name (made when missing);
    // an empty attribute name clears the value and keeps the character a holder.
    bool SetCharacterTrait(const std::string& attributeName, const std::string& traitName,
                           const std::string& characterName);
    // The name of the attribute the character holds for the trait; empty when none.
    std::string GetCharacterTrait(const std::string& characterName, const std::string& traitName) const;
    // The character holds the attribute for the attribute's trait (an attribute without a link
    // is linked to the nil trait first).
    void SetHolderAttributeByID(const KVUUID& attributeID, const std::string& characterName);
    // The character becomes a holder, of no value when it was none.
    void AddHolder(const std::string& characterName) { mHolders.try_emplace(characterName); }
    bool IsHolder(const std::string& characterName) const;
    const Holders& GetHolders() const { return mHolders; }
    // Empties traits, attributes, holders and the kept elements; the remap tables stay.
    void Clear();
    // The serialised elements of the traits' element that this program does not know (a newer
    // program's), as the last open read them: written back by the next save, not dropped.
    const std::vector<std::string>& GetUnknownElements() const { return mUnknownElements; }
    void SetUnknownElements(std::vector<std::string> elements) { mUnknownElements = std::move(elements); }

    // ---- merging another script's traits ----
    void ClearRemaps();
    // A new name is stored with the incoming UUID, or with a new one (remapped) when another
    // trait uses it: true. A name present with another UUID remaps the incoming one to it: false.
    bool MergeTrait(const std::string& name, const KVUUID& traitID);
    // Links the attribute to the trait of the name, under a new (remapped) UUID when the incoming
    // one belongs to another trait.
    void MergeAttribute(const std::string& attributeName, const KVUUID& attributeID,
                        const std::string& traitName);
    // The character gets the (remapped) attribute unless it holds a value for that trait already.
    void MergeHolder(const KVUUID& attributeID, const std::string& characterName);
    void SetTraitRemap(const KVUUID& from, const KVUUID& to) { mTraitRemap[from] = to; }
    void SetAttributeRemap(const KVUUID& from, const KVUUID& to) { mAttributeRemap[from] = to; }
    KVUUID RemapTrait(const KVUUID& traitID) const;
    KVUUID RemapAttribute(const KVUUID& attributeID) const;

    // ---- texts ----
    // A copy without leading and trailing tabs, carriage returns and blanks.
    static std::string TrimName(const std::string& text);
    static bool IsEmptyValue(const std::string& text) { return text.empty(); }
    static bool NotEqualNoCase(const std::string& a, const std::string& b);
    static bool LessNoCase(const std::string& a, const std::string& b);

private:
    // The attribute's trait link, made to the nil trait when missing.
    KVUUID& TraitLinkOf(const KVUUID& attributeID);

    Traits mTraits;
    Attributes mAttributeNames;
    std::map<KVUUID, KVUUID> mAttributeTraits;
    Holders mHolders;
    std::map<KVUUID, KVUUID> mTraitRemap;
    std::map<KVUUID, KVUUID> mAttributeRemap;
    std::vector<std::string> mUnknownElements;
};
