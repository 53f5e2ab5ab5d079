#pragma once
// KVFontSpec: the complete character format of a run of text.

#include <cstdint>
#include <string>

#include "Common/Graphics/KVColor.h"
#include "Common/Streams/KVStreamObject.h"

class KVIStream;
class KVOStream;

// Font family, point size, style bits, text and background colours, a custom style value, an
// adornment style value and the production-tagging number of a run of text. Element definitions,
// scene-number and MORE/CONTINUED settings, report elements and board items each hold one.
//
// Style bits are the text engine's, passed through unchanged: 0x1 bold, 0x2 italic, 0x4
// underline, 0x8000 shown in upper case, 0x10000 shown in lower case.
class KVFontSpec : public KVStreamObject {
public:
    static constexpr std::int32_t kBold = 0x1;
    static constexpr std::int32_t kItalic = 0x2;
    static constexpr std::int32_t kUnderline = 0x4;
    static constexpr std::int32_t kUpperCase = 0x8000;
    static constexpr std::int32_t kLowerCase = 0x10000;

    // The format that stands for the system's interface font: "DefaultGuiFont", size -1, plain,
    // black on white.
    static const KVFontSpec kDefaultGuiFont;
    static constexpr const char* kDefaultGuiFontName = "DefaultGuiFont";

    // No family name, 12 points, plain, black on white, zero custom, adornment and tag values.
    KVFontSpec();
    KVFontSpec(std::string name, std::int32_t size, std::int32_t style, const KVColor& textColor,
               const KVColor& backgroundColor, std::int32_t customStyle = 0, std::int32_t adornmentStyle = 0,
               std::int32_t tagNumber = 0);
    KVFontSpec(const KVFontSpec&) = default;
    KVFontSpec& operator=(const KVFontSpec&) = default;
    ~KVFontSpec() override = default;

    // Keyed values "Name", "Size", "Style", "TextColor", "BackgroundColor", "CustomStyle",
    // "AdornmentStyle", "TagNumber"; in a binary stream the name string and eleven int32. A key
    // the stream reports missing leaves its field unchanged.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    virtual void SetName(const std::string& name);
    virtual void SetSize(std::int32_t size);
    virtual void SetStyle(std::int32_t style);
    virtual void SetTextColor(const KVColor& color);
    virtual void SetBackgroundColor(const KVColor& color);
    virtual void SetCustomStyle(std::int32_t customStyle);
    virtual void SetAdornmentStyle(std::int32_t adornmentStyle);
    virtual void SetTagNumber(std::int32_t tagNumber);

    std::string GetName() const { return mName; }
    std::int32_t GetSize() const { return mSize; }
    std::int32_t GetStyle() const { return mStyle; }
    KVColor GetTextColor() const { return mTextColor; }
    KVColor GetBackgroundColor() const { return mBackgroundColor; }
    std::int32_t GetCustomStyle() const { return mCustomStyle; }
    std::int32_t GetAdornmentStyle() const { return mAdornmentStyle; }
    std::int32_t GetTagNumber() const { return mTagNumber; }

    // True when every given bit is set in the style word (0 gives true).
    bool HasStyle(std::int32_t bits) const { return (mStyle & bits) == bits; }

    // Every field equal; names compared byte for byte.
    bool operator==(const KVFontSpec& other) const;
    bool operator!=(const KVFontSpec& other) const { return !(*this == other); }

    // The application's default font family ("Courier Korvel"); empty without an application.
    static std::string GetDefaultFontName();

protected:
    std::string mName;
    std::int32_t mSize = 12;
    std::int32_t mStyle = 0;
    KVColor mTextColor = KVColor::Black;
    KVColor mBackgroundColor = KVColor::White;
    std::int32_t mCustomStyle = 0;
    std::int32_t mAdornmentStyle = 0;
    std::int32_t mTagNumber = 0;
};
