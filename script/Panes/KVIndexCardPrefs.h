#pragma once
// KVIndexCardPrefs: the index-card settings of a screenplay text.

#include <cstdint>

#include "Common/Fonts/KVAppFonts.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Streams/KVStreamObject.h"
#include "Common/UI/KVWindowState.h"

class KVFontTable;

// The font of the index cards (Arial by default, "Courier Korvel" 9 points where Arial is known
// not to be installed) and how many cards a row holds (1 to 9, 2 by default), kept with the
// screenplay text and written with it. Record: the font (nested record), the cards-across count
// (int32), a reserved int32, a bool always written false and dropped when read, a window state
// (nested record) and a flag (bool); the reserved value, the window state and the flag are only
// carried.
class KVIndexCardPrefs : public KVStreamObject {
public:
    static constexpr const char* kDefaultFontName = "Arial";
    static constexpr int kDefaultFontSize = 9;
    static constexpr int kMinCardsAcross = 1;
    static constexpr int kMaxCardsAcross = 9;
    static constexpr int kDefaultCardsAcross = 2;
    // What a family that is not installed gives way to.
    static constexpr const char* kFallbackFontName = KVAppFonts::kScreenplayFamily;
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

    std::int32_t GetReserved() const { return mReserved; }
    void SetReserved(std::int32_t value) { mReserved = value; }
    const KVWindowState& GetWindowState() const { return mWindowState; }
    void SetWindowState(const KVWindowState& state) { mWindowState = state; }
    bool GetFlag() const { return mFlag; }
    void SetFlag(bool flag) { mFlag = flag; }

private:
    KVFontSpec mFont;
    std::int32_t mCardsAcross = kDefaultCardsAcross;
    std::int32_t mReserved = 0;
    KVWindowState mWindowState;
    bool mFlag = false;
};
