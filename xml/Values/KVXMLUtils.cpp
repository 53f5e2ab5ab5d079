#include "xml/Values/KVXMLUtils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Common/Core/KVMeasurement.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Strings/KVString.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"

namespace {

struct StyleWord {
    const char* word;
    int bit;
};

// The writing order of the style words.
constexpr std::array<StyleWord, 12> kStyleWords{{
    {"Bold", 0x1},
    {"Italic", 0x2},
    {"Underline", 0x4},
    {"AllCaps", 0x8000},
    {"Strikeout", 0x800},
    {"DottedUnderline", 0x200},
    {"DoubleUnderline", 0x80},
    {"WordUnderline", 0x100},
    {"SuperScript", 0x1000},
    {"SubScript", 0x2000},
    {"AllLower", 0x10000},
    {"SmallCaps", 0x20000},
}};

constexpr std::size_t kColorTextLength = 13;

bool IsHexDigit(char c) {
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return (upper >= '0' && upper <= '9') || (upper >= 'A' && upper <= 'F');
}

// Calls `piece` for each non-empty piece of `text` between separators.
template <class Piece>
void ForEachPiece(const std::string& text, char separator, Piece piece) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) piece(text.substr(start, end - start));
        start = end + 1;
    }
}

int ToInt(std::string_view text) {
    // Up to nine digits, what the format writes, are read in place; any other text as the
    // string's own reading takes it (sign, spaces, overflow).
    if (!text.empty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int value = 0;
        for (const char c : text) value = value * 10 + (c - '0');
        return value;
    }
    return KVString(std::string(text)).ToInt();
}

// The integer of a non-empty attribute text that passes `accept`; false when there is none.
template <class Accept>
bool ReadInt(std::string_view text, Accept accept, int& value) {
    if (text.empty()) return false;
    value = ToInt(text);
    return accept(value);
}

bool ReadColor(const std::string& text, KVColor& color) {
    if (text.empty() || !KVXMLUtils::IsColorString(text)) return false;
    color = KVXMLUtils::ToColor(text);
    return color != KVColor::Unset;
}

// The character-format attributes of an element, empty where missing; the style also tells
// whether it is there.
struct FontTexts {
    std::string font;
    std::string size;
    std::optional<std::string> style;
    std::string color;
    std::string background;
    std::string revision;
    std::string adornment;
    std::string tag;

    // Whether the texts are these but for the tag number.
    bool SameButTag(const FontTexts& other) const {
        return font == other.font && size == other.size && style == other.style && color == other.color &&
               background == other.background && revision == other.revision && adornment == other.adornment;
    }
};

// The element's own attributes in one pass where the document can list them, else by name.
FontTexts ReadFontTexts(const KVXML& document) {
    FontTexts texts;
    texts.font = document.GetAttribute("Font");
    texts.size = document.GetAttribute("Size");
    if (document.HasAttribute("Style")) texts.style = document.GetAttribute("Style");
    texts.color = document.GetAttribute("Color");
    texts.background = document.GetAttribute("Background");
    texts.revision = document.GetAttribute("RevisionID");
    texts.adornment = document.GetAttribute("AdornmentStyle");
    texts.tag = document.GetAttribute("TagNumber");
    return texts;
}

// Reads the element's attributes over the texts of the run read before, copying only those that
// differ (runs of a file mostly repeat the run before but for the tag number, which is read as
// a number, not kept); answers whether any but the tag did, nullopt when the document cannot
// list its attributes.
std::optional<bool> ReadFontTextsOver(const KVXML& document, FontTexts& texts, std::optional<int>& tag) {
    enum : unsigned {
        kFont = 1u << 0,
        kSize = 1u << 1,
        kStyle = 1u << 2,
        kColor = 1u << 3,
        kBackground = 1u << 4,
        kRevision = 1u << 5,
        kAdornment = 1u << 6,
    };
    // What the visit fills, reached through one reference, so that the visitor fits in place
    // (no allocation a run).
    struct Reading {
        FontTexts& texts;
        std::optional<int>& tag;
        unsigned seen = 0;
        bool changed = false;
        void Take(std::string& field, unsigned bit, std::string_view value) {
            seen |= bit;
            if (field == value) return;
            field.assign(value);
            changed = true;
        }
        void Visit(std::string_view name, std::string_view value) {
            if (name == "Font") {
                Take(texts.font, kFont, value);
            } else if (name == "Size") {
                Take(texts.size, kSize, value);
            } else if (name == "Style") {
                seen |= kStyle;
                if (texts.style && *texts.style == value) return;
                texts.style.emplace(value);
                changed = true;
            } else if (name == "Color") {
                Take(texts.color, kColor, value);
            } else if (name == "Background") {
                Take(texts.background, kBackground, value);
            } else if (name == "RevisionID") {
                Take(texts.revision, kRevision, value);
            } else if (name == "AdornmentStyle") {
                Take(texts.adornment, kAdornment, value);
            } else if (name == "TagNumber") {
                int number = 0;
                if (ReadInt(
                        value, [](int v) { return v > 0; }, number))
                    tag = number;
            }
        }
    } reading{texts, tag};
    const bool listed = document.VisitAttributes(
        [&reading](std::string_view name, std::string_view value) { reading.Visit(name, value); });
    unsigned& seen = reading.seen;
    bool& changed = reading.changed;
    if (!listed) return std::nullopt;
    // What the element does not give is empty, as read by name.
    const auto clear = [&](std::string& field, unsigned bit) {
        if ((seen & bit) || field.empty()) return;
        field.clear();
        changed = true;
    };
    clear(texts.font, kFont);
    clear(texts.size, kSize);
    clear(texts.color, kColor);
    clear(texts.background, kBackground);
    clear(texts.revision, kRevision);
    clear(texts.adornment, kAdornment);
    if (!(seen & kStyle) && texts.style) {
        texts.style.reset();
        changed = true;
    }
    return changed;
}

// What the texts but the tag number give a format, parsed once.
struct FontValues {
    explicit FontValues(const FontTexts& texts) : font(texts.font) {
        int value = 0;
        if (ReadInt(
                texts.size, [](int v) { return v > 0; }, value))
            size = value;
        if (texts.style) {
            const int bits = KVXMLUtils::ToStyle(*texts.style);
            // A style text of no known word is none.
            if (texts.style->empty() || bits != 0) style = bits;
        }
        KVColor read;
        if (ReadColor(texts.color, read)) color = read;
        if (ReadColor(texts.background, read)) background = read;
        if (ReadInt(
                texts.revision, [](int v) { return v >= 0; }, value))
            revision = value;
        if (ReadInt(
                texts.adornment, [](int) { return true; }, value))
            adornment = value;
    }

    void ApplyTo(KVFontDesc& desc) const {
        if (!font.empty()) desc.SetName(font);
        if (size) desc.SetSize(*size);
        // A style given, even empty (plain), makes every style bit valid.
        if (style) {
            desc.SetStyle(*style);
            desc.SetValidStyles(KVFontDesc::kAllStylesMask);
        }
        if (color) desc.SetTextColor(*color);
        if (background) desc.SetBackgroundColor(*background);
        if (revision) desc.SetCustomStyle(*revision);
        if (adornment) desc.SetAdornmentStyle(*adornment);
    }

    std::string font;
    std::optional<int> size;
    std::optional<int> style;
    std::optional<KVColor> color;
    std::optional<KVColor> background;
    std::optional<int> revision;
    std::optional<int> adornment;
};

}  // namespace

namespace KVXMLUtils {

bool IsYesNo(const std::string& text) {
    return text == "Yes" || text == "No";
}

bool ToBool(const std::string& text, bool defaultValue) {
    if (text == "Yes") return true;
    if (text == "No") return false;
    return defaultValue;
}

bool ToBoolAnyCase(const std::string& text, bool defaultValue) {
    const KVString word(text);
    if (word.EqualsNoCase(KVString("Yes"))) return true;
    if (word.EqualsNoCase(KVString("No"))) return false;
    return defaultValue;
}

std::string FromBool(bool value) {
    return value ? "Yes" : "No";
}

// The no-colour text is accepted as well: it is what FromColor writes for no colour, and a
// background without colour must read back as such.
bool IsColorString(const std::string& text) {
    if (text == KVColor::kNoneText) return true;
    // A "#" elsewhere, or a letter in its place, once passed and then parsed as no colour at
    // all, which the next save wrote as an empty text.
    if (text.size() != kColorTextLength || text.front() != '#') return false;
    return std::all_of(text.begin() + 1, text.end(), IsHexDigit);
}

KVColor ToColor(const std::string& text) {
    if (!IsColorString(text)) return KVColor::Black;
    return KVColor::FromHexString(text);
}

std::string FromColor(const KVColor& color) {
    return color.ToHexString();
}

int ToStyle(const std::string& text) {
    int style = 0;
    ForEachPiece(text, '+', [&](const std::string& piece) {
        for (const StyleWord& word : kStyleWords) {
            if (piece == word.word) style |= word.bit;
        }
    });
    return style;
}

std::string FromStyle(int style) {
    std::string text;
    for (const StyleWord& word : kStyleWords) {
        if ((style & word.bit) == 0) continue;
        if (!text.empty()) text += '+';
        text += word.word;
    }
    return text;
}

std::pair<int, int> ToPoint(const std::string& text) {
    std::string compact;
    for (char c : text) {
        if (c == ' ') continue;
        const bool printable = c > ' ' && c < 0x7F;
        if (printable && !(c >= '0' && c <= '9') && c != ',') return {0, 0};
        compact += c;
    }
    std::vector<std::string> pieces;
    ForEachPiece(compact, ',', [&](const std::string& piece) { pieces.push_back(piece); });
    if (pieces.size() != 2) return {0, 0};
    return {ToInt(pieces[0]), ToInt(pieces[1])};
}

std::string FromPoint(const std::pair<int, int>& point) {
    return std::to_string(point.first) + "," + std::to_string(point.second);
}

std::string FormatFixed(int decimals, double value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
}

std::string FromLength(int points) {
    KVMeasurement length;
    length.SetPoints(points);
    return FormatFixed(2, length.GetInches());
}

bool ToLength(const std::string& text, int& points) {
    KVMeasurement length;
    length.Parse(text, KVMeasurement::kInches);
    if (!length.IsValid()) return false;
    // A length beyond the int range (or not finite) is no length any layout can use.
    const double rounded = std::floor(length.GetPoints() + 0.5);
    if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
        return false;
    points = static_cast<int>(rounded);
    return true;
}

int GetFileVersion(const KVXML& document) {
    const KVXMLNodeHandle root = document.GetRootNode();
    if (root.IsNull()) return 4;
    KVXML& cursor = const_cast<KVXML&>(document);
    const KVXMLNodeHandle current = cursor.GetCurrentNode();
    cursor.SetCurrentNode(root);
    const int version = cursor.GetIntAttribute("Version");
    cursor.SetCurrentNode(current);
    return version;
}

void ReadFontDesc(const KVXML& document, KVFontDesc& desc) {
    // Every attribute is optional; a run of the paragraph's own format has none.
    if (!document.MayHaveAttributes()) return;
    // Runs of a file mostly repeat the texts of the run before but for the tag number (every
    // tagged cue of a script): those are parsed once, and compared where the document holds
    // them, not copied.
    thread_local FontTexts lastTexts;
    thread_local std::optional<FontValues> lastValues;
    std::optional<int> tag;
    const std::optional<bool> changed = ReadFontTextsOver(document, lastTexts, tag);
    if (!changed) {
        const FontTexts texts = ReadFontTexts(document);
        if (!lastValues || !lastTexts.SameButTag(texts)) {
            lastTexts = texts;
            lastValues.reset();
        }
        int value = 0;
        if (ReadInt(
                texts.tag, [](int v) { return v > 0; }, value))
            tag = value;
    } else if (*changed) {
        lastValues.reset();
    }
    if (!lastValues) lastValues.emplace(lastTexts);
    lastValues->ApplyTo(desc);
    if (tag) desc.SetTagNumber(*tag);
}

void WriteFontDesc(KVXML& document, const KVFontDesc& desc) {
    if (desc.IsFontValid()) document.SetAttribute("Font", desc.GetName());
    if (desc.IsSizeValid()) document.SetIntAttribute("Size", desc.GetSize());
    if (desc.GetValidStyles() != 0) document.SetAttribute("Style", FromStyle(desc.GetStyle()));
    if (desc.IsTextColorValid()) document.SetAttribute("Color", FromColor(desc.GetTextColor()));
    if (desc.IsBackgroundColorValid())
        document.SetAttribute("Background", FromColor(desc.GetBackgroundColor()));
    if (desc.IsCustomStyleValid()) document.SetIntAttribute("RevisionID", desc.GetCustomStyle());
    if (desc.IsAdornmentStyleValid()) document.SetIntAttribute("AdornmentStyle", desc.GetAdornmentStyle());
    if (desc.IsTagNumberValid() && desc.GetTagNumber() != 0) {
        document.SetIntAttribute("TagNumber", desc.GetTagNumber());
    }
}

void ReadFontSpecElement(KVXML& document, KVFontDesc& desc) {
    KVXMLReadNode node(document, "FontSpec");
    if (node.Exists()) ReadFontDesc(document, desc);
}

void WriteFontSpecElement(KVXML& document, const KVFontDesc& desc) {
    KVXMLNewNode node(document, "FontSpec");
    WriteFontDesc(document, desc);
}

void MergeFontDesc(KVFontSpec& target, const KVFontDesc& source) {
    if (source.IsFontValid()) target.SetName(source.GetName());
    if (source.IsSizeValid()) target.SetSize(source.GetSize());
    if (source.GetValidStyles() != 0) target.SetStyle(source.GetStyle() & source.GetValidStyles());
    if (source.IsTextColorValid()) target.SetTextColor(source.GetTextColor());
    if (source.IsBackgroundColorValid()) target.SetBackgroundColor(source.GetBackgroundColor());
    if (source.IsCustomStyleValid()) target.SetCustomStyle(source.GetCustomStyle());
    if (source.IsAdornmentStyleValid()) target.SetAdornmentStyle(source.GetAdornmentStyle());
    if (source.IsTagNumberValid()) target.SetTagNumber(source.GetTagNumber());
}

}  // namespace KVXMLUtils
