#pragma once
// KVIndexCardPrefs: the index-card settings of a screenplay text.

#include <cstdint>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Streams/KVStreamObject.h"

// The font of the index cards (Arial by default). Record: a version (int32), then the font
// (nested record). The scene panes complete it with their card settings.
class KVIndexCardPrefs : public KVStreamObject {
public:
    static constexpr std::int32_t kVersion = 1;
    static constexpr const char* kDefaultFontName = "Arial";

    KVIndexCardPrefs();

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    const KVFontSpec& GetFontSpec() const { return mFont; }
    void SetFontSpec(const KVFontSpec& font) { mFont = font; }

private:
    KVFontSpec mFont;
};
