#include "script/Panes/KVIndexCardPrefs.h"

#include <utility>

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

// Read into a copy, taken only once the whole record is read: a damaged record, which throws
// part way, leaves every setting as it was.
void KVIndexCardPrefs::Read(KVIStream& stream) {
    KVIndexCardPrefs read(*this);
    stream.ReadObject(read.mFont);
    std::int32_t cards = read.mCardsAcross;
    stream >> cards >> read.mReserved;
    // A count no grid can show (damaged or foreign data) gives the default.
    read.SetCardsAcross(cards);
    bool unused = false;
    stream >> unused;
    stream.ReadObject(read.mWindowState);
    stream >> read.mFlag;
    *this = std::move(read);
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
