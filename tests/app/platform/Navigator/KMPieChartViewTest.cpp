// The characters pane's pie charts as a reader sees them: the gauge, "No Data", nested rings and
// their labels, compared with reference drawings; and the capture of the pane as a picture file.

#include "app/platform/Navigator/KMPieChartView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Document/KVDocument.h"
#include "Common/Print/KVPrintFactory.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Navigator/KMNavCharactersPanel.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

constexpr int kSize = 220;
const KVColor kBlue(0x4545, 0x7575, 0xB4B4);
const KVColor kOrange(0xF4F4, 0x6D6D, 0x4343);

QImage Render(const KMPieChartView& view) {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    view.Draw(painter, QSizeF(kSize, kSize));
    return image;
}

QColor Colour(const KVColor& color) {
    return QColor::fromRgba64(static_cast<quint16>(color.GetRed()), static_cast<quint16>(color.GetGreen()),
                              static_cast<quint16>(color.GetBlue()));
}

// The pixel at the radius and angle (degrees counter-clockwise from the right, y up).
QColor At(const QImage& image, double radius, double degrees) {
    const double radians = degrees * std::numbers::pi / 180;
    return image.pixelColor(static_cast<int>(kSize / 2.0 + radius * std::cos(radians)),
                            static_cast<int>(kSize / 2.0 - radius * std::sin(radians)));
}

bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 &&
           std::abs(a.blue() - b.blue()) <= 8;
}

// A reference drawing of a ring of segments from the top, counter-clockwise, made independently
// of the view: each segment filled as a pie slice, the inner part cut out.
QImage ReferenceRing(const std::vector<std::pair<double, QColor>>& segments, double radius, double inner) {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath ring;
    ring.addEllipse(QPointF(kSize / 2.0, kSize / 2.0), radius, radius);
    QPainterPath hole;
    hole.addEllipse(QPointF(kSize / 2.0, kSize / 2.0), inner, inner);
    painter.setClipPath(ring.subtracted(hole));
    double start = 90;
    for (const auto& [percent, colour] : segments) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(colour);
        painter.drawPie(QRectF(kSize / 2.0 - radius, kSize / 2.0 - radius, 2 * radius, 2 * radius),
                        static_cast<int>(start * 16), static_cast<int>(percent * 3.6 * 16));
        start += percent * 3.6;
    }
    return image;
}

// The share of pixels of the band between the radii whose colours differ, outside the edges.
double Difference(const QImage& a, const QImage& b, double from, double to) {
    int compared = 0;
    int different = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double distance = std::hypot(x + 0.5 - kSize / 2.0, y + 0.5 - kSize / 2.0);
            if (distance < from || distance > to) continue;
            ++compared;
            if (!Near(a.pixelColor(x, y), b.pixelColor(x, y))) ++different;
        }
    }
    return compared ? static_cast<double>(different) / compared : 1;
}

TEST(KMPieChartViewTest, OneValueIsAGaugeGreyForTheRestThenTheValueFromTheTop) {
    KMPieChartView view;
    view.SetValues({{{42, kBlue, "Female"}}});
    const QImage image = Render(view);
    const double radius = kSize / 2.0 - 10;
    const QColor grey = Colour(KVNavCharactersController::GetUnassignedColor());
    // 58 % grey counter-clockwise from the top (90° to 298.8°), then 42 % of the value.
    EXPECT_TRUE(Near(At(image, radius * 0.9, 100), grey));
    EXPECT_TRUE(Near(At(image, radius * 0.9, 290), grey));
    EXPECT_TRUE(Near(At(image, radius * 0.9, 310), Colour(kBlue)));
    EXPECT_TRUE(Near(At(image, radius * 0.9, 80), Colour(kBlue)));
    // The inner four fifths stay empty but for the text "42%".
    EXPECT_TRUE(Near(At(image, radius * 0.7, 200), Qt::white));
    const QImage reference = ReferenceRing({{58, grey}, {42, Colour(kBlue)}}, radius, radius * 4 / 5);
    // Away from the circles' antialiased edges: the ring and the empty inside.
    EXPECT_LT(Difference(image, reference, radius * 0.83, radius - 2), 0.03);
    EXPECT_LT(Difference(image, reference, radius * 0.5, radius * 0.77), 0.01);
    // The gauge draws no segment labels, and its centre text is the rounded value.
    EXPECT_TRUE(view.GetLabels(QSizeF(kSize, kSize)).empty());
    bool dark = false;
    for (int x = kSize / 2 - 12; x < kSize / 2 + 12; ++x)
        if (image.pixelColor(x, kSize / 2).lightness() < 100) dark = true;
    EXPECT_TRUE(dark);
}

TEST(KMPieChartViewTest, NoRingsIsAGreyNoDataRing) {
    KMPieChartView view;
    for (const KMPieChartView::Rings& rings : {KMPieChartView::Rings{}, KMPieChartView::Rings{{}, {}}}) {
        view.SetValues(rings);
        const QImage image = Render(view);
        const double radius = kSize / 2.0 - 10;
        const QColor grey = Colour(KVNavCharactersController::GetUnassignedColor());
        const QImage reference = ReferenceRing({{100, grey}}, radius, radius * 4 / 5);
        // Away from the circles' antialiased edges: the ring and the empty inside.
        EXPECT_LT(Difference(image, reference, radius * 0.83, radius - 2), 0.03);
        EXPECT_LT(Difference(image, reference, radius * 0.5, radius * 0.77), 0.01);
        // "No Data" is written across the middle.
        int dark = 0;
        for (int x = 0; x < kSize; ++x)
            if (image.pixelColor(x, kSize / 2).lightness() < 100) ++dark;
        EXPECT_GT(dark, 0);
    }
}

TEST(KMPieChartViewTest, NestedRingsAreDrawnAtHalfTheRadiusWithTheirLabelsLast) {
    KMPieChartView view;
    view.SetValues({{{3, kBlue, "Female"}, {1, kOrange, ""}, {0, kOrange, "Zero"}},
                    {{1, kOrange, "Young"}, {1, kBlue, "Old"}}});
    const double radius = kSize / 2.0 - 10;
    const QImage image = Render(view);
    // Outer: 75 % blue from the top, 25 % orange; the zero segment takes no angle.
    EXPECT_TRUE(Near(At(image, radius * 0.95, 120), Colour(kBlue)));
    EXPECT_TRUE(Near(At(image, radius * 0.95, 60), Colour(kOrange)));
    // Inner ring at half the radius: orange on the left half, blue on the right.
    EXPECT_TRUE(Near(At(image, radius * 0.3, 200), Colour(kOrange)));
    EXPECT_TRUE(Near(At(image, radius * 0.3, 340), Colour(kBlue)));

    const std::vector<KMPieChartView::Label> labels = view.GetLabels(QSizeF(kSize, kSize));
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0].text.toStdString(), "Female:75%");
    EXPECT_EQ(labels[1].text.toStdString(), "*25%");
    EXPECT_EQ(labels[2].text.toStdString(), "Young:50%");
    EXPECT_EQ(labels[3].text.toStdString(), "Old:50%");
    // Outer labels at 0.8 R, inner at R / 4.
    EXPECT_NEAR(std::hypot(labels[0].centre.x() - kSize / 2.0, labels[0].centre.y() - kSize / 2.0),
                radius * 0.8, 1e-6);
    EXPECT_NEAR(std::hypot(labels[2].centre.x() - kSize / 2.0, labels[2].centre.y() - kSize / 2.0),
                radius / 4, 1e-6);
    EXPECT_DOUBLE_EQ(labels[0].angle, 225);
    EXPECT_DOUBLE_EQ(labels[1].angle, 405);

    view.SetShowUnassignedLabel(false);
    EXPECT_EQ(view.GetLabels(QSizeF(kSize, kSize)).size(), 3u);
}

TEST(KMPieChartViewTest, LabelsTurnAlongTheirRadiusUnlessTold) {
    KMPieChartView view;
    struct Case {
        double angle;
        double rotation;
    };
    for (const Case& c : {Case{90, 270}, Case{300, 300}, Case{269, 449}, Case{270, 270}, Case{405, 405}})
        EXPECT_DOUBLE_EQ(view.LabelRotation(c.angle), c.rotation) << c.angle;
    view.SetShouldAngleLabel(false);
    EXPECT_DOUBLE_EQ(view.LabelRotation(90), 0);
}

// The capture's file was named after the document's title in the shared temporary folder: a title
// with "/" or ".." wrote elsewhere, and a fixed name could be made in advance by another user.
TEST(KMNavCharactersCaptureTest, TheFileNameCannotLeaveTheTemporaryFolder) {
    struct Case {
        const char* title;
        const char* name;
    };
    const Case cases[] = {
        {"My Script", "My Script - Inclusivity"},
        {"../../etc/passwd", "_.._etc_passwd - Inclusivity"},
        {"..", "- Inclusivity"},
        {".hidden", "hidden - Inclusivity"},
        {"a\\b\nc", "a_b_c - Inclusivity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KMNavCharactersController::CaptureBaseName(c.title), c.name) << c.title;
    const std::string longName = KMNavCharactersController::CaptureBaseName(std::string(300, 'x'));
    EXPECT_EQ(longName.size(), 100u);
    for (const Case& c : cases) {
        const QString path =
            QDir(QDir::tempPath())
                .filePath(QString::fromStdString(KMNavCharactersController::CaptureBaseName(c.title)));
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath()) << c.title;
    }
}

// A document titled "../My Script" in front.
class TitledDocument : public KVDocument {
public:
    void Read(KVIStream&) override {}
    void Write(KVOStream&) override {}
    int GetPageCount() override { return 1; }
    std::string GetDefaultFileName() override { return "../My Script"; }
};

class FrontDocumentDisplayMgr : public KVDisplayMgr {
public:
    explicit FrontDocumentDisplayMgr(std::shared_ptr<KVDocument> document) : mDocument(std::move(document)) {}
    KVDisplayPane* GetActiveDisplayPane() const override { return nullptr; }
    KVTextDisplay* GetActiveTextDisplay() const override { return nullptr; }
    KVTextDisplay* GetFocusedTextDisplay() const override { return nullptr; }
    KVFolioDocument* GetCurrentDocument() const override { return nullptr; }
    std::shared_ptr<KVDocument> GetCurrentDocumentPtr() const override { return mDocument; }
    KVSplitView* GetActiveSplitView() const override { return nullptr; }
    bool IsScriptWindowActive() const override { return true; }
    KVTextDisplay* GetTextDisplayOfDocument(const KVDocument*) const override { return nullptr; }
    void RegisterNotifications(KVNotificationCenter&) override {}

private:
    std::shared_ptr<KVDocument> mDocument;
};

TEST(KMNavCharactersCaptureTest, TheCaptureIsAPrivatePictureInTheTemporaryFolderThatIsOpened) {
    KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
    std::vector<std::string> events;
    const KVUsageAnalytics::Sink previous =
        KVUsageAnalytics::SetSink([&](const KVUsageAnalytics::Event& e) { events.push_back(e.name); });
    std::vector<QUrl> opened;
    const KMNavCharactersController::Opener previousOpener =
        KMNavCharactersController::SetOpener([&](const QUrl& url) { opened.push_back(url); });
    {
        KMNavCharactersController pane;
        pane.GetView()->resize(400, 300);
        // Without a document nothing is written.
        EXPECT_EQ(pane.Capture(), "");
        KVDisplayMgr::SetInstance(
            std::make_unique<FrontDocumentDisplayMgr>(std::make_shared<TitledDocument>()));
        const std::string first = pane.Capture();
        const std::string second = pane.Capture();
        KVDisplayMgr::Reset();
        ASSERT_FALSE(first.empty());
        EXPECT_NE(first, second);
        const QFileInfo file(QString::fromStdString(first));
        EXPECT_EQ(file.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        EXPECT_TRUE(file.fileName().startsWith("_My Script - Inclusivity-"));
        EXPECT_TRUE(file.fileName().endsWith(".png"));
        EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
        const QImage image(QString::fromStdString(first));
        EXPECT_EQ(image.size(), QSize(400, 300));
        EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 300, 1);
        ASSERT_EQ(opened.size(), 2u);
        EXPECT_EQ(opened.front().toLocalFile().toStdString(), first);
        EXPECT_EQ(std::count(events.begin(), events.end(), "Report"), 2);
        QFile::remove(QString::fromStdString(first));
        QFile::remove(QString::fromStdString(second));
    }
    KMNavCharactersController::SetOpener(previousOpener);
    KVUsageAnalytics::SetSink(previous);
    KVPrintFactory::Reset();
}

}  // namespace
