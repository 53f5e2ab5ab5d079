#pragma once
// KVIndexCardPrefs: the index-card settings of a screenplay text.

#include <cstdint>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Streams/KVStreamObject.h"

class KVFontTable;

// The font of the index cards (Arial by default, "Courier Korvel" 9 points where Arial is known
// not to be installed) and how many cards a row holds (1 to 9, 2 by default). Record: a version (int32), then
// the font (nested record); the cards-across count is kept in memory only (the document file stores it). The
// scene panes complete it with their card settings.
class KVIndexCardPrefs : public KVStreamObject {
public:
    static constexpr std::int32_t kVersion = 1;
    static constexpr const char* kDefaultFontName = "Arial";
    static constexpr int kMinCardsAcross = 1;
    static constexpr int kMaxCardsAcross = 9;
    static constexpr int kDefaultCardsAcross = 2;
    // What a family that is not installed gives way to.
    static constexpr const char* kFallbackFontName = "Courier Korvel";
    static constexpr int kFallbackFontSize = 9;

    KVIndexCardPrefs();

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    const KVFontSpec& GetFontSpec() const { return mFont; }
    void SetFontSpec(const KVFontSpec& font) { mFont = font; }
    // The font, or the fallback font in its place when the table lists the installed families
    // and the font's is not among them (while it cannot tell, the font stays).
    static KVFontSpec WithInstalledFamily(KVFontSpec font, const KVFontTable& fonts);
    int GetCardsAcross() const { return mCardsAcross; }
    // A count outside 1 to 9 gives the default, 2.
    void SetCardsAcross(int count);

private:
    KVFontSpec mFont;
    int mCardsAcross = kDefaultCardsAcross;
};
