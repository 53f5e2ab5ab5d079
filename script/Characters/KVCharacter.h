#pragma once
// KVCharacter: an entry of a script's character list.

#include <string>

#include "Common/Core/KVNameObject.h"

// A character's name with the name of the speech actor that reads the character's lines (empty
// when none). Record: the name, then the actor, each an int32 byte count and the bytes.
class KVCharacter : public KVNameObject {
public:
    explicit KVCharacter(std::string name = {});
    // Takes the stream id, version, encoding and name of a plain named object; no actor.
    explicit KVCharacter(const KVNameObject& named);
    KVCharacter(const KVCharacter&) = default;
    KVCharacter& operator=(const KVCharacter&) = default;
    ~KVCharacter() override = default;

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    std::string GetActor() const { return mActor; }
    void SetActor(const std::string& actor) { mActor = actor; }

private:
    std::string mActor;
};
