/*
 * Hands the script's own traits to the base; the pointer must not be null.
 */
#include "xml/Characters/KVXMLCharacterTraitsDataNode.h"

#include "script/Script/KVScript.h"

KVCharacterTraits& KVXMLCharacterTraitsDataNode::GetTraits() {
    return *GetScript().GetCharacterTraits();
}
