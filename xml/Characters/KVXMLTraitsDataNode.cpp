#include "xml/Characters/KVXMLTraitsDataNode.h"

#include <algorithm>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "script/Characters/KVCharacterTraits.h"
#include "xml/Characters/KVXMLChildLoop.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"

namespace {

constexpr const char* kTraits = "Traits";
constexpr const char* kTrait = "Trait";
constexpr const char* kAttributes = "Attributes";
constexpr const char* kAttribute = "Attribute";
constexpr const char* kHolders = "Holders";
constexpr const char* kHolder = "Holder";
constexpr const char* kID = "ID";
constexpr const char* kName = "Name";
constexpr const char* kType = "Type";
constexpr const char* kTextType = "text";

// A malformed identifier reads as a new random one.
KVUUID ReadID(const KVXML& document) {
    KVUUID id;
    (void)KVUUID::FromString(document.GetAttribute(kID), id);
    return id;
}

}  // namespace

void KVXMLTraitsDataNode::Read() {
    ReadInto(GetTraits(), false);
}

void KVXMLTraitsDataNode::MergeRead() {
    ReadInto(GetTraits(), true);
}

void KVXMLTraitsDataNode::ReadInto(KVCharacterTraits& traits, bool merge) {
    KVXMLReadNode node(mDocument, GetElementName());
    if (!node.Exists()) return;
    // The traits read replace those the script was made with; a merge adds to them.
    if (merge)
        traits.ClearRemaps();
    else
        traits.Clear();
    {
        KVXMLReadNode list(mDocument, kTraits);
        if (list.Exists()) {
            KVXMLChildLoop::ForEach(mDocument, kTrait, [&] {
                const std::string name = mDocument.GetAttribute(kName);
                if (name.empty()) return;
                KVUUID traitID = ReadID(mDocument);
                if (merge) {
                    traits.MergeTrait(name, traitID);
                } else if (!traits.AddTraitWithID(name, traitID)) {
                    // A name met twice: its values go to the trait read first.
                    traitID = traits.FindTraitID(name);
                }
                KVXMLReadNode values(mDocument, kAttributes);
                if (!values.Exists()) return;
                KVXMLChildLoop::ForEach(mDocument, kAttribute, [&] {
                    const KVUUID attributeID = ReadID(mDocument);
                    const std::string text = KVCharacterTraits::TrimName(mDocument.GetText());
                    if (merge) {
                        traits.MergeAttribute(text, attributeID, name);
                    } else {
                        traits.AddAttributeWithID(text, attributeID, traitID);
                    }
                });
            });
        }
    }
    KVXMLReadNode holders(mDocument, kHolders);
    if (holders.Exists()) {
        KVXMLChildLoop::ForEach(mDocument, kHolder, [&] {
            const std::string name = mDocument.GetAttribute(kName);
            if (name.empty()) return;
            // A holder whose values were all cleared stays one.
            traits.AddHolder(name);
            KVXMLReadNode held(mDocument, kAttributes);
            if (!held.Exists()) return;
            KVXMLChildLoop::ForEach(mDocument, kAttribute, [&] {
                const KVUUID attributeID = ReadID(mDocument);
                if (merge) {
                    traits.MergeHolder(attributeID, name);
                } else {
                    traits.SetHolderAttributeByID(attributeID, name);
                }
            });
        });
    }
    if (merge) traits.ClearRemaps();
}

void KVXMLTraitsDataNode::Write() {
    KVXMLNewNode node(mDocument, GetElementName());
    const KVCharacterTraits traits = GetTraits();
    if (traits.GetTraits().empty()) return;
    WriteTraits(traits);
    WriteHolders(traits);
}

void KVXMLTraitsDataNode::WriteTraits(const KVCharacterTraits& traits) {
    KVXMLNewNode list(mDocument, kTraits);
    for (const auto& [name, traitID] : traits.GetTraits()) {
        KVXMLNewNode trait(mDocument, kTrait);
        trait.SetAttribute(kName, name);
        trait.SetAttribute(kID, KVUUID::ToString(traitID));
        trait.SetAttribute(kType, kTextType);
        const KVCharacterTraits::Attributes values = traits.GetAttributesOf(traitID);
        if (values.empty()) continue;
        KVXMLNewNode valueList(mDocument, kAttributes);
        for (const auto& [attributeID, text] : values) {
            KVXMLNewNode value(mDocument, kAttribute);
            value.SetAttribute(kID, KVUUID::ToString(attributeID));
            value.AddText(KVCharacterTraits::TrimName(text));
        }
    }
}

void KVXMLTraitsDataNode::WriteHolders(const KVCharacterTraits& traits) {
    KVXMLNewNode list(mDocument, kHolders);
    for (const auto& [name, held] : traits.GetHolders()) {
        KVXMLNewNode holder(mDocument, kHolder);
        holder.SetAttribute(kName, name);
        std::vector<KVUUID> attributes;
        for (const auto& [traitID, attributeID] : held)
            if (!attributeID.is_nil()) attributes.push_back(attributeID);
        std::sort(attributes.begin(), attributes.end());
        attributes.erase(std::unique(attributes.begin(), attributes.end()), attributes.end());
        KVXMLNewNode heldList(mDocument, kAttributes);
        for (const KVUUID& attributeID : attributes) {
            KVXMLNewNode attribute(mDocument, kAttribute);
            attribute.SetAttribute(kID, KVUUID::ToString(attributeID));
        }
    }
}
