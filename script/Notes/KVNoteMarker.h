#pragma once
// KVNoteMarker: one script-note definition of a screenplay text.

#include <cstdint>
#include <string>
#include <utility>

#include "Common/Core/KVNameObject.h"
#include "Common/Graphics/KVColor.h"

// A kind of script note the writer picks when adding a note: its name, the marker character
// that stands for it (0: none), its id, whether it is offered, and its colour. A default one has
// the id 1, no marker, no name and black.
class KVNoteMarker : public KVNameObject {
public:
    KVNoteMarker() = default;
    KVNoteMarker(std::int32_t id, char16_t marker, std::string name)
        : KVNameObject(std::move(name)), mID(id), mMarker(marker) {}

    std::int32_t GetID() const { return mID; }
    void SetID(std::int32_t id) { mID = id; }
    char16_t GetMarker() const { return mMarker; }
    void SetMarker(char16_t marker) { mMarker = marker; }
    bool IsActive() const { return mActive; }
    void SetActive(bool active) { mActive = active; }
    const KVColor& GetColor() const { return mColor; }
    void SetColor(const KVColor& color) { mColor = color; }

    // Same id, marker, name, offer and colour.
    bool IsSameDefinition(const KVNoteMarker& other) const {
        return mID == other.mID && mMarker == other.mMarker && GetName() == other.GetName() &&
               mActive == other.mActive && mColor == other.mColor;
    }

private:
    std::int32_t mID = 1;
    char16_t mMarker = 0;
    bool mActive = true;
    KVColor mColor = KVColor::Black;
};
