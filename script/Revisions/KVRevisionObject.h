#pragma once
// KVRevisionObject: one revision set of a script.

#include <cstdint>
#include <string>

#include "Common/Core/KVNameObject.h"
#include "Common/Graphics/KVColor.h"
#include "script/Revisions/KVRevisionMarkMetrics.h"

// A named revision set with its colour (that of its marks), its page colour and its id. Record:
// a version (int32), the name (string), the colour (three int32 channels) and the id (int32); the
// page colour and the measures of its mark are kept in memory only. The revision subsystem
// completes it (marks, the standard page colours and their storing).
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
    // The colour of the pages the set governs while revision page colours are shown; white at
    // first.
    const KVColor& GetPageColor() const { return mPageColor; }
    void SetPageColor(const KVColor& color) { mPageColor = color; }
    KVRevisionMarkMetrics& GetMarkMetrics() { return mMarkMetrics; }
    const KVRevisionMarkMetrics& GetMarkMetrics() const { return mMarkMetrics; }

private:
    KVColor mColor;
    KVColor mPageColor = KVColor::White;
    std::int32_t mID = kNoID;
    KVRevisionMarkMetrics mMarkMetrics;
};
