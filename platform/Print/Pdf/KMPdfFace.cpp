/*
 * Turns one raw font into an embedded PDF font in two phases. While text is drawn, FirstUseOfGlyph
 * records a width for each glyph it is given, and a width of 0 or more in mWidths doubles as the
 * mark that the glyph is used. Write reads those marks to choose the subset, its name, its widths
 * and its character map, so it must come after the last glyph is recorded.
 */
#include "platform/Print/Pdf/KMPdfFace.h"

#include <hb-subset.h>
#include <hb.h>

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/Print/Pdf/KMPdfContent.h"
#include "platform/Print/Pdf/KMPdfFile.h"

namespace {

// The tables a PDF font program needs, read from the face one by one.
constexpr std::array<const char*, 8> kCommonTables = {"cmap", "head", "hhea", "hmtx",
                                                      "maxp", "name", "OS/2", "post"};
// An sfnt tag has four characters, so this one ends in a space.
constexpr std::array<const char*, 1> kCffTables = {"CFF "};
constexpr std::array<const char*, 2> kTrueTypeTables = {"glyf", "loca"};
// How far (a fraction of the face's own advance) a drawn advance may be from it and still be the
// pitch the text is drawn at.
constexpr double kPitchTolerance = 0.1;

void PutBig16(std::string& out, unsigned value) {
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
    out.push_back(static_cast<char>(value & 0xFF));
}

void PutBig32(std::string& out, std::uint32_t value) {
    PutBig16(out, value >> 16);
    PutBig16(out, value & 0xFFFF);
}

// Reads the two bytes as a signed number, as descenders need: FF 38 gives -200. A missing or short
// table gives 0.
int Big16(const QByteArray& table, int offset) {
    if (offset + 2 > table.size()) return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(table.constData()) + offset;
    return static_cast<std::int16_t>((bytes[0] << 8) | bytes[1]);
}

std::uint32_t Big32(const QByteArray& table, int offset) {
    if (offset + 4 > table.size()) return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(table.constData()) + offset;
    // Each shifted byte is widened first; a top byte of 0x80 or more would otherwise shift into
    // the sign of an int.
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

// The face's tables put together again as an sfnt file (table directory and tables), which is
// what HarfBuzz's subsetter reads.
std::string SfntOf(const QRawFont& font, bool cff) {
    std::vector<std::pair<std::string, QByteArray>> tables;
    auto take = [&](const char* tag) {
        QByteArray data = font.fontTable(tag);
        // A table the face lacks is left out, and the count and offsets below follow from what was
        // taken.
        if (!data.isEmpty()) tables.emplace_back(tag, std::move(data));
    };
    for (const char* tag : kCommonTables) take(tag);
    if (cff) {
        for (const char* tag : kCffTables) take(tag);
    } else {
        for (const char* tag : kTrueTypeTables) take(tag);
    }
    // The table directory must be in tag order, because readers may search it by halving. Capitals
    // sort before small letters, so "OS/2" precedes "cmap".
    std::sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string sfnt;
    // The version word is "OTTO" for CFF outlines and 1.0 in 16.16 fixed point for TrueType ones.
    PutBig32(sfnt, cff ? 0x4F54544F : 0x00010000);
    const auto count = static_cast<unsigned>(tables.size());
    // Finds the directory's search fields. For 10 tables the greatest power of two is 8 and its
    // log 3, so the fields are 128, 3 and 160 - 128 = 32.
    unsigned power = 1, log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    PutBig16(sfnt, count);
    PutBig16(sfnt, power * 16);
    PutBig16(sfnt, log);
    PutBig16(sfnt, count * 16 - power * 16);
    // The first table follows the 12-byte header and a 16-byte entry for each table: with 10
    // tables it starts at 172.
    std::uint32_t offset = 12 + 16 * count;
    for (const auto& [tag, data] : tables) {
        sfnt.append(tag, 0, 4);
        PutBig32(sfnt, 0);  // checksums are not read
        PutBig32(sfnt, offset);
        PutBig32(sfnt, static_cast<std::uint32_t>(data.size()));
        // Counts the padding written below as well: a table of 54 bytes moves the offset by 56.
        // The entry itself keeps the true length, 54.
        offset += (static_cast<std::uint32_t>(data.size()) + 3) & ~3u;
    }
    for (const auto& [tag, data] : tables) {
        sfnt.append(data.constData(), static_cast<std::size_t>(data.size()));
        // The outer % 4 makes the padding 0, not 4, for a table that already ends on a boundary.
        sfnt.append((4 - data.size() % 4) % 4, '\0');
    }
    return sfnt;
}

// Six capital letters that set this subset apart from others of the same face.
std::string SubsetTag(const std::vector<double>& widths, const std::string& resourceName) {
    // An FNV-1a style hash of the resource name and the used glyph indexes. The widths themselves
    // do not enter it, and the same input gives the same tag in every run.
    std::uint32_t hash = 2166136261u;
    auto mix = [&hash](unsigned value) { hash = (hash ^ value) * 16777619u; };
    for (char c : resourceName) mix(static_cast<unsigned char>(c));
    for (std::size_t g = 0; g < widths.size(); ++g)
        if (widths[g] >= 0) mix(static_cast<unsigned>(g));
    std::string tag(6, 'A');
    for (char& c : tag) {
        // Takes the hash's digits in base 26, lowest first, one for each letter.
        c = static_cast<char>('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

// The PostScript name with only the characters a PDF name may hold unescaped.
std::string PostScriptName(hb_face_t* face) {
    char buffer[128];
    // Goes in as the buffer's room and comes back as the length written, so a longer name is cut
    // at 127 bytes.
    unsigned size = sizeof buffer;
    hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, buffer);
    std::string name;
    for (unsigned i = 0; i < size && buffer[i]; ++i) {
        const char c = buffer[i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_')
            name.push_back(c);
    }
    // A face without the name, or with none of the allowed characters in it, still needs something
    // for /BaseFont.
    return name.empty() ? std::string("Font") : name;
}

void AppendHex16(std::string& out, unsigned value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(value >> shift) & 15]);
}

// The code point as UTF-16BE hex digits.
void AppendUtf16Hex(std::string& out, std::uint32_t code) {
    if (code < 0x10000) {
        AppendHex16(out, code);
        return;
    }
    // A code beyond 0xFFFF becomes a surrogate pair: 1F600 leaves F600, whose upper bits give D83D
    // and whose lower ten give DE00.
    code -= 0x10000;
    AppendHex16(out, 0xD800 + (code >> 10));
    AppendHex16(out, 0xDC00 + (code & 0x3FF));
}

std::string Ref(int object) {
    return std::to_string(object) + " 0 R";
}

}  // namespace

// Owns the HarfBuzz objects of one face and the tables Write reads by offset. The blob points into
// sfnt without copying it, so sfnt must neither change nor move while the blob, face and font
// live. That is also why a Face cannot be copied.
struct KMPdfFace::Face {
    std::string sfnt;
    hb_blob_t* blob = nullptr;
    hb_face_t* face = nullptr;
    hb_font_t* font = nullptr;
    bool cff = false;
    double unitsPerEm = 1000;
    QByteArray head, hhea, os2, post;

    explicit Face(const QRawFont& raw) {
        cff = !raw.fontTable("CFF ").isEmpty();
        // With neither kind of outline the three pointers stay null: IsValid answers false, and
        // the destroy calls accept null.
        if (!cff && raw.fontTable("glyf").isEmpty()) return;
        sfnt = SfntOf(raw, cff);
        blob = hb_blob_create(sfnt.data(), static_cast<unsigned>(sfnt.size()), HB_MEMORY_MODE_READONLY,
                              nullptr, nullptr);
        face = hb_face_create(blob, 0);
        font = hb_font_create(face);
        // Kept from being 0, because Thousandths divides by it.
        unitsPerEm = std::max(1u, hb_face_get_upem(face));
        head = raw.fontTable("head");
        hhea = raw.fontTable("hhea");
        os2 = raw.fontTable("OS/2");
        post = raw.fontTable("post");
    }
    ~Face() {
        hb_font_destroy(font);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    // hb_face_create gives an empty face, not null, for data it cannot read, so the glyph count is
    // tested too.
    bool IsValid() const { return font != nullptr && hb_face_get_glyph_count(face) > 0; }
    unsigned GlyphCount() const { return hb_face_get_glyph_count(face); }
    // A value of the face's units in thousandths of the em.
    double Thousandths(double units) const { return units * 1000.0 / unitsPerEm; }
};

KMPdfFace::KMPdfFace(const QRawFont& font, std::string resourceName, int fontObject)
    : mResourceName(std::move(resourceName)), mFontObject(fontObject), mFace(std::make_unique<Face>(font)) {
    // -1 marks a glyph not used, since 0 is a real width, as combining marks often have. An
    // invalid face leaves the list empty, and FirstUseOfGlyph then answers 0 for any glyph.
    if (mFace->IsValid()) mWidths.assign(mFace->GlyphCount(), -1);
}

KMPdfFace::~KMPdfFace() = default;

bool KMPdfFace::IsValid() const {
    return mFace->IsValid();
}

// Settles the width the file declares for a glyph and answers it, so that the caller can place
// text by the same value. Both advances are in thousandths of the em; a negative drawnAdvance
// counts as no pitch. Each call overwrites the glyph's width.
double KMPdfFace::FirstUseOfGlyph(unsigned glyph, double drawnAdvance) {
    if (glyph >= mWidths.size()) return 0;
    // The font keeps HarfBuzz's default scale, the face's own units, which is what Thousandths
    // converts from.
    const double own = mFace->Thousandths(hb_font_get_glyph_h_advance(mFace->font, glyph));
    // Glyphs of equal advance share one integer key, which spares comparing doubles: 1229 units of
    // a 2048 em are 600.098 and give 600098.
    const long long key = std::llround(own * 1000.0);
    // An advance far from the face's own is a gap (a blank not drawn), not the glyph's pitch.
    const bool pitch = drawnAdvance >= 0 && std::abs(drawnAdvance - own) <= kPitchTolerance * own;
    double thousandths = own;
    // With an own advance of 600, one drawn at 602 is within the 60 allowed, so 602 is used and
    // remembered. Another glyph of 600 that first comes with 1800 is a gap and takes the
    // remembered 602, or its own 600 if no pitch is known yet.
    if (pitch) {
        thousandths = drawnAdvance;
        mDrawnPitch.try_emplace(key, drawnAdvance);
    } else if (auto known = mDrawnPitch.find(key); known != mDrawnPitch.end()) {
        thousandths = known->second;
    }
    // As the widths array writes it: to a thousandth, rounded up, so that glyphs drawn one after
    // another at the width never fall short of their places.
    mWidths[glyph] = KMPdfContent::RoundedUp(thousandths);
    return mWidths[glyph];
}

namespace {

// The widths array of the glyphs used: each run of consecutive glyphs as `first [w w ...]`.
std::string WidthsArray(const std::vector<double>& widths) {
    std::string out = "[";
    // The body advances g, by one over an unused glyph or to the end of a run. Widths of -1, 600,
    // 600, -1, 500 give [1[600 600]4[500]].
    for (std::size_t g = 0; g < widths.size();) {
        if (widths[g] < 0) {
            ++g;
            continue;
        }
        out += std::to_string(g) + "[";
        for (; g < widths.size() && widths[g] >= 0; ++g) {
            KMPdfContent::AppendNumber(out, widths[g]);
            out.push_back(' ');
        }
        // The run has at least one width, so the last character is the space after it, and the
        // bracket takes its place.
        out.back() = ']';
    }
    out.push_back(']');
    return out;
}

}  // namespace

// Writes the font program, its descriptor, the CID font, the character map and the Type 0 font
// that ties them together. Every exit with false comes before the first Reserve, so a face that
// fails leaves no reserved number without its object.
bool KMPdfFace::Write(KMPdfFile& file) const {
    if (!IsValid()) return false;
    const Face& face = *mFace;
    // The program: the glyphs drawn, at their own indexes, without hinting.
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    if (!input) return false;
    hb_set_t* glyphs = hb_subset_input_glyph_set(input);
    // Glyph 0 is .notdef, which a font program is expected to have whether or not it was drawn.
    hb_set_add(glyphs, 0);
    for (std::size_t g = 0; g < mWidths.size(); ++g)
        if (mWidths[g] >= 0) hb_set_add(glyphs, static_cast<hb_codepoint_t>(g));
    // Pages name glyphs by the face's own indexes. Without RETAIN_GIDS the subset would number its
    // glyphs anew and the pages would show the wrong ones.
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
    hb_face_t* subset = hb_subset_or_fail(face.face, input);
    // Released before the check, so that both outcomes free it.
    hb_subset_input_destroy(input);
    if (!subset) return false;
    // programData points into this blob, so the blob may be released only after the stream is
    // written.
    hb_blob_t* program = hb_face_reference_blob(subset);
    unsigned programSize = 0;
    const char* programData = hb_blob_get_data(program, &programSize);

    const int programObject = file.Reserve();
    const int descriptorObject = file.Reserve();
    const int cidObject = file.Reserve();
    const int unicodeObject = file.Reserve();
    // The CFF subset is still a whole OpenType file, which its /Subtype must say. A TrueType
    // program gives its size before compression as /Length1 instead.
    if (face.cff) {
        file.WriteStream(programObject, "/Subtype/OpenType", std::string_view(programData, programSize),
                         KMPdfFile::Compression::kFlate);
    } else {
        file.WriteStream(programObject, "/Length1 " + std::to_string(programSize),
                         std::string_view(programData, programSize), KMPdfFile::Compression::kFlate);
    }
    hb_blob_destroy(program);
    hb_face_destroy(subset);

    // Six letters and a plus sign mark a subset in PDF. The descriptor and both font dictionaries
    // must carry the same name, so it is built once.
    const std::string name = SubsetTag(mWidths, mResourceName) + "+" + PostScriptName(face.face);
    // The angle is signed 16.16 fixed point: FFF40000 is -786432, and divided by 65536 that is -12
    // degrees.
    const double italicAngle = static_cast<double>(static_cast<std::int32_t>(Big32(face.post, 4))) / 65536.0;
    const bool fixedPitch = Big32(face.post, 12) != 0;
    // The PDF flags are 1 for fixed pitch, 4 for symbolic and 64 for italic: an upright
    // fixed-pitch face gets 5.
    const int flags = (fixedPitch ? 1 : 0) | 4 | (italicAngle != 0 ? 64 : 0);
    const double ascent = face.Thousandths(Big16(face.hhea, 4));
    const double descent = face.Thousandths(Big16(face.hhea, 6));
    // OS/2 has a capital height only from version 2 on; an older or missing table falls back to
    // the ascent.
    const double capHeight = Big16(face.os2, 0) >= 2 ? face.Thousandths(Big16(face.os2, 88)) : ascent;
    std::string descriptor =
        "<</Type/FontDescriptor/FontName/" + name + "/Flags " + std::to_string(flags) + "/FontBBox[";
    // The offsets of xMin, yMin, xMax and yMax in head, in the order /FontBBox wants them.
    for (int offset : {36, 38, 40, 42}) {
        KMPdfContent::AppendNumber(descriptor, face.Thousandths(Big16(face.head, offset)));
        descriptor.push_back(' ');
    }
    descriptor.back() = ']';
    descriptor += "/ItalicAngle ";
    KMPdfContent::AppendNumber(descriptor, italicAngle);
    descriptor += "/Ascent ";
    KMPdfContent::AppendNumber(descriptor, ascent);
    descriptor += "/Descent ";
    KMPdfContent::AppendNumber(descriptor, descent);
    descriptor += "/CapHeight ";
    KMPdfContent::AppendNumber(descriptor, capHeight);
    descriptor +=
        std::string("/StemV 80") + (face.cff ? "/FontFile3 " : "/FontFile2 ") + Ref(programObject) + ">>";
    file.WriteObject(descriptorObject, descriptor);

    // /CIDToGIDMap belongs to the TrueType kind alone; Identity there makes each CID the glyph
    // index itself.
    file.WriteObject(cidObject, std::string("<</Type/Font/Subtype/") +
                                    (face.cff ? "CIDFontType0" : "CIDFontType2") + "/BaseFont/" + name +
                                    "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>"
                                    "/FontDescriptor " +
                                    Ref(descriptorObject) + (face.cff ? "" : "/CIDToGIDMap/Identity") + "/W" +
                                    WidthsArray(mWidths) + ">>");

    // Each glyph drawn to the first character the cmap gives it, in groups of at most 100.
    std::vector<std::uint32_t> unicodeOf(mWidths.size(), 0);
    hb_set_t* unicodes = hb_set_create();
    hb_face_collect_unicodes(face.face, unicodes);
    // The invalid value starts the walk before the first member. Characters come in ascending
    // order, so a glyph shared by U+0020 and U+00A0 maps to the plain space.
    for (hb_codepoint_t u = HB_SET_VALUE_INVALID; hb_set_next(unicodes, &u);) {
        hb_codepoint_t glyph = 0;
        if (hb_font_get_nominal_glyph(face.font, u, &glyph) && glyph < unicodeOf.size() &&
            unicodeOf[glyph] == 0)
            unicodeOf[glyph] = u;
    }
    hb_set_destroy(unicodes);
    std::vector<unsigned> mapped;
    // A glyph the cmap does not reach, such as many ligatures, is embedded but gets no entry here.
    for (std::size_t g = 0; g < mWidths.size(); ++g)
        if (mWidths[g] >= 0 && unicodeOf[g] != 0) mapped.push_back(static_cast<unsigned>(g));
    std::string cmap =
        "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
        "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
    // A CMap allows at most 100 entries in one block: 250 glyphs make blocks of 100, 100 and 50.
    for (std::size_t from = 0; from < mapped.size(); from += 100) {
        const std::size_t to = std::min(mapped.size(), from + 100);
        cmap += std::to_string(to - from) + " beginbfchar\n";
        for (std::size_t i = from; i < to; ++i) {
            cmap.push_back('<');
            AppendHex16(cmap, mapped[i]);
            cmap += "><";
            AppendUtf16Hex(cmap, unicodeOf[mapped[i]]);
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
    file.WriteStream(unicodeObject, "", cmap, KMPdfFile::Compression::kFlate);

    // Identity-H reads two bytes, high first, as one CID, which matches how KMPdfContent writes a
    // glyph. The object number was given at construction, so it can be referred to before this is
    // written.
    file.WriteObject(mFontObject, "<</Type/Font/Subtype/Type0/BaseFont/" + name +
                                      "/Encoding/Identity-H/DescendantFonts[" + Ref(cidObject) +
                                      "]/ToUnicode " + Ref(unicodeObject) + ">>");
    return true;
}
