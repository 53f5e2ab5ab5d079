/*
 * Reads, merges and writes a traits model under the subclass's element. Read and MergeRead both go
 * through ReadInto, whose merge flag chooses between the model's adding and merging calls. Traits
 * and their values are read before the holders, which refer to values by UUID. One KVXMLLeftOut is
 * passed through the whole read and told at its end. Write works in the same order, traits before
 * holders, and ends with the unknown elements.
 */
#include "xml/Characters/KVXMLTraitsDataNode.h"

#include <algorithm>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "script/Characters/KVCharacterTraits.h"
#include "xml/Characters/KVXMLChildLoop.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Readers/KVXMLLeftOut.h"
#include "xml/Readers/KVXMLUnknownElements.h"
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

// A malformed identifier reads as a new random one, and counts as left out (a missing one, as
// older files have, does not).
KVUUID ReadID(const KVXML& document, KVXMLLeftOut& leftOut) {
    KVUUID id;
    const std::string text = document.GetAttribute(kID);
    if (!KVUUID::FromString(text, id) && !text.empty()) leftOut.Count();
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
    // Comes before any clearing, so a document without the element leaves the model untouched.
    if (!node.Exists()) return;
    KVXMLLeftOut leftOut(kCharacterDataWords);
    // The traits read replace those the script was made with; a merge adds to them.
    if (merge)
        traits.ClearRemaps();
    else
        traits.Clear();
    {
        // The enclosing block ends this node's scope before ReadHolders runs, which looks for
        // "Holders" beside "Traits", not inside it.
        KVXMLReadNode list(mDocument, kTraits);
        if (list.Exists()) {
            KVXMLChildLoop::ForEach(mDocument, kTrait, [&] {
                const std::string name = mDocument.GetAttribute(kName);
                if (name.empty()) {
                    leftOut.Count();
                    // Leaves the step for this one trait, values included; the loop goes on with
                    // the next.
                    return;
                }
                KVUUID traitID = ReadID(mDocument, leftOut);
                if (merge) {
                    traits.MergeTrait(name, traitID);
                } else if (!traits.AddTraitWithID(name, traitID)) {
                    // A name met twice: its values go to the trait read first.
                    traitID = traits.FindTraitID(name);
                }
                // Declared inside the step, so the cursor is back on the "Trait" when the step
                // returns, as ForEach requires.
                KVXMLReadNode values(mDocument, kAttributes);
                if (!values.Exists()) return;
                KVXMLChildLoop::ForEach(mDocument, kAttribute, [&] {
                    const KVUUID attributeID = ReadID(mDocument, leftOut);
                    const std::string text = KVCharacterTraits::TrimName(mDocument.GetText());
                    if (merge) {
                        // A merge names the trait instead of passing traitID, since a trait
                        // already in the model keeps its own UUID and the file's may differ.
                        traits.MergeAttribute(text, attributeID, name);
                    } else {
                        // For two traits named "Eyes" with the UUIDs u1 and u2, traitID is u1 by
                        // now in the second one, so its values join the first.
                        traits.AddAttributeWithID(text, attributeID, traitID);
                    }
                });
            });
        }
    }
    // In a merge the holders must be read before the remaps are cleared below, as their value
    // UUIDs are those of the other file.
    ReadHolders(traits, merge, leftOut);
    if (merge) {
        traits.ClearRemaps();
    } else {
        // Collected with the cursor on the model's element, passing over the two lists read above.
        // A merge leaves the model's own unknown elements as they are.
        traits.SetUnknownElements(KVXMLUnknownElements::Collect(mDocument, {kTraits, kHolders}));
    }
    leftOut.Tell();
}

void KVXMLTraitsDataNode::ReadHolders(KVCharacterTraits& traits, bool merge, KVXMLLeftOut& leftOut) {
    KVXMLReadNode holders(mDocument, kHolders);
    if (!holders.Exists()) return;
    KVXMLChildLoop::ForEach(mDocument, kHolder, [&] {
        const std::string name = mDocument.GetAttribute(kName);
        if (name.empty()) {
            leftOut.Count();
            return;
        }
        // A holder whose values were all cleared stays one.
        traits.AddHolder(name);
        KVXMLReadNode held(mDocument, kAttributes);
        if (!held.Exists()) return;
        KVXMLChildLoop::ForEach(mDocument, kAttribute, [&] {
            const KVUUID attributeID = ReadID(mDocument, leftOut);
            if (merge) {
                traits.MergeHolder(attributeID, name);
            } else {
                traits.SetHolderAttributeByID(attributeID, name);
            }
        });
    });
}

void KVXMLTraitsDataNode::Write() {
    KVXMLNewNode node(mDocument, GetElementName());
    // A copy of the model, so the traits, holders and unknown elements written all come from one
    // state.
    const KVCharacterTraits traits = GetTraits();
    if (!traits.GetTraits().empty()) {
        WriteTraits(traits);
        WriteHolders(traits);
    }
    // Outside the test for traits: a model without any still writes its unknown elements back.
    KVXMLUnknownElements::Append(mDocument, traits.GetUnknownElements());
}

void KVXMLTraitsDataNode::WriteTraits(const KVCharacterTraits& traits) {
    KVXMLNewNode list(mDocument, kTraits);
    for (const auto& [name, traitID] : traits.GetTraits()) {
        KVXMLNewNode trait(mDocument, kTrait);
        trait.SetAttribute(kName, name);
        trait.SetAttribute(kID, KVUUID::ToString(traitID));
        // Written with a fixed value; ReadInto does not look at it.
        trait.SetAttribute(kType, kTextType);
        const KVCharacterTraits::Attributes values = traits.GetAttributesOf(traitID);
        // A trait without "Attributes" reads back as one without values, so the empty list is left
        // out.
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
        // std::unique drops neighbouring repeats, so the sort must come first: held values c, a,
        // nil, a become a, c. The sort also makes the written order independent of the order of
        // the traits.
        std::sort(attributes.begin(), attributes.end());
        attributes.erase(std::unique(attributes.begin(), attributes.end()), attributes.end());
        // Written even when the holder has no values; the reader treats an empty list and a
        // missing one alike.
        KVXMLNewNode heldList(mDocument, kAttributes);
        for (const KVUUID& attributeID : attributes) {
            KVXMLNewNode attribute(mDocument, kAttribute);
            attribute.SetAttribute(kID, KVUUID::ToString(attributeID));
        }
    }
}
