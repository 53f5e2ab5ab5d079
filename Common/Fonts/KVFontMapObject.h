#pragma once
// KVFontMapObject: one entry of the font substitution list.

#include <string>

#include "Common/Streams/KVStreamObject.h"

class KVIStream;
class KVOStream;

// A requested family name and the family to use instead when it is not installed.
class KVFontMapObject : public KVStreamObject {
public:
    KVFontMapObject() = default;
    KVFontMapObject(std::string fontName, std::string substituteName);
    KVFontMapObject(const KVFontMapObject&) = default;
    KVFontMapObject& operator=(const KVFontMapObject&) = default;
    ~KVFontMapObject() override = default;

    // The font name, then the substitute name, each a plain string (no keys).
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    const std::string& GetFontName() const { return mFontName; }
    const std::string& GetSubstituteName() const { return mSubstituteName; }

    bool operator==(const KVFontMapObject& other) const {
        return mFontName == other.mFontName && mSubstituteName == other.mSubstituteName;
    }

private:
    std::string mFontName;
    std::string mSubstituteName;
};
