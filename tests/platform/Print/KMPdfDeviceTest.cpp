/*
 * Draws small pages through KMPdfDevice and checks the finished PDF from outside: as a picture
 * beside QPdfWriter's, through the poppler tools, by the words read back, or byte for byte.
 * DrawOwn keeps the order a device needs, which is Open, paint, end the painter, Finish. The
 * KMPdfContent tests only build text in memory and stand outside the fixture, so they also run
 * where the poppler tools are missing. Tests that lend glyphs skip when their font file is not
 * found.
 */
#include "platform/Print/Pdf/KMPdfDevice.h"

#include <QFile>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/port/TEGlyphRunSink.h"
#include "platform/Fonts/KMFontFileFinder.h"
#include "platform/Print/Pdf/KMPdfContent.h"
#include "tests/support/KVPdfPicture.h"
#include "tests/support/KVPdfText.h"
#include "tests/support/KVTestSupport.h"

namespace {

// In points, the same paper that DrawQt sets up, so one drawing covers the same place in both
// files.
const QSizeF kLetter(612, 792);

// A file that cannot be opened gives an empty string, as an empty file does; the caller first
// asserts that the file was written.
std::string ReadAll(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

// What pdfinfo says each page's size is, as "612 x 792".
std::vector<std::string> PageSizes(const std::string& path) {
    QProcess process;
    // Given a page range, pdfinfo prints a size line for each page; without one it prints a single
    // size for the document.
    process.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                              QStringLiteral("100"), QString::fromStdString(path)});
    std::vector<std::string> sizes;
    // A tool that fails, does not start or takes over 30 seconds gives an empty list, which no
    // expected list of sizes equals.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return sizes;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
        // The "Pages:" count and the rotation lines begin with "Page" too, so "size:" is asked for
        // as well.
        if (!line.startsWith(QStringLiteral("Page")) || !line.contains(QStringLiteral("size:"))) continue;
        // From "Page    2 size:  842 x 595 pts" this keeps "842 x 595 pts", and the next line cuts
        // it at " pts" to "842 x 595". A paper name after the unit goes with it.
        const QString size = line.section(QStringLiteral("size:"), 1).trimmed();
        sizes.push_back(size.section(QStringLiteral(" pts"), 0, 0).toStdString());
    }
    return sizes;
}

// A drawing of one page, made once on Qt's writer and once on ours.
struct Drawing {
    const char* name;
    std::function<void(QPainter&)> draw;
};

QImage Swatches() {
    QImage image(40, 20, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; the lower right quarter is painted by neither rectangle
    // below and has to be clear. The picture thus holds opaque, half-transparent and fully
    // transparent parts.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(0, 0, 20, 20, QColor(200, 30, 30));
    painter.fillRect(20, 0, 20, 10, QColor(30, 30, 200, 128));
    return image;
}

// Built at the first call and kept, so the reference stays valid. Each entry is drawn by both
// writers, so it may use only the painter it is given and must stay on a Letter page.
const std::vector<Drawing>& Drawings() {
    static const std::vector<Drawing> drawings = {
        {"filled rectangle", [](QPainter& p) { p.fillRect(QRectF(72, 72, 200, 100), QColor(40, 40, 40)); }},
        {"outlined rectangle",
         [](QPainter& p) {
             p.setPen(QPen(Qt::black, 3));
             p.drawRect(QRectF(100, 100, 300, 200));
         }},
        {"lines of pens",
         [](QPainter& p) {
             p.setPen(QPen(Qt::black, 2));
             p.drawLine(QLineF(72, 400, 540, 400));
             // Dash lengths count in pen widths, so this pen tests the scaling of the pattern as
             // well as the colour and the flat ends.
             p.setPen(QPen(QColor(0, 0, 160), 4, Qt::DashLine, Qt::FlatCap));
             p.drawLine(QLineF(72, 450, 540, 450));
         }},
        {"ellipse and polygon",
         [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(0, 120, 0));
             p.drawEllipse(QRectF(100, 100, 200, 120));
             const QPointF points[] = {{300, 400}, {500, 420}, {420, 600}};
             p.drawPolygon(points, 3);
         }},
        {"clipped fill",
         [](QPainter& p) {
             p.setClipRect(QRectF(150, 150, 100, 100));
             p.fillRect(QRectF(72, 72, 400, 400), Qt::black);
             // The next rectangle, at y 600 to 650, lies wholly outside the clip of y 150 to 250,
             // so it shows only if the writer really lifts the clip.
             p.setClipping(false);
             p.fillRect(QRectF(72, 600, 100, 50), Qt::black);
         }},
        {"translucent fill", [](QPainter& p) { p.fillRect(QRectF(72, 72, 300, 300), QColor(0, 0, 0, 100)); }},
        {"turned rectangle",
         [](QPainter& p) {
             // The origin moves to the middle of the page, 612 / 2 and 792 / 2, before the turn,
             // so the rectangle, centred on the origin, turns about its own middle.
             p.translate(306, 396);
             p.rotate(30);
             p.fillRect(QRectF(-100, -50, 200, 100), Qt::black);
         }},
        {"image", [](QPainter& p) { p.drawImage(QRectF(100, 100, 400, 200), Swatches()); }},
    };
    return drawings;
}

class KMPdfDeviceTest : public testing::Test {
protected:
    // A skip here keeps the test's body from running. Only tests of this fixture are affected.
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            GTEST_SKIP() << "poppler-utils are not installed";
    }

    // Draws one page on our device into `name`; false when the file was not written.
    bool DrawOwn(const std::string& path, const std::function<void(QPainter&)>& draw) {
        KMPdfDevice device(QString::fromStdString(path), kLetter, QStringLiteral("Test"),
                           QStringLiteral("Korvel"));
        if (!device.Open()) return false;
        QPainter painter(&device);
        draw(painter);
        // Ended by hand because the painter's destructor would run only after Finish, and the page
        // has to be complete before the file is closed.
        painter.end();
        return device.Finish();
    }

    // Nothing is finished by hand here: the painter, declared last, is destroyed first and ends
    // the page, so the file is complete when this returns.
    void DrawQt(const std::string& path, const std::function<void(QPainter&)>& draw) {
        QPdfWriter writer(QString::fromStdString(path));
        // Makes one painter unit one point, as on our device. At QPdfWriter's much finer default
        // the same coordinates would draw a tiny picture in the corner.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        // Without margins the origin is the corner of the paper, as the drawings' coordinates
        // expect.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        draw(painter);
    }

    kvtest::TempDir mTemp;
};

TEST(KMPdfContent, NumbersAreWrittenToAThousandthAtTheShortest) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},         {12, "12"},      {-3, "-3"},        {1.5, "1.5"},       {0.125, "0.125"},
        {7.2, "7.2"},     {-0.0004, "0"},  {0.0006, "0.001"}, {612.05, "612.05"}, {-16.2764, "-16.276"},
        {1e6, "1000000"}, {99.9996, "100"}};
    for (const auto& c : cases) {
        std::string out;
        KMPdfContent::AppendNumber(out, c.value);
        EXPECT_EQ(c.text, out) << c.value;
    }
}

// A number written again, at once or later, reads as it did the first time.
TEST(KMPdfContent, RepeatedNumbersAreWrittenAsTheirFirstText) {
    // Repeats come both directly after each other and after other values. -0.0 compares equal to 0
    // though its bits differ, and 0.0004 rounds to the same text as the 0 after it.
    const double values[] = {0, -0.0, 0, 1.5, 1.5, -583.33, -583.33, 0.0004, 0, 12, -583.33, 1e6, 1e6};
    KMPdfContent content;
    std::string expected;
    for (const double value : values) {
        content.Number(value);
        KMPdfContent::AppendNumber(expected, value);
        // Number ends each value with a space, which AppendNumber leaves to its caller.
        expected.push_back(' ');
    }
    EXPECT_EQ(expected, content.Text());
}

// The high byte comes first, and either byte may need the escape: 0x0128 ends in "(" and 0x2900
// begins with ")". A carriage return is written as \r because a PDF reader takes a bare one in a
// string for a line feed; the line feed itself stays as it is. Texts with a zero byte are given
// their length, since a plain literal would end there.
TEST(KMPdfContent, GlyphsAreTwoBytesWithTheStringsOwnBytesEscaped) {
    const struct {
        unsigned glyph;
        std::string bytes;
    } cases[] = {{0x0059, std::string("\0Y", 2)},   {0x0128, "\x01\\("},
                 {0x2900, std::string("\\)\0", 3)}, {0x015C, "\x01\\\\"},
                 {0x000D, std::string("\0\\r", 3)}, {0x010A, "\x01\n"}};
    for (const auto& c : cases) {
        KMPdfContent content;
        content.Glyph(c.glyph);
        EXPECT_EQ(c.bytes, content.Text()) << c.glyph;
    }
}

// A page's text longer than the content's first room keeps every byte in order, each write as it
// reads alone, and a new page starts empty with the room kept.
TEST(KMPdfContent, TextLongerThanItsFirstRoomKeepsEveryByte) {
    const auto write = [](KMPdfContent& content, unsigned step) {
        // Codes run from 0 to 511 and round again, so the bytes that need escaping keep coming up
        // at different places in the buffer.
        content.Glyph(step % 0x200);
        if (step % 7 == 0)
            content.Number(step / 8.0).Integer(-static_cast<int>(step)).Name("F1").Raw("[(").Op("TJ");
    };
    KMPdfContent content;
    for (int page = 0; page < 2; ++page) {
        // On the second round this has to drop the whole first page, or its bytes would stand
        // before the new ones.
        content.Clear();
        std::string expected;
        for (unsigned step = 0; step < 12000; ++step) {
            write(content, step);
            // A content used for one step stays short, so its text serves as the reference for
            // what the long one must hold.
            KMPdfContent alone;
            write(alone, step);
            expected.append(alone.Text());
        }
        // Makes sure the test really outgrows the room: 12000 glyphs of at least two bytes are
        // 24000 bytes, and the extra operands of 1715 steps take the text past 32768.
        ASSERT_GT(expected.size(), 16u * 1024u * 2u);
        EXPECT_EQ(expected, content.Text()) << "page " << page;
    }
}

// Qt's own writer is the reference. Both files are written anew for each drawing, so a failure
// names the drawing and stops before an older file could be compared.
TEST_F(KMPdfDeviceTest, DrawingsLookAsQtsWriterDrawsThem) {
    for (const Drawing& drawing : Drawings()) {
        const std::string own = mTemp.File("own.pdf");
        const std::string qt = mTemp.File("qt.pdf");
        ASSERT_TRUE(DrawOwn(own, drawing.draw)) << drawing.name;
        DrawQt(qt, drawing.draw);
        const QImage a = kvtest::RenderPdfPage(qt, mTemp.File("qt"));
        const QImage b = kvtest::RenderPdfPage(own, mTemp.File("own"));
        ASSERT_FALSE(a.isNull());
        const kvtest::PixelDifference difference = kvtest::DifferenceOf(a, b);
        // Shapes have no glyph placement to round: edges at most a little apart.
        EXPECT_EQ(0, difference.far) << drawing.name;
        EXPECT_LE(difference.largest, 64) << drawing.name;
    }
}

// A glyph run of the text from x at the baseline, each glyph at its own advance.
QGlyphRun RunOf(const QRawFont& font, const QString& text) {
    // Characters are mapped to glyphs one for one, without kerning or ligatures. The pen adds up
    // the advances, so glyphs 7.2 wide stand at 0, 7.2 and 14.4.
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    double pen = 0;
    for (const QPointF& advance : advances) {
        positions.push_back({pen, 0});
        pen += advance.x();
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}

// What pdffonts says of the file's fonts, a line each: "<type> <emb> <sub> <uni>".
std::vector<std::string> FontKinds(const std::string& path) {
    QProcess process;
    process.start(QStringLiteral("pdffonts"), {QString::fromStdString(path)});
    std::vector<std::string> kinds;
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return kinds;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    // The first two lines are the column titles and the dashes under them.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QString line = lines[i];
        // Passes over what has no uni column, such as the empty piece after the last line break.
        // The emb column starts at 37 + 18 + 17 = 72, and sub and uni follow four columns apart.
        if (line.size() < 80) continue;
        // The fixed columns: name 37, type 18, encoding 17, then emb, sub, uni.
        kinds.push_back((line.mid(37, 17).trimmed() + u' ' + line.mid(72, 3).trimmed() + u' ' +
                         line.mid(76, 3).trimmed() + u' ' + line.mid(80, 3).trimmed())
                            .toStdString());
    }
    return kinds;
}

TEST_F(KMPdfDeviceTest, GlyphRunsAreTextInASubsetOfTheirFace) {
    // One face has CFF outlines and the other TrueType ones, which a PDF embeds as different kinds
    // of font. The three yes stand for embedded, subset and with a map back to Unicode.
    const struct {
        const char* file;
        const char* kind;  // as pdffonts names it
    } faces[] = {{"Courier Prime.otf", "CID Type 0C (OT) yes yes yes"},
                 {"NotoSans-Regular.ttf", "CID TrueType yes yes yes"}};
    for (const auto& face : faces) {
        const auto file = KMFontFileFinder::Find(face.file);
        if (!file) GTEST_SKIP() << face.file << " is not installed";
        const QRawFont font(QString::fromStdString(file->path), 12);
        ASSERT_TRUE(font.isValid()) << face.file;
        const QGlyphRun run = RunOf(font, QStringLiteral("FADE IN: Zoë"));
        const std::string path = mTemp.File("text.pdf");
        ASSERT_TRUE(DrawOwn(path, [&](QPainter& painter) {
            TextEngine::DrawGlyphRun(painter, QPointF(108, 100), run);
            // The same face at another size is the same font of the file.
            QRawFont large = font;
            // QRawFont copies share their data until one is changed, so the 12 pixel font keeps
            // its size.
            large.setPixelSize(24);
            QGlyphRun larger = RunOf(large, QStringLiteral("FADE IN: Zoë"));
            TextEngine::DrawGlyphRun(painter, QPointF(108, 200), larger);
        }));
        // The list must have exactly one entry: a second font for the larger size would fail here.
        EXPECT_EQ(std::vector<std::string>{face.kind}, FontKinds(path)) << face.file;
        const auto words = kvtest::PdfPageWords(path);
        ASSERT_EQ(1u, words.size());
        std::vector<std::string> found;
        for (const kvtest::PdfWord& word : words[0]) found.push_back(word.text);
        // The words are read back from the file, so "Zoë" is found only if the glyphs map to the
        // right characters beyond ASCII too.
        EXPECT_EQ((std::vector<std::string>{"FADE", "IN:", "Zoë", "FADE", "IN:", "Zoë"}), found) << face.file;
        ASSERT_FALSE(words[0].empty());
        EXPECT_NEAR(108, words[0][0].xMin, 0.01) << face.file;
    }
}

TEST_F(KMPdfDeviceTest, EveryPrintableCharacterIsFoundAgain) {
    const auto file = KMFontFileFinder::Find("Courier Prime.otf");
    if (!file) GTEST_SKIP() << "Courier Prime (fonts-courier-prime) is not installed";
    const QRawFont font(QString::fromStdString(file->path), 10);
    QString text;
    // The 94 characters from "!" to "~". The space is left out because it would split the text
    // into two words, while brackets and the backslash are in and test the escaping.
    for (char16_t c = 0x21; c < 0x7F; ++c) text.append(QChar(c));
    const std::string path = mTemp.File("ascii.pdf");
    ASSERT_TRUE(DrawOwn(path, [&](QPainter& painter) {
        const QList<quint32> glyphs = font.glyphIndexesForString(text);
        QList<QPointF> positions;
        // Six points is the advance of this fixed-width face at size 10, so the glyphs adjoin and
        // are read as one word. The last one starts at 20 + 93 * 6 = 578, still on the 612 wide
        // page.
        for (qsizetype i = 0; i < glyphs.size(); ++i) positions.push_back({6.0 * static_cast<double>(i), 0});
        QGlyphRun run;
        run.setRawFont(font);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        TextEngine::DrawGlyphRun(painter, QPointF(20, 100), run);
    }));
    const auto words = kvtest::PdfPageWords(path);
    ASSERT_EQ(1u, words.size());
    ASSERT_EQ(1u, words[0].size());
    EXPECT_EQ(text.toStdString(), words[0][0].text);
}

// The file's bytes with its creation date left out.
std::string BytesWithoutDate(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    std::string bytes = file.readAll().toStdString();
    const std::size_t at = bytes.find("/CreationDate(");
    // Two files written in different seconds would differ in the date alone. The closing bracket
    // stays, in both files alike.
    if (at != std::string::npos) bytes.erase(at, bytes.find(')', at) - at);
    return bytes;
}

// Lending all runs in one call must give the same file as lending them singly, so the two ways can
// be exchanged without changing the output.
TEST_F(KMPdfDeviceTest, RunsLentTogetherAreWrittenAsTheSameRunsLentOneByOne) {
    const auto file = KMFontFileFinder::Find("Courier Prime.otf");
    if (!file) GTEST_SKIP() << "Courier Prime (fonts-courier-prime) is not installed";
    const QRawFont font(QString::fromStdString(file->path), 12);
    QRawFont large = font;
    large.setPixelSize(18);
    struct Run {
        QRawFont font;
        QColor color;
        QString text;
        QPointF at;
    };
    // Neighbouring runs differ in colour, size or opacity, and the last returns to the first one's
    // font and colour, so the writer has to change its state between runs and back again.
    const std::vector<Run> runs = {{font, Qt::black, QStringLiteral("INT. DINER"), {108, 100}},
                                   {font, Qt::red, QStringLiteral(" - NIGHT"), {180, 100}},
                                   {large, Qt::black, QStringLiteral("Iris waits."), {108, 130}},
                                   {font, QColor(0, 0, 255, 128), QStringLiteral("(beat)"), {250, 130}},
                                   {font, Qt::black, QStringLiteral("She leaves."), {108, 160}}};
    std::vector<QVector<quint32>> glyphs;
    std::vector<QVector<QPointF>> points;
    // Both vectors are filled completely before any run is lent: the lent entries hold pointers
    // into them, which a later push_back could leave dangling.
    for (const Run& run : runs) {
        const QGlyphRun shaped = RunOf(run.font, run.text);
        glyphs.push_back(shaped.glyphIndexes());
        QVector<QPointF> placed = shaped.positions();
        // Lent glyphs carry no origin of their own, so the points are moved to their place on the
        // page: the first glyph of "Iris waits." goes from (0, 0) to (108, 130).
        for (QPointF& point : placed) point += run.at;
        points.push_back(placed);
    }
    // A clip and a transform set before the runs reach the writer either way.
    const auto prepare = [](QPainter& painter) {
        painter.translate(10, 20);
        // Set after the translation, so the clip moves with it. The runs lie inside it and no word
        // is lost.
        painter.setClipRect(QRectF(50, 50, 400, 300));
    };
    const std::string together = mTemp.File("together.pdf");
    ASSERT_TRUE(DrawOwn(together, [&](QPainter& painter) {
        prepare(painter);
        std::vector<TextEngine::LentGlyphs> lent;
        for (std::size_t i = 0; i < runs.size(); ++i)
            lent.push_back({&runs[i].font, &runs[i].color, &glyphs[i], &points[i]});
        EXPECT_EQ(runs.size(), TextEngine::DrawGlyphRunsInColor(painter, lent));
    }));
    const std::string alone = mTemp.File("alone.pdf");
    ASSERT_TRUE(DrawOwn(alone, [&](QPainter& painter) {
        prepare(painter);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            QGlyphRun run;
            run.setRawFont(runs[i].font);
            run.setGlyphIndexes(glyphs[i]);
            run.setPositions(points[i]);
            EXPECT_TRUE(TextEngine::DrawGlyphRunInColor(painter, run, runs[i].color));
        }
    }));
    const std::string bytes = BytesWithoutDate(together);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(BytesWithoutDate(alone), bytes);
    const auto words = kvtest::PdfPageWords(together);
    ASSERT_EQ(1u, words.size());
    std::vector<std::string> found;
    for (const kvtest::PdfWord& word : words[0]) found.push_back(word.text);
    // The order in which words are read back is not what is tested. Sorted by byte, "(" and "-"
    // come before the capitals, and those before the small letters.
    std::sort(found.begin(), found.end());
    EXPECT_EQ((std::vector<std::string>{"(beat)", "-", "DINER", "INT.", "Iris", "NIGHT", "She", "leaves.",
                                        "waits."}),
              found);
}

// QPainter's own drawText lends no glyph run. The test asks only for ink where the word should
// stand, so it does not depend on which face the system picks for the name.
TEST_F(KMPdfDeviceTest, TextDrawnWithoutItsGlyphsLentIsDrawnAsOutlines) {
    const std::string path = mTemp.File("outlines.pdf");
    ASSERT_TRUE(DrawOwn(path, [](QPainter& painter) {
        painter.setFont(QFont(QStringLiteral("Courier Prime"), 24));
        painter.drawText(QPointF(100, 100), QStringLiteral("HELLO"));
    }));
    const QImage page = kvtest::RenderPdfPage(path, mTemp.File("outlines"));
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(kvtest::InkIn(page, QRect(95, 75, 120, 30)).any);
}

// The constructor's size holds for the first page only, and NewPage takes the size of the page it
// starts. The painter stays active across the pages, and going back to Letter shows that no size
// sticks.
TEST_F(KMPdfDeviceTest, EveryPageHasItsOwnPaper) {
    const std::string path = mTemp.File("papers.pdf");
    KMPdfDevice device(QString::fromStdString(path), kLetter, QString(), QString());
    ASSERT_TRUE(device.Open());
    QPainter painter(&device);
    painter.fillRect(QRectF(10, 10, 10, 10), Qt::black);
    device.NewPage(QSizeF(842, 595));
    painter.fillRect(QRectF(10, 10, 10, 10), Qt::black);
    device.NewPage(kLetter);
    painter.end();
    ASSERT_TRUE(device.Finish());
    EXPECT_EQ((std::vector<std::string>{"612 x 792", "842 x 595", "612 x 792"}), PageSizes(path));
}

// The second device opens the same path and draws something else, but is destroyed without Finish;
// the earlier file must then be unchanged to the byte.
TEST_F(KMPdfDeviceTest, AFileNotFinishedLeavesTheOneThereWhole) {
    const std::string path = mTemp.File("kept.pdf");
    ASSERT_TRUE(DrawOwn(path, [](QPainter& painter) { painter.fillRect(QRectF(1, 1, 5, 5), Qt::black); }));
    const std::string good = ReadAll(path);
    {
        KMPdfDevice device(QString::fromStdString(path), kLetter, QString(), QString());
        ASSERT_TRUE(device.Open());
        QPainter painter(&device);
        painter.fillRect(QRectF(1, 1, 100, 100), Qt::black);
        painter.end();
        // Abandoned: never finished.
    }
    EXPECT_EQ(good, ReadAll(path));
    // The empty braces are the end iterator. A count of one means that kept.pdf is alone in the
    // folder and the abandoned device left no working file behind.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(mTemp.Path()), {}));
}

TEST_F(KMPdfDeviceTest, AFileThatCannotBePutInPlaceIsAFailure) {
    const std::string folder = mTemp.File("a folder.pdf");
    std::filesystem::create_directory(folder);
    // Content in the folder keeps it from being replaced or removed as an empty one would be.
    std::filesystem::create_directory(folder + "/inside");
    EXPECT_FALSE(DrawOwn(folder, [](QPainter& painter) { painter.fillRect(QRectF(1, 1, 5, 5), Qt::black); }));
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/inside"));
    // The failed attempt must clear away whatever it wrote beside the folder.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(mTemp.Path()), {}));
    // The parent folder does not exist, so there is nowhere to write, and the failure must be
    // answered even for a page with nothing drawn on it.
    EXPECT_FALSE(DrawOwn(mTemp.File("missing/out.pdf"), [](QPainter&) {}));
}

}  // namespace
