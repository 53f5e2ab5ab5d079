#pragma once
// KVFontDesc: a partial character format, naming only the fields that apply.

#include <cstdint>
#include <string>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVColor.h"

class KVIStream;
class KVOStream;

// A KVFontSpec plus one validity flag per field and a mask of the style bits that apply. Within
// the mask the style bits are the values to give (1 sets, 0 clears); bits outside it are not part
// of the description, and a field whose flag is false means nothing. Formatting commands build
// one naming what they change; the text applies the valid fields to a range.
class KVFontDesc : public KVFontSpec {
public:
    // The mask of a description that replaces the whole style word.
    static constexpr std::int32_t kAllStylesMask = 0xFFFFFFF;

    // The application's default family, 12 points, plain, black on white; nothing valid.
    KVFontDesc();
    // The font spec's values with every field valid and the mask kAllStylesMask.
    explicit KVFontDesc(const KVFontSpec& spec);
    KVFontDesc(const KVFontDesc&) = default;
    KVFontDesc& operator=(const KVFontDesc&) = default;
    ~KVFontDesc() override = default;

    // The KVFontSpec form, then the keyed values "FontValid", "SizeValid", "ValidStyles",
    // "TextColorValid", "BackgroundColorValid", "CustomStyleValid", "AdornmentStyleValid",
    // "TagNumberValid" (bools are int16 in a binary stream).
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // Each setter stores the value and marks the field valid; SetStyle also makes the given bits
    // the valid-style mask.
    void SetName(const std::string& name) override;
    void SetSize(std::int32_t size) override;
    void SetStyle(std::int32_t style) override;
    void SetTextColor(const KVColor& color) override;
    void SetBackgroundColor(const KVColor& color) override;
    void SetCustomStyle(std::int32_t customStyle) override;
    void SetAdornmentStyle(std::int32_t adornmentStyle) override;
    void SetTagNumber(std::int32_t tagNumber) override;

    // Validity flags; setting one never changes the value.
    bool IsFontValid() const { return mFontValid; }
    void SetFontValid(bool valid) { mFontValid = valid; }
    bool IsSizeValid() const { return mSizeValid; }
    void SetSizeValid(bool valid) { mSizeValid = valid; }
    std::int32_t GetValidStyles() const { return mValidStyles; }
    void SetValidStyles(std::int32_t mask) { mValidStyles = mask; }
    bool IsTextColorValid() const { return mTextColorValid; }
    void SetTextColorValid(bool valid) { mTextColorValid = valid; }
    bool IsBackgroundColorValid() const { return mBackgroundColorValid; }
    void SetBackgroundColorValid(bool valid) { mBackgroundColorValid = valid; }
    bool IsCustomStyleValid() const { return mCustomStyleValid; }
    void SetCustomStyleValid(bool valid) { mCustomStyleValid = valid; }
    bool IsAdornmentStyleValid() const { return mAdornmentStyleValid; }
    void SetAdornmentStyleValid(bool valid) { mAdornmentStyleValid = valid; }
    bool IsTagNumberValid() const { return mTagNumberValid; }
    void SetTagNumberValid(bool valid) { mTagNumberValid = valid; }

    // True when any flag is set or the mask is not 0.
    bool HasAnyValid() const;
    // Every field's value, valid or not, written into `spec` through its setters.
    void CopyValuesTo(KVFontSpec& spec) const;

    // Equal when the same fields are valid with equal values in them (see the .cpp for the
    // order); values of fields that are not valid never count. With a non-zero mask the whole
    // style words are compared, bits outside the mask included.
    bool operator==(const KVFontDesc& other) const;
    bool operator!=(const KVFontDesc& other) const { return !(*this == other); }

    // Factories: each starts from KVFontDesc() and sets exactly one thing.
    static KVFontDesc MakeFont(const std::string& name);
    static KVFontDesc MakeSize(std::int32_t size);
    // Replaces the whole style word (0 means plain): style = word, mask kAllStylesMask.
    static KVFontDesc MakeAllStyles(std::int32_t word);
    // Turns the bits on: style = bits, mask = bits.
    static KVFontDesc MakeStyles(std::int32_t bits);
    // Turns the bits off: style 0, mask = bits.
    static KVFontDesc MakeRemoveStyles(std::int32_t bits);
    static KVFontDesc MakeTextColor(const KVColor& color);
    static KVFontDesc MakeBackgroundColor(const KVColor& color);
    static KVFontDesc MakeCustomStyle(std::int32_t value);
    static KVFontDesc MakeAdornmentStyle(std::int32_t value);
    static KVFontDesc MakeTagNumber(std::int32_t number);

private:
    bool mFontValid = false;
    bool mSizeValid = false;
    std::int32_t mValidStyles = 0;
    bool mTextColorValid = false;
    bool mBackgroundColorValid = false;
    bool mCustomStyleValid = false;
    bool mTagNumberValid = false;
    bool mAdornmentStyleValid = false;
};
