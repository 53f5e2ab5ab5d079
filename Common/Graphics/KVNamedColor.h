#pragma once
// KVNamedColor: a colour with the name it is offered under.

#include <string>
#include <utility>

#include "Common/Graphics/KVColor.h"
#include "Common/Streams/KVStreamObject.h"

// One entry of a document's named-colour list (a screenplay text starts with the colour menu's
// colours). Record: the name (an int32 byte count and the bytes), then the colour (three int32
// channels).
class KVNamedColor : public KVStreamObject {
public:
    KVNamedColor() = default;
    KVNamedColor(const KVColor& color, std::string name) : mName(std::move(name)), mColor(color) {}
    // The colour under its name in the colour-name table.
    explicit KVNamedColor(const KVColor& color) : KVNamedColor(color, KVColor::GetColorName(color)) {}

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    const std::string& GetName() const { return mName; }
    void SetName(const std::string& name) { mName = name; }
    const KVColor& GetColor() const { return mColor; }
    void SetColor(const KVColor& color) { mColor = color; }

    bool operator==(const KVNamedColor& other) const {
        return mName == other.mName && mColor == other.mColor;
    }

private:
    std::string mName;
    KVColor mColor;
};
