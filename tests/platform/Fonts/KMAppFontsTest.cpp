#include "platform/Fonts/KMAppFonts.h"

#include <gtest/gtest.h>
#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QString>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontMappingMgr.h"
#include "Common/Fonts/KVFontTable.h"
#include "platform/Fonts/KMFontInstall.h"
#include "tests/support/KVEmptyServiceScope.h"
#include "tests/support/KVFreshProcess.h"

namespace {

using Face = KVAppFonts::Face;

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Each test starts and ends with no application faces registered (and none to be made).
class KMAppFontsTest : public ::testing::Test {
protected:
    kvtest::EmptyServiceScope<KVAppFonts> mNoAppFonts;
};

// Every face the application registers, the install script's fonts being installed.
const int kFaceCount = static_cast<int>(KMAppFonts::GetSources().size());

TEST_F(KMAppFontsTest, RegistersTheApplicationsFacesByFileInOrder) {
    ASSERT_EQ(kFaceCount, KMAppFonts::Register());
    const auto& faces = KVAbstractSingleton<KVAppFonts>::GetInstance().GetFaces();
    ASSERT_EQ(24u, faces.size());
    struct Expected {
        const char* family;
        Face face;
        const char* file;
        const char* qtFamily;
    };
    const Expected expected[] = {
        {"Courier Korvel", Face::kRegular, "Courier Prime.otf", "Courier Prime"},
        {"Courier Korvel", Face::kBold, "Courier Prime Bold.otf", "Courier Prime"},
        {"Courier Korvel", Face::kItalic, "Courier Prime Italic.otf", "Courier Prime"},
        {"Courier Korvel", Face::kBoldItalic, "Courier Prime Bold Italic.otf", "Courier Prime"},
        {"Sans Mono CJK Korvel", Face::kRegular, "NotoSansCJK-Regular.ttc", "Noto Sans Mono CJK SC"},
        {"Sans Mono CJK Korvel", Face::kBold, "NotoSansCJK-Bold.ttc", "Noto Sans Mono CJK SC"},
        {"Sans Devanagari Korvel", Face::kRegular, "NotoSansDevanagari-Regular.ttf", "Noto Sans Devanagari"},
        {"Sans Devanagari Korvel", Face::kBold, "NotoSansDevanagari-Bold.ttf", "Noto Sans Devanagari"},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(expected[i].family, faces[i].family) << i;
        EXPECT_EQ(expected[i].face, faces[i].face) << i;
        EXPECT_EQ(expected[i].file, FileName(faces[i].path)) << i;
        EXPECT_TRUE(std::filesystem::exists(faces[i].path)) << i;
        EXPECT_EQ(expected[i].qtFamily, faces[i].platformFamily) << i;
    }
    // Each face's family is one Qt's font database lists, registered or read from fontconfig.
    const QStringList families = QFontDatabase::families();
    for (std::size_t i = 0; i < faces.size(); ++i)
        EXPECT_TRUE(families.contains(QString::fromStdString(faces[i].platformFamily)))
            << faces[i].platformFamily;
    EXPECT_TRUE(families.contains("Courier Prime"));
    EXPECT_EQ(0, QFont::substitute("Courier Korvel").compare("Courier Prime", Qt::CaseInsensitive));
}

// The families the cards, outline and headers name are served by the Liberation files, by file,
// whatever fontconfig would match for the names (a Type 1 face of fonts-urw-base35, which prints
// as outlines).
TEST_F(KMAppFontsTest, TheLabelFamiliesAreServedByTheirMetricCompatibleFaces) {
    ASSERT_EQ(kFaceCount, KMAppFonts::Register());
    const KVAppFonts& fonts = KVAbstractSingleton<KVAppFonts>::GetInstance();
    const char* const kFaceWords[] = {"Regular", "Bold", "Italic", "BoldItalic"};
    struct Case {
        const char* family;
        const char* fileStem;
        const char* qtFamily;
    };
    for (const Case& c : {Case{"Arial", "LiberationSans-", "Liberation Sans"},
                          Case{"Helvetica", "LiberationSans-", "Liberation Sans"},
                          Case{"Times New Roman", "LiberationSerif-", "Liberation Serif"},
                          Case{"Times", "LiberationSerif-", "Liberation Serif"}}) {
        SCOPED_TRACE(c.family);
        for (int face = 0; face < 4; ++face) {
            const KVAppFonts::FaceFile* file = fonts.Find(c.family, static_cast<Face>(face));
            ASSERT_NE(nullptr, file) << face;
            EXPECT_EQ(std::string(c.fileStem) + kFaceWords[face] + ".ttf", FileName(file->path));
            EXPECT_EQ(c.qtFamily, file->platformFamily);
            // A TrueType face: the PDF writer embeds it as text.
            EXPECT_FALSE(QRawFont(QString::fromStdString(file->path), 12).fontTable("glyf").isEmpty());
        }
        EXPECT_EQ(0, QFont::substitute(c.family).compare(c.qtFamily, Qt::CaseInsensitive));
    }
}

TEST_F(KMAppFontsTest, RegisteringTwiceKeepsOneFilePerFace) {
    KMAppFonts::Register();
    KMAppFonts::Register();
    EXPECT_EQ(static_cast<std::size_t>(kFaceCount),
              KVAbstractSingleton<KVAppFonts>::GetInstance().GetFaces().size());
}

TEST_F(KMAppFontsTest, OnlyAFaceLeftOutIsReportedOnTheConsole) {
    std::ostringstream console;
    ASSERT_EQ(kFaceCount, KMAppFonts::Register(console));
    EXPECT_EQ("", console.str());
    const KMAppFonts::Source& bold = KMAppFonts::GetSources()[1];
    EXPECT_EQ("Font file \"Courier Prime Bold.otf\" of \"Courier Korvel\" (bold) not registered: gone",
              KMAppFonts::FailureText(bold, "gone"));
}

TEST_F(KMAppFontsTest, RegisteringOnceLeavesAFilledTableAlone) {
    std::ostringstream console;
    EXPECT_EQ(kFaceCount, KMAppFonts::RegisterOnce(console));
    KVAppFonts& table = KVAbstractSingleton<KVAppFonts>::GetInstance();
    const std::string path = table.GetFaces().front().path;
    table.Add({KVAppFonts::kScreenplayFamily, Face::kRegular, "/elsewhere/Courier.otf", 0, "Courier"});
    EXPECT_EQ(kFaceCount, KMAppFonts::RegisterOnce(console));
    EXPECT_EQ("/elsewhere/Courier.otf", table.Find(KVAppFonts::kScreenplayFamily, Face::kRegular)->path);
    EXPECT_NE(path, table.Find(KVAppFonts::kScreenplayFamily, Face::kRegular)->path);
}

// Screenplay pagination relies on a 12-point screenplay Courier: 0.6 em for every character. The
// files are monospaced at 1228/2048 em, within 1/2048 em of it; the text engine's port rounds
// their advance to exactly 0.6 em.
TEST_F(KMAppFontsTest, ScreenplayFacesAreMonospacedAtSixTenthsOfAnEm) {
    KMAppFonts::Register();
    const KVAppFonts& fonts = KVAbstractSingleton<KVAppFonts>::GetInstance();
    for (Face face : {Face::kRegular, Face::kBold, Face::kItalic, Face::kBoldItalic}) {
        const KVAppFonts::FaceFile* file = fonts.Find(KVAppFonts::kScreenplayFamily, face);
        ASSERT_NE(nullptr, file);
        // Measured at one pixel per design unit, so that no rounding of the advances hides a
        // difference.
        const QString path = QString::fromStdString(file->path);
        const qreal unitsPerEm = QRawFont(path, 12.0).unitsPerEm();
        QRawFont raw(path, unitsPerEm, QFont::PreferNoHinting);
        ASSERT_TRUE(raw.isValid());
        const auto glyphs = raw.glyphIndexesForString("Mi .");
        const auto advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
        ASSERT_EQ(4, advances.size());
        EXPECT_EQ(advances.front().x(), advances.back().x());
        for (const QPointF& advance : advances)
            EXPECT_NEAR(KVAppFonts::kScreenplayAdvanceEm, advance.x() / unitsPerEm, 1.0 / 2048)
                << static_cast<int>(face);
    }
}

// The font table is built once per process (in a fresh one here, as earlier tests may have built
// it): after the platform installs its font services, it holds the application's families and
// the mapping resolves to them.
TEST_F(KMAppFontsTest, InstalledFontServicesPutTheApplicationFamiliesIntoTheTable) {
    kvtest::ExpectInFreshProcess([] {
        KMPlatform::InstallFonts();
        const KVFontTable& table = KVFontTable::GetInstance();
        EXPECT_TRUE(table.Contains("Courier Korvel"));
        EXPECT_TRUE(table.Contains("Sans Mono CJK Korvel"));
        EXPECT_TRUE(table.Contains("Sans Devanagari Korvel"));
        EXPECT_TRUE(table.Contains("Courier Prime"));
        EXPECT_TRUE(table.Contains("Arial"));
        KVFontMappingMgr mgr;
        EXPECT_EQ("Arial", mgr.GetFontName("Arial"));
        EXPECT_EQ("Courier Korvel", mgr.GetFontName("VTScreenplayCourier"));
        EXPECT_EQ("Courier Korvel", mgr.GetFontName("Courier Korvel"));
        EXPECT_EQ("Courier Prime", mgr.GetFontName("Courier Prime"));
    });
}

}  // namespace
