#pragma once
// KVColor: the colour value of texts, highlights, scenes, notes, themes, pens and brushes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class KVIStream;
class KVOStream;

// An RGB colour of three 16-bit channels held in signed ints (8-bit values are stored times 257),
// with two reserved values: None {0x10000 x3}, "no colour", and Unset {-1 x3}, the result of a
// failed parse. Copied by value; compared channel by channel, with no ordering.
class KVColor {
public:
    // The named colours of the colour menus (also found by GetColorName / FromName).
    static const KVColor None;
    static const KVColor Pink;
    static const KVColor Red;
    static const KVColor Orange;
    static const KVColor Yellow;
    static const KVColor Lime;
    static const KVColor Green;
    static const KVColor Mint;
    static const KVColor Aqua;
    static const KVColor Blue;
    static const KVColor Violet;
    static const KVColor Purple;
    static const KVColor Gray;
    static const KVColor Black;
    static const KVColor White;
    // The marker of a colour that was never stored or did not parse.
    static const KVColor Unset;

    // The text form of None.
    static constexpr const char* kNoneText = "#RRRRGGGGBBBB";

    // While true, MapLegacyColor translates the palette colours of older documents. Set only
    // for the time a document of an older format version is read (see KVLegacyColorScope).
    static inline bool sLegacyColorMapping = false;

    // Black.
    constexpr KVColor() = default;
    constexpr KVColor(std::int32_t red, std::int32_t green, std::int32_t blue)
        : mRed(red), mGreen(green), mBlue(blue) {}
    // From a packed 48-bit value 0xRRRRGGGGBBBB.
    constexpr explicit KVColor(std::uint64_t packed)
        : mRed(static_cast<std::int32_t>((packed >> 32) & 0xFFFF)),
          mGreen(static_cast<std::int32_t>((packed >> 16) & 0xFFFF)),
          mBlue(static_cast<std::int32_t>(packed & 0xFFFF)) {}

    constexpr std::int32_t GetRed() const { return mRed; }
    constexpr std::int32_t GetGreen() const { return mGreen; }
    constexpr std::int32_t GetBlue() const { return mBlue; }
    void SetRed(std::int32_t red) { mRed = red; }
    void SetGreen(std::int32_t green) { mGreen = green; }
    void SetBlue(std::int32_t blue) { mBlue = blue; }

    constexpr bool operator==(const KVColor& other) const = default;

    // True when every channel lies in 0..0xFFFF, or for None.
    bool IsValid() const;

    // "#RRRRGGGGBBBB" in upper-case hex, four digits a channel; "" for Unset, kNoneText for None.
    // A channel outside 0..0xFFFF prints with more digits and the text is cut at 13 characters.
    std::string ToHexString() const;
    // The inverse of ToHexString: the whole text must be "#" and twelve hex digits (either case)
    // or kNoneText; anything else gives Unset.
    static KVColor FromHexString(const std::string& text);

    // The menu name of a named colour ("None", "Pink", ...), else the text form.
    static std::string GetColorName(const KVColor& color);
    // A named colour by name in any ASCII letter case, else the parsed text form (Unset if neither).
    static KVColor FromName(const std::string& name);
    // The colours of the colour menu in menu order, "None" to "White" (15 colours).
    static const std::vector<KVColor>& GetMenuColors();

    // From colour components in 0.0..1.0 (each times 65535, truncated toward zero). Components
    // outside the range are clamped to it; a NaN component counts as 0.
    static KVColor FromUnitComponents(double red, double green, double blue);

    // The current colour of an old palette colour while sLegacyColorMapping is set; otherwise,
    // and for every colour not in the legacy table, the colour itself.
    static KVColor MapLegacyColor(const KVColor& color);

    // Standard interface colours (greys of rulers, pages and frames; the selection colour).
    static KVColor Gray204();
    static KVColor Gray102();
    static KVColor Gray221();
    static KVColor Gray164();
    static KVColor BackgroundGray();
    static KVColor BorderGray();
    // 0x8888 until InitializeStandardColors has run, 0xECEC afterwards.
    static KVColor RulerOutlineGray();
    // The system's selected-text background colour, read anew (and stored) on every call.
    static KVColor SelectionColor();
    // Sets the standard greys and the selection colour again (body of KVApp's start-up step).
    static void InitializeStandardColors();

private:
    std::int32_t mRed = 0;
    std::int32_t mGreen = 0;
    std::int32_t mBlue = 0;
};

inline constexpr KVColor KVColor::None{0x10000, 0x10000, 0x10000};
inline constexpr KVColor KVColor::Pink{0xFFFF, 0x8A8A, 0xD8D8};
inline constexpr KVColor KVColor::Red{0xFFFF, 0x7E7E, 0x7979};
inline constexpr KVColor KVColor::Orange{0xFFFF, 0xD4D4, 0x7979};
inline constexpr KVColor KVColor::Yellow{0xFFFF, 0xFCFC, 0x7979};
inline constexpr KVColor KVColor::Lime{0xD4D4, 0xFBFB, 0x7979};
inline constexpr KVColor KVColor::Green{0x7373, 0xFAFA, 0x7979};
inline constexpr KVColor KVColor::Mint{0x7373, 0xFCFC, 0xD6D6};
inline constexpr KVColor KVColor::Aqua{0x7373, 0xFDFD, 0xFFFF};
inline constexpr KVColor KVColor::Blue{0x7676, 0xD6D6, 0xFFFF};
inline constexpr KVColor KVColor::Violet{0x7A7A, 0x8181, 0xFFFF};
inline constexpr KVColor KVColor::Purple{0xD7D7, 0x8383, 0xFFFF};
inline constexpr KVColor KVColor::Gray{0xC0C0, 0xC0C0, 0xC0C0};
inline constexpr KVColor KVColor::Black{0x0000, 0x0000, 0x0000};
inline constexpr KVColor KVColor::White{0xFFFF, 0xFFFF, 0xFFFF};
inline constexpr KVColor KVColor::Unset{-1, -1, -1};

// Stream form: the keyed int32 values "Red", "Green", "Blue" in that order (binary streams write
// no keys: three big-endian int32). A channel whose key the stream reports missing reads as 0.
KVOStream& operator<<(KVOStream& stream, const KVColor& color);
KVIStream& operator>>(KVIStream& stream, KVColor& color);

// Hash of the colour's text form, for maps keyed by colour.
template <>
struct std::hash<KVColor> {
    std::size_t operator()(const KVColor& color) const noexcept {
        return std::hash<std::string>{}(color.ToHexString());
    }
};
