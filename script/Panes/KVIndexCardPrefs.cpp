#include "script/Panes/KVIndexCardPrefs.h"

#include "Common/Fonts/KVFontTable.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVNamedValue.h"
#include "Common/Streams/KVOStream.h"

KVIndexCardPrefs::KVIndexCardPrefs()
    : mFont(WithInstalledFamily(KVFontSpec(kDefaultFontName, 12, 0, KVColor::Black, KVColor::White),
                                KVFontTable::GetInstance())) {}

KVFontSpec KVIndexCardPrefs::WithInstalledFamily(KVFontSpec font, const KVFontTable& fonts) {
    if (fonts.ListsInstalledFamilies() && !fonts.Contains(font.GetName())) {
        font.SetName(kFallbackFontName);
        font.SetSize(kFallbackFontSize);
    }
    return font;
}

void KVIndexCardPrefs::Read(KVIStream& stream) {
    std::int32_t version = kVersion;
    stream >> KVNamedValue(version, "Version") >> KVNamedValue(mFont, "Font");
}

void KVIndexCardPrefs::Write(KVOStream& stream) {
    std::int32_t version = kVersion;
    stream << KVNamedValue(version, "Version") << KVNamedValue(mFont, "Font");
}

void KVIndexCardPrefs::SetCardsAcross(int count) {
    mCardsAcross = count >= kMinCardsAcross && count <= kMaxCardsAcross ? count : kDefaultCardsAcross;
}
