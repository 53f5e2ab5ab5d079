#include "engine/port/detail/TEFontFace.h"

#include "Common/Fonts/KVAppFonts.h"
#include "Common/Fonts/KVFontMappingMgr.h"
#include "Common/Fonts/KVFontSpec.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace TextEngine {

// One opened font file: the FreeType face (for the file's own measures and names) and a HarfBuzz
// font over it at one unit per design unit, so that one shaping serves every size exactly.
class FontFile {
public:
    FontFile(FontFileLocation location, FT_Face face) : mLocation(std::move(location)), mFace(face) {
        mUnitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000;
        hb_face_t* hbFace = hb_ft_face_create_referenced(face);
        mFont = hb_font_create(hbFace);
        hb_face_destroy(hbFace);
        hb_font_set_scale(mFont, mUnitsPerEm, mUnitsPerEm);
        if (face->family_name) mFamily = face->family_name;
        ReadMeasures();
    }
    ~FontFile() {
        hb_font_destroy(mFont);
        FT_Done_Face(mFace);
    }
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    const FontFileLocation& Location() const { return mLocation; }
    const std::string& Family() const { return mFamily; }
    hb_font_t* Font() const { return mFont; }
    double UnitsPerEm() const { return mUnitsPerEm; }
    bool IsMonospace() const { return FT_IS_FIXED_WIDTH(mFace) != 0; }
    // In ems.
    double Ascent() const { return mAscent; }
    double Descent() const { return mDescent; }
    double Leading() const { return mLeading; }
    double BoundingBoxWidth() const { return mBoxWidth; }

    // The glyphs of the printable ASCII characters (U+0020 to U+007E, by code less U+0020) when
    // shaping gives each of them its own nominal glyph at its nominal advance, with no offset,
    // whatever character is beside it; empty when shaping does anything else with them (kerning,
    // contextual forms, a missing glyph). Checked on first use by shaping every ordered pair of
    // them; a line of such characters alone then needs no shaping.
    const std::vector<GlyphUnits>& PlainAscii() const {
        std::call_once(mPlainAsciiChecked, [this] { mPlainAscii = CheckPlainAscii(); });
        return mPlainAscii;
    }

private:
    std::vector<GlyphUnits> CheckPlainAscii() const;

    // The horizontal header's ascender, descender and line gap, as FreeType gives them.
    void ReadMeasures() {
        const double em = mUnitsPerEm;
        mAscent = mFace->ascender / em;
        mDescent = -mFace->descender / em;
        const double gap = mFace->height - (mFace->ascender - mFace->descender);
        mLeading = std::max(0.0, gap / em);
        mBoxWidth = (mFace->bbox.xMax - mFace->bbox.xMin) / em;
    }

    FontFileLocation mLocation;
    FT_Face mFace;
    hb_font_t* mFont = nullptr;
    int mUnitsPerEm = 1000;
    std::string mFamily;
    double mAscent = 0;
    double mDescent = 0;
    double mLeading = 0;
    double mBoxWidth = 0;
    mutable std::once_flag mPlainAsciiChecked;
    mutable std::vector<GlyphUnits> mPlainAscii;
};

namespace {

FT_Library FreeTypeLibrary() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) made = nullptr;
        return made;
    }();
    return library;
}

// Opened files by location; kept for the life of the process (fonts are cached forever).
std::map<std::pair<std::string, int>, std::shared_ptr<const FontFile>>& OpenFiles() {
    static std::map<std::pair<std::string, int>, std::shared_ptr<const FontFile>> files;
    return files;
}

std::shared_ptr<const FontFile> OpenFontFile(const FontFileLocation& location) {
    if (location.path.empty()) return nullptr;
    auto& files = OpenFiles();
    const auto key = std::make_pair(location.path, location.index);
    auto it = files.find(key);
    if (it != files.end()) return it->second;
    FT_Library library = FreeTypeLibrary();
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, location.path.c_str(), location.index, &face) != 0) return nullptr;
    auto file = std::make_shared<const FontFile>(location, face);
    files.emplace(key, file);
    return file;
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The application's family of that name (letter case ignored), or "".
std::string ApplicationFamily(const std::string& family) {
    KVAppFonts* table = KVAbstractSingleton<KVAppFonts>::TryGetInstance();
    if (!table) return {};
    const std::string lowered = Lowered(family);
    for (const std::string& name : table->GetFamilies())
        if (Lowered(name) == lowered) return name;
    return {};
}

std::int32_t FaceStyle(int traits) {
    std::int32_t style = 0;
    if (traits & kTraitBold) style |= KVFontSpec::kBold;
    if (traits & kTraitItalic) style |= KVFontSpec::kItalic;
    return style;
}

FontFileLocation FromApplicationFaces(const std::string& family, int traits) {
    const std::string name = ApplicationFamily(family);
    if (name.empty()) return {};
    const KVAppFonts::FaceFile* file =
        KVAbstractSingleton<KVAppFonts>::GetInstance().FindBest(name, FaceStyle(traits));
    if (!file) return {};
    return {file->path, file->index};
}

FontFileLocation FromFontconfig(const std::string& family, int traits) {
    static const bool ready = FcInit() == FcTrue;
    if (!ready) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, (traits & kTraitBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, (traits & kTraitItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FontFileLocation location;
    if (match) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            location.path = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) location.index = index;
        FcPatternDestroy(match);
    }
    return location;
}

}  // namespace

ResolvedFont ResolveFont(const FontRequest& request) {
    FontFileLocation location = FromApplicationFaces(request.family, request.traits);
    if (!location.path.empty()) return {request.family, std::move(location)};
    std::string mapped = KVFontMappingMgr::MappedFamily(request.family);
    if (mapped != request.family) {
        location = FromApplicationFaces(mapped, request.traits);
        if (!location.path.empty()) return {std::move(mapped), std::move(location)};
    }
    location = FromFontconfig(mapped, request.traits);
    return {std::move(mapped), std::move(location)};
}

FontFileLocation ResolveFontFile(const FontRequest& request) {
    return ResolveFont(request).location;
}

void ShapingInputDeleter::operator()(hb_buffer_t* buffer) const {
    hb_buffer_destroy(buffer);
}

bool IsScreenplayFamily(const std::string& family) {
    return Lowered(family) == Lowered(KVAppFonts::kScreenplayFamily);
}

FontFace::FontFace(FontRequest request, std::string resolvedFamily, std::shared_ptr<const FontFile> file,
                   double size)
    : mRequest(std::move(request)),
      mResolvedFamily(std::move(resolvedFamily)),
      mFile(std::move(file)),
      mSize(size) {
    mScreenplay = IsScreenplayFamily(mResolvedFamily);
}

std::shared_ptr<const FontFace> FontFace::Open(const FontRequest& request, double size) {
    return OpenResolved(request, ResolveFont(request), size);
}

std::shared_ptr<const FontFace> FontFace::OpenFile(const FontRequest& request,
                                                   const FontFileLocation& location, double size) {
    return OpenResolved(request, {request.family, location}, size);
}

std::shared_ptr<const FontFace> FontFace::OpenResolved(const FontRequest& request,
                                                       const ResolvedFont& resolved, double size) {
    std::shared_ptr<const FontFile> file = OpenFontFile(resolved.location);
    if (!file || !(size > 0)) return nullptr;
    return std::shared_ptr<const FontFace>(new FontFace(request, resolved.family, std::move(file), size));
}

std::shared_ptr<const FontFace> FontFace::AtSize(double size) const {
    if (!(size > 0)) return nullptr;
    return std::shared_ptr<const FontFace>(new FontFace(mRequest, mResolvedFamily, mFile, size));
}

const FontFileLocation& FontFace::GetLocation() const {
    return mFile->Location();
}

const std::string& FontFace::GetFileFamily() const {
    return mFile->Family();
}

bool FontFace::IsMonospace() const {
    return mScreenplay || mFile->IsMonospace();
}

namespace {

// The screenplay face's ascent: the file's share of its own line, of exactly 1 em.
double ScreenplayAscentEm(const FontFile& file) {
    const double own = file.Ascent() + file.Descent();
    const double line = KVAppFonts::kScreenplayLineHeightEm;
    return own > 0 ? file.Ascent() * line / own : line * 0.75;
}

}  // namespace

double FontFace::GetAscent() const {
    return mSize * (mScreenplay ? ScreenplayAscentEm(*mFile) : mFile->Ascent());
}

double FontFace::GetDescent() const {
    if (mScreenplay) return mSize * (KVAppFonts::kScreenplayLineHeightEm - ScreenplayAscentEm(*mFile));
    return mSize * mFile->Descent();
}

double FontFace::GetLeading() const {
    return mScreenplay ? 0.0 : mSize * mFile->Leading();
}

double FontFace::GetBoundingBoxWidth() const {
    return mSize * mFile->BoundingBoxWidth();
}

namespace {

constexpr char16_t kFirstPlainAscii = 0x20;
constexpr char16_t kLastPlainAscii = 0x7E;
constexpr int kPlainAsciiCount = kLastPlainAscii - kFirstPlainAscii + 1;

bool IsPlainAscii(char16_t unit) {
    return unit >= kFirstPlainAscii && unit <= kLastPlainAscii;
}

// HarfBuzz's glyphs for count UTF-16 units on one line, ligatures off, as the engine measures
// character by character.
std::vector<GlyphUnits> ShapeUnits(hb_font_t* font, const char16_t* units, std::int64_t count) {
    ShapingInput input(hb_buffer_create());
    hb_buffer_t* buffer = input.get();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const std::uint16_t*>(units), static_cast<int>(count), 0,
                        static_cast<int>(count));
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    hb_buffer_guess_segment_properties(buffer);
    static const hb_feature_t features[] = {
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    hb_shape(font, buffer, features, 2);
    unsigned int glyphCount = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &glyphCount);
    const hb_glyph_position_t* offsets = hb_buffer_get_glyph_positions(buffer, &glyphCount);
    std::vector<GlyphUnits> glyphs;
    glyphs.reserve(glyphCount);
    for (unsigned int i = 0; i < glyphCount; ++i)
        glyphs.push_back({infos[i].codepoint, infos[i].cluster, offsets[i].x_advance, offsets[i].x_offset});
    return glyphs;
}

// Every ordered pair of the characters once, as neighbours: each character followed by every
// character in turn, the pairs chained (a, b, a, c, ...), so that every character also stands
// beside every other on its left.
std::u16string EveryPair(const std::u16string& characters) {
    std::u16string text;
    text.reserve(characters.size() * characters.size() * 2);
    for (char16_t first : characters)
        for (char16_t second : characters) {
            text.push_back(first);
            text.push_back(second);
        }
    return text;
}

// Whether shaping the text gave each character its nominal glyph, advance and no offset.
bool ShapedNominally(hb_font_t* font, const std::u16string& text, const std::vector<GlyphUnits>& nominal) {
    const std::vector<GlyphUnits> shaped =
        ShapeUnits(font, text.data(), static_cast<std::int64_t>(text.size()));
    if (shaped.size() != text.size()) return false;
    for (std::size_t i = 0; i < shaped.size(); ++i) {
        const GlyphUnits& expected = nominal[static_cast<std::size_t>(text[i] - kFirstPlainAscii)];
        if (shaped[i].glyph != expected.glyph || shaped[i].cluster != i ||
            shaped[i].advance != expected.advance || shaped[i].offset != 0)
            return false;
    }
    return true;
}

// Whether the face has any table from which HarfBuzz takes substitutions or positions other
// than the nominal glyph and its advance: the OpenType layout tables, the old kerning table and
// the AAT ones. A face with none of them shapes every character nominally.
bool HasShapingTables(hb_face_t* face) {
    static constexpr hb_tag_t kTags[] = {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'),
                                         HB_TAG('k', 'e', 'r', 'n'), HB_TAG('m', 'o', 'r', 'x'),
                                         HB_TAG('m', 'o', 'r', 't'), HB_TAG('k', 'e', 'r', 'x'),
                                         HB_TAG('t', 'r', 'a', 'k')};
    return std::any_of(std::begin(kTags), std::end(kTags), [face](hb_tag_t tag) {
        hb_blob_t* blob = hb_face_reference_table(face, tag);
        const bool present = hb_blob_get_length(blob) > 0;
        hb_blob_destroy(blob);
        return present;
    });
}

}  // namespace

std::vector<GlyphUnits> FontFile::CheckPlainAscii() const {
    std::vector<GlyphUnits> nominal(kPlainAsciiCount);
    for (int i = 0; i < kPlainAsciiCount; ++i) {
        hb_codepoint_t glyph = 0;
        if (!hb_font_get_nominal_glyph(mFont, static_cast<hb_codepoint_t>(kFirstPlainAscii + i), &glyph))
            return {};
        nominal[static_cast<std::size_t>(i)] = {glyph, 0, hb_font_get_glyph_h_advance(mFont, glyph), 0};
    }
    // Shaping every pair costs a first drawing in a face several milliseconds; a face without
    // shaping tables needs none of it.
    if (!HasShapingTables(hb_font_get_face(mFont))) return nominal;
    // A line of letters is shaped as Latin, one of only digits, marks and spaces as common script;
    // each may have lookups of its own, so both are checked.
    std::u16string all;
    std::u16string common;
    for (char16_t c = kFirstPlainAscii; c <= kLastPlainAscii; ++c) {
        all.push_back(c);
        if (!std::isalpha(static_cast<unsigned char>(c))) common.push_back(c);
    }
    if (!ShapedNominally(mFont, EveryPair(all), nominal) ||
        !ShapedNominally(mFont, EveryPair(common), nominal))
        return {};
    return nominal;
}

ShapedLine FontFace::Shape(const char16_t* units, std::int64_t count) const {
    if (!units || count <= 0) return ShapedLine();
    // The screenplay face is a strict monospace: every spacing glyph gets the fixed advance.
    const double fixedAdvance = mScreenplay ? KVAppFonts::kScreenplayAdvanceEm * mSize : 0;
    const double scale = mSize / mFile->UnitsPerEm();
    if (std::all_of(units, units + count, IsPlainAscii)) {
        const std::vector<GlyphUnits>& plain = mFile->PlainAscii();
        if (!plain.empty()) {
            std::vector<GlyphUnits> glyphs(static_cast<std::size_t>(count));
            for (std::int64_t i = 0; i < count; ++i) {
                glyphs[static_cast<std::size_t>(i)] =
                    plain[static_cast<std::size_t>(units[i] - kFirstPlainAscii)];
                glyphs[static_cast<std::size_t>(i)].cluster = static_cast<std::uint32_t>(i);
            }
            return ShapedLine::FromUnits(glyphs, scale, fixedAdvance);
        }
    }
    return ShapedLine::FromUnits(ShapeUnits(mFile->Font(), units, count), scale, fixedAdvance);
}

ShapedLine FontFace::ShapeFully(const char16_t* units, std::int64_t count) const {
    if (!units || count <= 0) return ShapedLine();
    const double fixedAdvance = mScreenplay ? KVAppFonts::kScreenplayAdvanceEm * mSize : 0;
    return ShapedLine::FromUnits(ShapeUnits(mFile->Font(), units, count), mSize / mFile->UnitsPerEm(),
                                 fixedAdvance);
}

bool FontFace::ShapesPlainAsciiNominally() const {
    return !mFile->PlainAscii().empty();
}

}  // namespace TextEngine
