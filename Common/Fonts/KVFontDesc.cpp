/*
 * Implements a character format in which a flag per field, and a bit mask for the style, say what
 * counts. The values live in the KVFontSpec base and the flags here; the setters write both
 * together, so a description grows by what is set on it. Most factories build a description
 * through one setter, while two style factories write word and mask apart. Comparison looks at the
 * flags first and at values only where they count.
 */
#include "Common/Fonts/KVFontDesc.h"

#include "Common/Core/KVMadeWith.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVNamedValue.h"
#include "Common/Streams/KVOStream.h"

// The values go to the base constructor and not through the setters, so the flags keep their
// defaults and nothing is valid.
KVFontDesc::KVFontDesc() : KVFontSpec(GetDefaultFontName(), 12, 0, KVColor::Black, KVColor::White, 0, 0, 0) {}

// An argument typed KVFontDesc takes the copy constructor instead and keeps its flags; the same
// object passed as a KVFontSpec reference comes out with everything valid.
KVFontDesc::KVFontDesc(const KVFontSpec& spec)
    : KVFontSpec(spec),
      mFontValid(true),
      mSizeValid(true),
      mValidStyles(kAllStylesMask),
      mTextColorValid(true),
      mBackgroundColorValid(true),
      mCustomStyleValid(true),
      mTagNumberValid(true),
      mAdornmentStyleValid(true) {}

// The setters are virtual: when `spec` is itself a KVFontDesc, the copied fields become valid
// there and its mask becomes the style word, so a word of 1 gives mask 1, not kAllStylesMask.
void KVFontDesc::CopyValuesTo(KVFontSpec& spec) const {
    spec.SetName(GetName());
    spec.SetSize(GetSize());
    spec.SetStyle(GetStyle());
    spec.SetTextColor(GetTextColor());
    spec.SetBackgroundColor(GetBackgroundColor());
    spec.SetCustomStyle(GetCustomStyle());
    spec.SetAdornmentStyle(GetAdornmentStyle());
    spec.SetTagNumber(GetTagNumber());
}

// Takes the values in the order Write puts them, base form first; a new field has to go into both
// at the same place.
void KVFontDesc::Read(KVIStream& stream) {
    KVFontSpec::Read(stream);
    stream >> KVNamedValue(mFontValid, "FontValid") >> KVNamedValue(mSizeValid, "SizeValid") >>
        KVNamedValue(mValidStyles, "ValidStyles") >> KVNamedValue(mTextColorValid, "TextColorValid") >>
        KVNamedValue(mBackgroundColorValid, "BackgroundColorValid") >>
        KVNamedValue(mCustomStyleValid, "CustomStyleValid") >>
        KVNamedValue(mAdornmentStyleValid, "AdornmentStyleValid") >>
        KVNamedValue(mTagNumberValid, "TagNumberValid");
}

void KVFontDesc::Write(KVOStream& stream) {
    KVFontSpec::Write(stream);
    stream << KVNamedValue(mFontValid, "FontValid") << KVNamedValue(mSizeValid, "SizeValid")
           << KVNamedValue(mValidStyles, "ValidStyles") << KVNamedValue(mTextColorValid, "TextColorValid")
           << KVNamedValue(mBackgroundColorValid, "BackgroundColorValid")
           << KVNamedValue(mCustomStyleValid, "CustomStyleValid")
           << KVNamedValue(mAdornmentStyleValid, "AdornmentStyleValid")
           << KVNamedValue(mTagNumberValid, "TagNumberValid");
}

void KVFontDesc::SetName(const std::string& name) {
    // The base is named because a plain SetName here would call this override again without end.
    KVFontSpec::SetName(name);
    mFontValid = true;
}

void KVFontDesc::SetSize(std::int32_t size) {
    KVFontSpec::SetSize(size);
    // Raised even when the value stays the same: SetSize(12) on a new description leaves 12 in
    // place but makes the size part of it.
    mSizeValid = true;
}

void KVFontDesc::SetStyle(std::int32_t style) {
    KVFontSpec::SetStyle(style);
    // The mask is replaced, not widened: SetStyle(1) followed by SetStyle(2) describes bit 0x2
    // alone. SetStyle(0) leaves no style bit valid; plain text needs MakeAllStyles(0).
    mValidStyles = style;
}

void KVFontDesc::SetTextColor(const KVColor& color) {
    KVFontSpec::SetTextColor(color);
    mTextColorValid = true;
}

void KVFontDesc::SetBackgroundColor(const KVColor& color) {
    KVFontSpec::SetBackgroundColor(color);
    mBackgroundColorValid = true;
}

void KVFontDesc::SetCustomStyle(std::int32_t customStyle) {
    KVFontSpec::SetCustomStyle(customStyle);
    mCustomStyleValid = true;
}

void KVFontDesc::SetAdornmentStyle(std::int32_t adornmentStyle) {
    KVFontSpec::SetAdornmentStyle(adornmentStyle);
    mAdornmentStyleValid = true;
}

void KVFontDesc::SetTagNumber(std::int32_t tagNumber) {
    KVFontSpec::SetTagNumber(tagNumber);
    mTagNumberValid = true;
}

bool KVFontDesc::HasAnyValid() const {
    // The mask counts, not the word: MakeAllStyles(0) has something valid, MakeStyles(0) has
    // nothing.
    return mFontValid || mSizeValid || mValidStyles != 0 || mTextColorValid || mBackgroundColorValid ||
           mCustomStyleValid || mAdornmentStyleValid || mTagNumberValid;
}

namespace {

// Both flags equal, and when set the values equal.
template <class T>
bool SameValid(bool validA, const T& a, bool validB, const T& b) {
    if (validA != validB) return false;
    return !validA || a == b;
}

}  // namespace

// Compared in a fixed order: name, size, styles, text colour, background colour, custom style,
// adornment style, tag number.
bool KVFontDesc::operator==(const KVFontDesc& other) const {
    if (!SameValid(mFontValid, mName, other.mFontValid, other.mName)) return false;
    if (!SameValid(mSizeValid, mSize, other.mSizeValid, other.mSize)) return false;
    if (mValidStyles != other.mValidStyles) return false;
    // Equal masks do not tell on from off: MakeStyles(1) and MakeRemoveStyles(1) share mask 1 but
    // hold the words 1 and 0.
    if (mValidStyles != 0 && mStyle != other.mStyle) return false;
    if (!SameValid(mTextColorValid, mTextColor, other.mTextColorValid, other.mTextColor)) return false;
    if (!SameValid(mBackgroundColorValid, mBackgroundColor, other.mBackgroundColorValid,
                   other.mBackgroundColor))
        return false;
    if (!SameValid(mCustomStyleValid, mCustomStyle, other.mCustomStyleValid, other.mCustomStyle))
        return false;
    if (!SameValid(mAdornmentStyleValid, mAdornmentStyle, other.mAdornmentStyleValid, other.mAdornmentStyle))
        return false;
    return SameValid(mTagNumberValid, mTagNumber, other.mTagNumberValid, other.mTagNumber);
}

// The setter handed over is this class's own, so the flag is raised along with the value; the
// other factories that use KVMadeWith rely on the same.
KVFontDesc KVFontDesc::MakeFont(const std::string& name) {
    return KVMadeWith<KVFontDesc>(&KVFontDesc::SetName, name);
}

KVFontDesc KVFontDesc::MakeSize(std::int32_t size) {
    return KVMadeWith<KVFontDesc>(&KVFontDesc::SetSize, size);
}

KVFontDesc KVFontDesc::MakeAllStyles(std::int32_t word) {
    KVFontDesc desc;
    desc.KVFontSpec::SetStyle(word);
    // Set apart from the word, because this class's SetStyle would make the mask equal to `word`,
    // and a word of 0 would then describe nothing instead of plain.
    desc.mValidStyles = kAllStylesMask;
    return desc;
}

KVFontDesc KVFontDesc::MakeStyles(std::int32_t bits) {
    return KVMadeWith<KVFontDesc>(&KVFontDesc::SetStyle, bits);
}

// Clearing needs a mask bit whose style bit is 0, which SetStyle cannot give: for bits 0x2 the
// word is 0 and the mask 2, so italic goes off and bold is left as it was.
KVFontDesc KVFontDesc::MakeRemoveStyles(std::int32_t bits) {
    KVFontDesc desc;
    desc.KVFontSpec::SetStyle(0);
    desc.mValidStyles = bits;
    return desc;
}

KVFontDesc KVFontDesc::MakeTextColor(const KVColor& color) {
    return KVMadeWith<KVFontDesc>(&KVFontDesc::SetTextColor, color);
}

KVFontDesc KVFontDesc::MakeBackgroundColor(const KVColor& color) {
    return KVMadeWith<KVFontDesc>(&KVFontDesc::SetBackgroundColor, color);
}

KVFontDesc KVFontDesc::MakeCustomStyle(std::int32_t value) {
    return KVMadeWith<KVFontDesc>(&KVFontDesc::SetCustomStyle, value);
}

KVFontDesc KVFontDesc::MakeAdornmentStyle(std::int32_t value) {
    return KVMadeWith<KVFontDesc>(&KVFontDesc::SetAdornmentStyle, value);
}

// A number of 0 is a value like any other: MakeTagNumber(0) is unequal to KVFontDesc(), since only
// the first has the flag.
KVFontDesc KVFontDesc::MakeTagNumber(std::int32_t number) {
    return KVMadeWith<KVFontDesc>(&KVFontDesc::SetTagNumber, number);
}
