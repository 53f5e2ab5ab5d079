#include "script/Panes/KVIndexCardPrefs.h"

#include "Common/Fonts/KVFontTable.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

KVIndexCardPrefs::KVIndexCardPrefs()
    : mFont(WithInstalledFamily(
          KVFontSpec(kDefaultFontName, kDefaultFontSize, 0, KVColor::Black, KVColor::White),
          KVFontTable::GetInstance())) {}

KVFontSpec KVIndexCardPrefs::WithInstalledFamily(KVFontSpec font, const KVFontTable& fonts) {
    if (fonts.ListsInstalledFamilies() && !fonts.Contains(font.GetName())) {
        font.SetName(kFallbackFontName);
        font.SetSize(kFallbackFontSize);
    }
    return font;
}

void KVIndexCardPrefs::Read(KVIStream& stream) {
    stream.ReadObject(mFont);
    std::int32_t cards = mCardsAcross;
    stream >> cards >> mReserved;
    // A count no grid can show (damaged or foreign data) gives the default.
    SetCardsAcross(cards);
    bool unused = false;
    stream >> unused;
    stream.ReadObject(mWindowState);
    stream >> mFlag;
}

void KVIndexCardPrefs::Write(KVOStream& stream) {
    stream.WriteObject(mFont);
    stream << mCardsAcross << mReserved << false;
    stream.WriteObject(mWindowState);
    stream << mFlag;
}

void KVIndexCardPrefs::SetCardsAcross(int count) {
    mCardsAcross = count >= kMinCardsAcross && count <= kMaxCardsAcross ? count : kDefaultCardsAcross;
}
