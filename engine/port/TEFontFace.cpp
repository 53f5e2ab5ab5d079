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
#include <map>
#include <utility>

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

private:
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

ShapedLine FontFace::Shape(const char16_t* units, std::int64_t count) const {
    if (!units || count <= 0) return ShapedLine();
    ShapingInput input(hb_buffer_create());
    hb_buffer_t* buffer = input.get();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const std::uint16_t*>(units), static_cast<int>(count), 0,
                        static_cast<int>(count));
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    hb_buffer_guess_segment_properties(buffer);
    // Ligatures off, as the engine measures character by character.
    static const hb_feature_t features[] = {
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    hb_shape(mFile->Font(), buffer, features, 2);
    unsigned int glyphCount = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &glyphCount);
    const hb_glyph_position_t* offsets = hb_buffer_get_glyph_positions(buffer, &glyphCount);
    std::vector<GlyphUnits> glyphs;
    glyphs.reserve(glyphCount);
    for (unsigned int i = 0; i < glyphCount; ++i)
        glyphs.push_back({infos[i].codepoint, infos[i].cluster, offsets[i].x_advance, offsets[i].x_offset});
    // The screenplay face is a strict monospace: every spacing glyph gets the fixed advance.
    const double fixedAdvance = mScreenplay ? KVAppFonts::kScreenplayAdvanceEm * mSize : 0;
    return ShapedLine::FromUnits(glyphs, mSize / mFile->UnitsPerEm(), fixedAdvance);
}

}  // namespace TextEngine
