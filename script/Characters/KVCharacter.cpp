/*
 * Reads and writes a character as its base record followed by the actor; both methods must keep
 * that order for records to load again.
 */
#include "script/Characters/KVCharacter.h"

#include <utility>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

KVCharacter::KVCharacter(std::string name) : KVNameObject(std::move(name)) {}

KVCharacter::KVCharacter(const KVNameObject& named) : KVNameObject(named) {}

void KVCharacter::Read(KVIStream& stream) {
    KVNameObject::Read(stream);
    stream >> mActor;
}

void KVCharacter::Write(KVOStream& stream) {
    KVNameObject::Write(stream);
    stream << mActor;
}
