#pragma once
// KVRevisionObject: one revision set of a script.

#include <cstdint>
#include <string>

#include "Common/Core/KVNameObject.h"
#include "Common/Graphics/KVColor.h"
#include "script/Revisions/KVRevisionMarkMetrics.h"

// A named revision set with its colour and its id. Record: a version (int32), the name (string),
// the colour (three int32 channels) and the id (int32); the measures of its mark are kept in
// memory only. The revision subsystem completes it (marks, page colours).
class KVRevisionObject : public KVNameObject {
public:
    static constexpr std::int32_t kNoID = -1;
    static constexpr std::int32_t kVersion = 1;

    KVRevisionObject() = default;
    KVRevisionObject(std::string name, const KVColor& color, std::int32_t id);

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    std::int32_t GetID() const { return mID; }
    void SetID(std::int32_t id) { mID = id; }
    const KVColor& GetColor() const { return mColor; }
    void SetColor(const KVColor& color) { mColor = color; }
    KVRevisionMarkMetrics& GetMarkMetrics() { return mMarkMetrics; }
    const KVRevisionMarkMetrics& GetMarkMetrics() const { return mMarkMetrics; }

private:
    KVColor mColor;
    std::int32_t mID = kNoID;
    KVRevisionMarkMetrics mMarkMetrics;
};
