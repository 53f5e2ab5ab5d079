/*
 * Streams a font substitution pair as two bare strings; with no keys to match them, Read must take
 * them in Write's order.
 */
#include "Common/Fonts/KVFontMapObject.h"

#include <utility>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

KVFontMapObject::KVFontMapObject(std::string fontName, std::string substituteName)
    : mFontName(std::move(fontName)), mSubstituteName(std::move(substituteName)) {}

void KVFontMapObject::Read(KVIStream& stream) {
    stream >> mFontName >> mSubstituteName;
}

void KVFontMapObject::Write(KVOStream& stream) {
    stream << mFontName << mSubstituteName;
}
