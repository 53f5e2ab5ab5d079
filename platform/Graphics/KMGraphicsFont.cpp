#include "platform/Graphics/KMGraphicsFont.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "Common/Core/KVException.h"
#include "Common/Fonts/KVAppFonts.h"
#include "Common/Fonts/KVFontMappingMgr.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVGraphicsGeometry.h"
#include "engine/port/detail/TEPortPainter.h"

namespace {

constexpr std::int32_t kFaceBits = KVFontSpec::kBold | KVFontSpec::kItalic | KVFontSpec::kUnderline;
// The cache is cleared when it grows past this many fonts (many zoom levels over a long run).
constexpr std::size_t kCacheLimit = 512;

using CacheKey = std::tuple<std::string, std::int32_t, std::int32_t, int>;

struct FontCache {
    std::map<CacheKey, std::unique_ptr<KMGraphicsFont>> fonts;
    bool releaseRegistered = false;
    // The application font table's generation the fonts were resolved under.
    std::uint64_t resolvedUnder = KVAppFonts::GetGeneration();
};

// The fonts hold font engines of the running application, so they are let go when it ends; the
// cache itself is never destroyed, since a font engine let go after Qt's per-thread data at exit
// crashes the process (an application left to the end of the process never runs its post
// routines).
FontCache& Cache() {
    static FontCache* const cache = new FontCache;
    return *cache;
}

void ReleaseFonts() {
    Cache().fonts.clear();
    Cache().releaseRegistered = false;
}

QRawFont FromQtMatching(const QFont& base, std::int32_t style, double pixelSize) {
    QFont font(base);
    font.setBold((style & KVFontSpec::kBold) != 0);
    font.setItalic((style & KVFontSpec::kItalic) != 0);
    font.setPixelSize(static_cast<int>(pixelSize));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return QRawFont::fromFont(font);
}

// The application's face of the family, taken from its file; invalid when the family is not one
// of the application's or its file cannot be read.
QRawFont FromAppFace(const std::string& family, std::int32_t style, double pixelSize) {
    const KVAppFonts* table = KVAbstractSingleton<KVAppFonts>::PeekInstance();
    if (!table) return {};
    const KVAppFonts::FaceFile* face = table->FindBest(family, style);
    if (!face) return {};
    if (face->index == 0) {
        QRawFont raw(QString::fromStdString(face->path), pixelSize, QFont::PreferNoHinting);
        if (raw.isValid()) return raw;
    }
    // A face inside a collection: through the family Qt registered for it.
    if (face->platformFamily.empty()) return {};
    return FromQtMatching(QFont(QString::fromStdString(face->platformFamily)), style, pixelSize);
}

// The face the engine draws the file with: a registered copy of the very file, so that glyph runs
// stay text in a PDF (a face opened straight from its file is drawn as outlines). A face inside a
// collection comes from Qt's font database when it is the very face the measures come from (same
// "head" table). Invalid without a GUI application or when the family is not one of the
// application's.
QRawFont RegisteredFaceOf(const std::string& family, std::int32_t style, const QRawFont& fromFile, int size) {
    const KVAppFonts* table = KVAbstractSingleton<KVAppFonts>::PeekInstance();
    const KVAppFonts::FaceFile* face = table ? table->FindBest(family, style) : nullptr;
    if (!face) return {};
    if (face->index == 0) return TextEngine::RawFontForFile(face->path, face->index, size);
    if (face->platformFamily.empty()) return {};
    QRawFont registered = FromQtMatching(QFont(QString::fromStdString(face->platformFamily)), style, size);
    const QByteArray head = fromFile.fontTable("head");
    if (!registered.isValid() || head.isEmpty() || registered.fontTable("head") != head) return {};
    return registered;
}

}  // namespace

KMGraphicsFont::KMGraphicsFont(const KVFontSpec& spec, int thousandths) {
    mUnderline = (spec.GetStyle() & KVFontSpec::kUnderline) != 0;
    int size = spec.GetSize();
    if (spec.GetName() == KVFontSpec::kDefaultGuiFontName || size <= 0) {
        const double system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF();
        if (size <= 0) size = system > 0 ? static_cast<int>(system) : 12;
    }
    const long long zoomed = static_cast<long long>(size) * (thousandths > 0 ? thousandths : 1000) / 1000;
    mSize = static_cast<int>(std::clamp<long long>(zoomed, 1, 10000));
    Resolve(spec);
}

void KMGraphicsFont::Resolve(const KVFontSpec& spec) {
    // Qt opens no font without its GUI application: nothing is measured or drawn then.
    if (!QGuiApplication::instance()) {
        TakeMeasures(false);
        return;
    }
    const std::int32_t style = spec.GetStyle();
    bool screenplay = false;
    if (spec.GetName() == KVFontSpec::kDefaultGuiFontName) {
        mMeasure =
            FromQtMatching(QFontDatabase::systemFont(QFontDatabase::GeneralFont), style, kReferenceSize);
    } else {
        const std::string family = KVFontMappingMgr::MappedFamily(spec.GetName());
        mMeasure = FromAppFace(family, style, kReferenceSize);
        screenplay = mMeasure.isValid() && family == KVAppFonts::kScreenplayFamily;
        if (mMeasure.isValid()) {
            mDraw = RegisteredFaceOf(family, style, mMeasure, mSize);
        } else {
            mMeasure = FromQtMatching(QFont(QString::fromStdString(family)), style, kReferenceSize);
        }
    }
    if (!mDraw.isValid()) {
        mDraw = mMeasure;
        mDraw.setPixelSize(mSize);
    }
    TakeMeasures(screenplay);
}

void KMGraphicsFont::TakeMeasures(bool screenplay) {
    const double scale = mSize / kReferenceSize;
    mAscent = mMeasure.ascent() * scale;
    mDescent = mMeasure.descent() * scale;
    mLeading = mMeasure.leading() * scale;
    mUnderlinePosition = mMeasure.underlinePosition() * scale;
    if (mUnderlinePosition <= 0) mUnderlinePosition = mDescent / 2;
    mLineThickness = std::max(0.5, mMeasure.lineThickness() * scale);
    if (!screenplay) return;
    // The screenplay face keeps its proportions between ascent and descent, in exactly 1 em.
    const double line = KVAppFonts::kScreenplayLineHeightEm * mSize;
    const double own = mAscent + mDescent;
    if (own > 0) {
        mAscent *= line / own;
        mDescent *= line / own;
    }
    mLeading = 0;
    mFixedAdvance = KVAppFonts::kScreenplayAdvanceEm * mSize;
}

const KMGraphicsFont& KMGraphicsFont::Get(const KVFontSpec& spec, int thousandths) {
    if (!QGuiApplication::instance()) {
        // Measures nothing; not kept, so that the font is opened once Qt can open fonts.
        static std::unique_ptr<KMGraphicsFont> unopened;
        unopened = std::make_unique<KMGraphicsFont>(spec, thousandths);
        return *unopened;
    }
    FontCache& fonts = Cache();
    if (!fonts.releaseRegistered && QCoreApplication::instance()) {
        qAddPostRoutine(&ReleaseFonts);
        fonts.releaseRegistered = true;
    }
    auto& cache = fonts.fonts;
    // Faces registered (or gone) since: every name resolves again.
    if (fonts.resolvedUnder != KVAppFonts::GetGeneration()) {
        cache.clear();
        fonts.resolvedUnder = KVAppFonts::GetGeneration();
    }
    CacheKey key{spec.GetName(), spec.GetStyle() & kFaceBits, spec.GetSize(), thousandths};
    auto it = cache.find(key);
    if (it != cache.end()) return *it->second;
    if (cache.size() >= kCacheLimit) cache.clear();
    return *cache.emplace(key, std::make_unique<KMGraphicsFont>(spec, thousandths)).first->second;
}

const KMGraphicsFont::Glyph& KMGraphicsFont::GlyphOf(const QChar* chars, int units) const {
    const char32_t code = units == 2 ? QChar::surrogateToUcs4(chars[0], chars[1]) : chars[0].unicode();
    if (code < kLatinGlyphs && mLatinKnown[code]) return mLatin[code];
    if (code >= kLatinGlyphs) {
        auto it = mGlyphs.find(code);
        if (it != mGlyphs.end()) return it->second;
    }
    Glyph glyph;
    int count = 1;
    if (!mMeasure.glyphIndexesForChars(chars, units, &glyph.index, &count) || count < 1) glyph.index = 0;
    QPointF advance;
    mMeasure.advancesForGlyphIndexes(&glyph.index, &advance, 1, QRawFont::UseDesignMetrics);
    glyph.advance = advance.x() * (mSize / kReferenceSize);
    // The screenplay face is a strict monospace: every spacing glyph gets the fixed advance.
    if (mFixedAdvance > 0 && glyph.advance > 0) glyph.advance = mFixedAdvance;
    if (code < kLatinGlyphs) {
        mLatinKnown[code] = true;
        return mLatin[code] = glyph;
    }
    return mGlyphs.emplace(code, glyph).first->second;
}

KMGraphicsFont::Line KMGraphicsFont::Shape(const QString& text) const {
    Line line;
    if (!mMeasure.isValid()) return line;
    const QChar* chars = text.constData();
    const int length = static_cast<int>(text.size());
    // Sized once and written in place: a glyph per UTF-16 unit at most.
    line.glyphs.resize(length);
    line.positions.resize(length);
    line.advances.resize(length);
    line.textIndex.resize(length);
    quint32* glyphs = line.glyphs.data();
    QPointF* positions = line.positions.data();
    double* advances = line.advances.data();
    int* textIndex = line.textIndex.data();
    int count = 0;
    double x = 0;
    for (int i = 0; i < length; ++count) {
        const int units =
            (chars[i].isHighSurrogate() && i + 1 < length && chars[i + 1].isLowSurrogate()) ? 2 : 1;
        const Glyph& glyph = GlyphOf(chars + i, units);
        glyphs[count] = glyph.index;
        positions[count] = QPointF(x, 0);
        advances[count] = glyph.advance;
        textIndex[count] = i;
        x += glyph.advance;
        i += units;
    }
    if (count < length) {
        line.glyphs.resize(count);
        line.positions.resize(count);
        line.advances.resize(count);
        line.textIndex.resize(count);
    }
    line.width = x;
    return line;
}

QGlyphRun KMGraphicsFont::MakeGlyphRun(const Line& line, int from, int to) const {
    QGlyphRun run;
    if (from < 0 || to > line.glyphs.size() || from >= to) return run;
    run.setRawFont(mDraw);
    run.setGlyphIndexes(line.glyphs.mid(from, to - from));
    QVector<QPointF> positions = line.positions.mid(from, to - from);
    const double start = positions.front().x();
    for (QPointF& p : positions) p.rx() -= start;
    run.setPositions(positions);
    return run;
}

KVFontMetrics KMGraphicsFont::GetMetrics() const {
    return KVFontMetrics(KVGraphicsGeometry::RoundMetric(mAscent), KVGraphicsGeometry::RoundMetric(mDescent),
                         KVGraphicsGeometry::RoundMetric(mLeading), 0);
}
