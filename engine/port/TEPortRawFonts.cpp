// The raw fonts that draw the faces the port measures with. A face is drawn from exactly the
// file HarfBuzz shaped it from (glyph indexes are the file's), and through the application font
// database, so that PDF output keeps the text rather than outlines. Several files often name
// themselves the same family and style (the screenplay faces do), which would let the database
// answer with the wrong file; so each file is registered from a copy whose name table gives it a
// family of its own, keeping the file's PostScript name, which names the font in a PDF.

#include "engine/port/detail/TEFontFace.h"
#include "engine/port/detail/TEPortPainter.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace TextEngine {
namespace {

constexpr int kOffsetTableSize = 12;
constexpr int kTableRecordSize = 16;
constexpr std::uint32_t kCollectionTag = 0x74746366;  // 'ttcf'
constexpr std::uint32_t kNameTag = 0x6E616D65;        // 'name'

std::uint32_t ReadU32(const QByteArray& data, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData() + at);
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::uint16_t ReadU16(const QByteArray& data, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData() + at);
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

void AppendU16(QByteArray* out, std::uint32_t value) {
    out->append(static_cast<char>((value >> 8) & 0xFF));
    out->append(static_cast<char>(value & 0xFF));
}

void AppendU32(QByteArray* out, std::uint32_t value) {
    AppendU16(out, value >> 16);
    AppendU16(out, value & 0xFFFF);
}

std::uint32_t TableChecksum(const QByteArray& table) {
    QByteArray padded = table;
    while (padded.size() % 4) padded.append('\0');
    std::uint32_t sum = 0;
    for (qsizetype i = 0; i < padded.size(); i += 4) sum += ReadU32(padded, i);
    return sum;
}

// The name with what a PostScript name may not hold left out: anything outside printable ASCII
// (spaces too) and the characters PDF and PostScript give a meaning in names.
QString PostscriptName(const QString& name) {
    QString kept;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u > 32 && u < 127 && !QStringLiteral("[](){}<>/%").contains(c)) kept.append(c);
    }
    return kept.left(63);
}

// The file's own PostScript name (name 6 of its name table, in its Windows or Macintosh record);
// empty when the file has none usable. PDF output names the embedded font by it.
QString OriginalPostscriptName(const QByteArray& data) {
    const int count = ReadU16(data, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = kOffsetTableSize + qsizetype{i} * kTableRecordSize;
        if (ReadU32(data, record) != kNameTag) continue;
        const std::uint32_t offset = ReadU32(data, record + 8);
        const std::uint32_t length = ReadU32(data, record + 12);
        if (length < 6 || std::uint64_t{offset} + length > static_cast<std::uint64_t>(data.size())) return {};
        const QByteArray table = data.mid(offset, length);
        const int names = ReadU16(table, 2);
        const int strings = ReadU16(table, 4);
        if (6 + qsizetype{names} * 12 > table.size()) return {};
        QString macintosh;
        for (int n = 0; n < names; ++n) {
            const qsizetype at = 6 + qsizetype{n} * 12;
            const int platform = ReadU16(table, at);
            const int nameId = ReadU16(table, at + 6);
            const qsizetype size = ReadU16(table, at + 8);
            const qsizetype start = strings + qsizetype{ReadU16(table, at + 10)};
            if (nameId != 6 || start + size > table.size()) continue;
            if (platform == 3) {
                QString name;
                for (qsizetype c = 0; c + 1 < size; c += 2) name.append(QChar(ReadU16(table, start + c)));
                if (!PostscriptName(name).isEmpty()) return PostscriptName(name);
            } else if (platform == 1 && macintosh.isEmpty()) {
                macintosh = QString::fromLatin1(table.mid(start, size));
            }
        }
        return PostscriptName(macintosh);
    }
    return {};
}

// A name table (format 0, Windows Unicode English) naming the family alone, under the PostScript
// name given (the family without spaces when it is empty).
QByteArray NameTable(const QString& family, QString postscript) {
    if (postscript.isEmpty()) {
        postscript = family;
        postscript.remove(QLatin1Char(' '));
    }
    const std::vector<std::pair<std::uint16_t, QString>> names = {
        {1, family}, {2, QStringLiteral("Regular")}, {3, family}, {4, family}, {6, postscript}};
    QByteArray strings;
    QByteArray table;
    AppendU16(&table, 0);
    AppendU16(&table, static_cast<std::uint32_t>(names.size()));
    AppendU16(&table, static_cast<std::uint32_t>(6 + 12 * names.size()));
    for (const auto& [id, text] : names) {
        QByteArray encoded;
        for (QChar c : text) AppendU16(&encoded, c.unicode());
        AppendU16(&table, 3);       // Windows
        AppendU16(&table, 1);       // Unicode BMP
        AppendU16(&table, 0x0409);  // English
        AppendU16(&table, id);
        AppendU16(&table, static_cast<std::uint32_t>(encoded.size()));
        AppendU16(&table, static_cast<std::uint32_t>(strings.size()));
        strings.append(encoded);
    }
    table.append(strings);
    return table;
}

// The font file with its name table replaced; empty when the data is not a single sfnt font or
// its table directory does not fit the data.
QByteArray RenamedFont(const QByteArray& data, const QString& family) {
    if (data.size() < kOffsetTableSize || ReadU32(data, 0) == kCollectionTag) return {};
    const int count = ReadU16(data, 4);
    if (count == 0 || data.size() < kOffsetTableSize + qsizetype{count} * kTableRecordSize) return {};
    struct Table {
        std::uint32_t tag;
        std::uint32_t checksum;
        QByteArray bytes;
    };
    std::vector<Table> tables;
    const QString postscript = OriginalPostscriptName(data);
    bool named = false;
    for (int i = 0; i < count; ++i) {
        const qsizetype record = kOffsetTableSize + qsizetype{i} * kTableRecordSize;
        const std::uint32_t tag = ReadU32(data, record);
        const std::uint32_t offset = ReadU32(data, record + 8);
        const std::uint32_t length = ReadU32(data, record + 12);
        if (std::uint64_t{offset} + length > static_cast<std::uint64_t>(data.size())) return {};
        if (tag == kNameTag) {
            const QByteArray name = NameTable(family, postscript);
            tables.push_back({tag, TableChecksum(name), name});
            named = true;
        } else {
            tables.push_back({tag, ReadU32(data, record + 4), data.mid(offset, length)});
        }
    }
    if (!named) return {};
    QByteArray out = data.left(kOffsetTableSize);
    std::uint32_t offset = static_cast<std::uint32_t>(kOffsetTableSize + count * kTableRecordSize);
    for (const Table& table : tables) {
        AppendU32(&out, table.tag);
        AppendU32(&out, table.checksum);
        AppendU32(&out, offset);
        AppendU32(&out, static_cast<std::uint32_t>(table.bytes.size()));
        offset += static_cast<std::uint32_t>((table.bytes.size() + 3) & ~qsizetype{3});
    }
    for (const Table& table : tables) {
        out.append(table.bytes);
        while (out.size() % 4) out.append('\0');
    }
    return out;
}

// The registered copy of the file, checked to be that file (same character map and glyphs).
QRawFont RegisteredRawFont(const QByteArray& data, const QRawFont& fromFile, int serial) {
    const QString family = QStringLiteral("Korvel Drawing Face %1").arg(serial);
    const QByteArray renamed = RenamedFont(data, family);
    if (renamed.isEmpty()) return {};
    const int id = QFontDatabase::addApplicationFontFromData(renamed);
    if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(family)) return {};
    QFont font(family);
    font.setHintingPreference(QFont::PreferNoHinting);
    QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid() || raw.familyName() != family || raw.fontTable("cmap") != fromFile.fontTable("cmap") ||
        raw.fontTable("maxp") != fromFile.fontTable("maxp"))
        return {};
    return raw;
}

QRawFont OpenRawFont(const FontFileLocation& location, int serial) {
    QFile file(QString::fromStdString(location.path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    const QRawFont fromFile(data, 12.0, QFont::PreferNoHinting);
    if (!fromFile.isValid()) return {};
    if (location.index == 0) {
        QRawFont registered = RegisteredRawFont(data, fromFile, serial);
        if (registered.isValid()) return registered;
    }
    // Drawn as outlines in PDF output, but from the right file.
    return fromFile;
}

// The raw fonts drawing has opened, by file and by file and size. They hold font engines of the
// running application, so they are let go when it ends; and the tables are never destroyed, since
// a font engine let go after Qt's per-thread data at exit crashes the process (an application
// left to the end of the process never runs its post routines).
// A raw font asked for lately, by its file, face index and size.
struct RecentRawFont {
    std::string path;
    int index = 0;
    double size = 0;
    QRawFont raw;
};

struct RawFontTables {
    std::map<std::string, QRawFont> files;
    // Sizing a raw font makes a new font engine: each size is made once (drawing asks per run).
    std::map<std::pair<std::string, double>, QRawFont> sized;
    // The last few answers, the latest first: drawing asks run after run for the same few faces,
    // found here without making the tables' key.
    std::array<RecentRawFont, 4> recent;
    int serial = 0;  // registered copies get names of their own, also across applications
    bool releaseRegistered = false;
};

RawFontTables& Tables() {
    static RawFontTables* const tables = new RawFontTables;
    return *tables;
}

void ReleaseRawFonts() {
    RawFontTables& tables = Tables();
    tables.sized.clear();
    tables.files.clear();
    tables.recent = {};
    tables.releaseRegistered = false;
}

}  // namespace

namespace {

QRawFont SizedRawFont(RawFontTables& tables, const std::string& path, int index, double size) {
    std::pair<std::string, double> key(path + "#" + std::to_string(index), size);
    const auto sizedFound = tables.sized.find(key);
    if (sizedFound != tables.sized.end()) return sizedFound->second;
    auto found = tables.files.find(key.first);
    if (found == tables.files.end())
        found = tables.files.emplace(key.first, OpenRawFont(FontFileLocation{path, index}, ++tables.serial))
                    .first;
    QRawFont raw = found->second;
    if (raw.isValid()) raw.setPixelSize(size);
    return tables.sized.emplace(std::move(key), raw).first->second;
}

}  // namespace

QRawFont RawFontFor(const FontFace& face) {
    const FontFileLocation& location = face.GetLocation();
    return RawFontForFile(location.path, location.index, face.GetSize());
}

QRawFont RawFontForFile(const std::string& path, int index, double size) {
    if (!QGuiApplication::instance()) return QRawFont();
    RawFontTables& tables = Tables();
    if (!tables.releaseRegistered) {
        qAddPostRoutine(&ReleaseRawFonts);
        tables.releaseRegistered = true;
    }
    auto& recent = tables.recent;
    for (auto it = recent.begin(); it != recent.end() && !it->path.empty(); ++it) {
        if (it->size != size || it->index != index || it->path != path) continue;
        std::rotate(recent.begin(), it, it + 1);
        return recent.front().raw;
    }
    const QRawFont raw = SizedRawFont(tables, path, index, size);
    std::rotate(recent.begin(), recent.end() - 1, recent.end());
    recent.front() = RecentRawFont{path, index, size, raw};
    return raw;
}

}  // namespace TextEngine
