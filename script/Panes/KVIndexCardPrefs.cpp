#include "script/Panes/KVIndexCardPrefs.h"

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVNamedValue.h"
#include "Common/Streams/KVOStream.h"

KVIndexCardPrefs::KVIndexCardPrefs() : mFont(kDefaultFontName, 12, 0, KVColor::Black, KVColor::White) {}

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
