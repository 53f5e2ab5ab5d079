#pragma once
// KMPdfFace: one face embedded in a PDF file as a subset, with the widths and text of its glyphs.

#include <QRawFont>

#include <map>
#include <memory>
#include <string>
#include <vector>

class KMPdfFile;

// A face as Qt opened it, read through its tables, drawn with two-byte glyph codes (Identity-H):
// a Type 0 font over a CID font whose program is the subset of the glyphs drawn, kept at their
// own indexes, and a ToUnicode map of each glyph to the character the face's cmap gives it, so
// that the page's text can be searched and copied. OpenType faces with CFF outlines are embedded
// as such (CIDFontType0, an OpenType font file), TrueType faces as CIDFontType2.
class KMPdfFace {
public:
    // `resourceName` names the font in the pages' resources; `fontObject` is the reserved object
    // number of its Type 0 font.
    KMPdfFace(const QRawFont& font, std::string resourceName, int fontObject);
    ~KMPdfFace();
    KMPdfFace(const KMPdfFace&) = delete;
    KMPdfFace& operator=(const KMPdfFace&) = delete;

    // False when the face's outlines cannot be read: its text is then drawn as outlines.
    bool IsValid() const;
    const std::string& GetResourceName() const { return mResourceName; }
    int GetFontObject() const { return mFontObject; }
    // Marks the glyph drawn and answers its width in thousandths of the em, as the file's widths
    // give it: the advance it was first drawn with (`drawnAdvance`, the distance to the next glyph
    // of its line; negative when none follows) when that is near the face's own, else the advance
    // glyphs of the same own advance were drawn with, else its own. Text drawn with metrics of its
    // own (a screenplay face's fixed pitch) then needs no spacing in its runs.
    double UseGlyph(unsigned glyph, double drawnAdvance) {
        // Most glyphs of a page were drawn before: their width is known.
        if (glyph < mWidths.size() && mWidths[glyph] >= 0) return mWidths[glyph];
        return FirstUseOfGlyph(glyph, drawnAdvance);
    }
    // Writes the font's objects into the file (the Type 0 font at its reserved number); false
    // when the face cannot be subset.
    bool Write(KMPdfFile& file) const;

private:
    struct Face;

    double FirstUseOfGlyph(unsigned glyph, double drawnAdvance);

    std::string mResourceName;
    int mFontObject;
    std::unique_ptr<Face> mFace;
    std::vector<double> mWidths;              // by glyph index; negative while not used
    std::map<long long, double> mDrawnPitch;  // own advance (millionths of the em): as drawn
};
