/*
 * Stores a run's character format and moves it through a stream as eight keyed values. Read and
 * Write name the same keys in the same order, and equality covers the same eight fields, so a new
 * field has to be added to all three. The setters replace one field each, while the constructors
 * and Read fill the fields directly.
 */
#include "Common/Fonts/KVFontSpec.h"

#include <utility>

#include "Common/App/KVApp.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVNamedValue.h"
#include "Common/Streams/KVOStream.h"

namespace {

// The colour reader gives 0 to channels it cannot read; at the end of the data the colour is
// kept instead, as every other field is.
void ReadColor(KVIStream& stream, KVColor& color, const char* key) {
    if (stream.CanRead()) stream >> KVNamedValue(color, key);
}

}  // namespace

const KVFontSpec KVFontSpec::kDefaultGuiFont(kDefaultGuiFontName, -1, 0, KVColor::Black, KVColor::White);

KVFontSpec::KVFontSpec() = default;

KVFontSpec::KVFontSpec(std::string name, std::int32_t size, std::int32_t style, const KVColor& textColor,
                       const KVColor& backgroundColor, std::int32_t customStyle, std::int32_t adornmentStyle,
                       std::int32_t tagNumber)
    : mName(std::move(name)),
      mSize(size),
      mStyle(style),
      mTextColor(textColor),
      mBackgroundColor(backgroundColor),
      mCustomStyle(customStyle),
      mAdornmentStyle(adornmentStyle),
      mTagNumber(tagNumber) {}

// Order matters as much as the keys, since a binary stream has only position to go by. The eleven
// integers after the name are size and style (2), three channels for each of two colours (6), then
// custom style, adornment style and tag number (3).
void KVFontSpec::Read(KVIStream& stream) {
    stream >> KVNamedValue(mName, "Name") >> KVNamedValue(mSize, "Size") >> KVNamedValue(mStyle, "Style");
    ReadColor(stream, mTextColor, "TextColor");
    ReadColor(stream, mBackgroundColor, "BackgroundColor");
    stream >> KVNamedValue(mCustomStyle, "CustomStyle") >> KVNamedValue(mAdornmentStyle, "AdornmentStyle") >>
        KVNamedValue(mTagNumber, "TagNumber");
}

void KVFontSpec::Write(KVOStream& stream) {
    stream << KVNamedValue(mName, "Name") << KVNamedValue(mSize, "Size") << KVNamedValue(mStyle, "Style")
           << KVNamedValue(mTextColor, "TextColor") << KVNamedValue(mBackgroundColor, "BackgroundColor")
           << KVNamedValue(mCustomStyle, "CustomStyle") << KVNamedValue(mAdornmentStyle, "AdornmentStyle")
           << KVNamedValue(mTagNumber, "TagNumber");
}

// This setter and those below store what they are given without a range check, so a size of -1, as
// in kDefaultGuiFont, is accepted. A derived class that overrides one does not see values arriving
// through Read or a constructor.
void KVFontSpec::SetName(const std::string& name) {
    mName = name;
}
void KVFontSpec::SetSize(std::int32_t size) {
    mSize = size;
}
void KVFontSpec::SetStyle(std::int32_t style) {
    mStyle = style;
}
void KVFontSpec::SetTextColor(const KVColor& color) {
    mTextColor = color;
}
void KVFontSpec::SetBackgroundColor(const KVColor& color) {
    mBackgroundColor = color;
}
void KVFontSpec::SetCustomStyle(std::int32_t customStyle) {
    mCustomStyle = customStyle;
}
void KVFontSpec::SetAdornmentStyle(std::int32_t adornmentStyle) {
    mAdornmentStyle = adornmentStyle;
}
void KVFontSpec::SetTagNumber(std::int32_t tagNumber) {
    mTagNumber = tagNumber;
}

bool KVFontSpec::operator==(const KVFontSpec& other) const {
    // The integer size is tested before the name, so formats of different sizes are told apart
    // without a string comparison.
    return mSize == other.mSize && mName == other.mName && mStyle == other.mStyle &&
           mTextColor == other.mTextColor && mBackgroundColor == other.mBackgroundColor &&
           mCustomStyle == other.mCustomStyle && mAdornmentStyle == other.mAdornmentStyle &&
           mTagNumber == other.mTagNumber;
}

std::string KVFontSpec::GetDefaultFontName() {
    KVApp* app = KVApp::GetApp();
    return app ? app->GetDefaultFontName() : std::string();
}
