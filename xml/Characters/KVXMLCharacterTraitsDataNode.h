/*
 * Supplies just the element name and the traits object; writing, reading and merging are inherited
 * from KVXMLTraitsDataNode.
 */
#pragma once
// KVXMLCharacterTraitsDataNode: the script's character traits, as "CharacterTraitData".

#include "xml/Characters/KVXMLTraitsDataNode.h"

class KVXMLCharacterTraitsDataNode : public KVXMLTraitsDataNode {
public:
    using KVXMLTraitsDataNode::KVXMLTraitsDataNode;

protected:
    std::string GetElementName() const override { return "CharacterTraitData"; }
    KVCharacterTraits& GetTraits() override;
};
