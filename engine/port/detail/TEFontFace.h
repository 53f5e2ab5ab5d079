#pragma once
// The port's fonts: a family resolved to a font file (the application's own faces through the
// face table of KVAppFonts, every other family through fontconfig), opened once with FreeType,
// and measured and shaped with HarfBuzz, unhinted, in points at 72 per inch. Usable on its own
// (font + UTF-16 units -> glyphs and positions): the benchmark and the drawing procedures use it
// directly, and drawing registers the same file with Qt so that screen, print and PDF measure
// alike. Needs no GUI application. Main thread only.

#include "engine/port/detail/TEShapedLine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct hb_buffer_t;

namespace TextEngine {

// Releases a HarfBuzz buffer: the owner of a run's shaping input while it is shaped.
struct ShapingInputDeleter {
    void operator()(hb_buffer_t* buffer) const;
};
using ShapingInput = std::unique_ptr<hb_buffer_t, ShapingInputDeleter>;

// Symbolic traits of a font request.
enum FontTrait : int {
    kTraitItalic = 1,
    kTraitBold = 2,
};

// What is asked for: a family and traits.
struct FontRequest {
    std::string family;  // UTF-8, as the document names it
    int traits = 0;      // FontTrait bits
};

// Where a family resolves to.
struct FontFileLocation {
    std::string path;
    int index = 0;  // face index inside a collection file
    friend bool operator==(const FontFileLocation&, const FontFileLocation&) = default;
};

// What a request resolves to: the family that serves it and that family's file.
struct ResolvedFont {
    std::string family;  // the requested family, or the family the font mapping gave for it
    FontFileLocation location;
};

// The file that serves a request: the application's own families from the face table (their
// closest face), the families the application's font mapping substitutes, then fontconfig's
// best match for the mapped family. Empty path when nothing is found. The answer depends on the
// request alone (and the fonts the process was given at start-up), never on what was asked
// before.
ResolvedFont ResolveFont(const FontRequest& request);
FontFileLocation ResolveFontFile(const FontRequest& request);

class FontFile;

// A font at one size. Faces are shared: the file is opened once for every size of it.
class FontFace {
public:
    // Opens the file that serves the request, at size points; null when no file can be opened.
    static std::shared_ptr<const FontFace> Open(const FontRequest& request, double size);
    // Opens a given file (tests, and faces known by file) as the requested family.
    static std::shared_ptr<const FontFace> OpenFile(const FontRequest& request,
                                                    const FontFileLocation& location, double size);

    // The same face at another size.
    std::shared_ptr<const FontFace> AtSize(double size) const;

    // The family as asked for, the family that serves it (the one the font mapping gave: the
    // class test and the screenplay measures follow it, so that a name mapped to the
    // screenplay family measures as that family does), and the resolved file.
    const std::string& GetFamily() const { return mRequest.family; }
    const std::string& GetResolvedFamily() const { return mResolvedFamily; }
    int GetTraits() const { return mRequest.traits; }
    const FontFileLocation& GetLocation() const;
    // The family the file names itself.
    const std::string& GetFileFamily() const;
    double GetSize() const { return mSize; }

    // True when the file says every glyph has the same advance.
    bool IsMonospace() const;
    // The application's screenplay face: every advance 0.6 em and a line of exactly 1 em,
    // whatever the file's own measures.
    bool IsScreenplayFace() const { return mScreenplay; }

    // Measures at this size, in points (unhinted). The screenplay face's ascent and descent keep
    // the file's proportion inside exactly 1 em, with no leading.
    double GetAscent() const;
    double GetDescent() const;
    double GetLeading() const;
    double GetBoundingBoxWidth() const;

    // Shapes count UTF-16 units on one line, ligatures off. A line of printable ASCII alone is
    // given its nominal glyphs without shaping when the file shapes those characters so
    // (ShapesPlainAsciiNominally); the line is the same either way.
    ShapedLine Shape(const char16_t* units, std::int64_t count) const;
    // Shapes with HarfBuzz whatever the characters are (the tests compare Shape with it).
    ShapedLine ShapeFully(const char16_t* units, std::int64_t count) const;
    // Whether shaping gives every printable ASCII character its nominal glyph and advance beside
    // every other (checked once per file, by shaping every ordered pair).
    bool ShapesPlainAsciiNominally() const;

private:
    FontFace(FontRequest request, std::string resolvedFamily, std::shared_ptr<const FontFile> file,
             double size);
    static std::shared_ptr<const FontFace> OpenResolved(const FontRequest& request,
                                                        const ResolvedFont& resolved, double size);

    FontRequest mRequest;
    std::string mResolvedFamily;
    std::shared_ptr<const FontFile> mFile;
    double mSize = 0;
    bool mScreenplay = false;
};

// True for the application's screenplay family (letter case ignored).
bool IsScreenplayFamily(const std::string& family);

}  // namespace TextEngine
