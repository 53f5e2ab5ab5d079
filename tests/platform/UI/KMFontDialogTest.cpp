/*
 * Runs the common dialog factory's font dialog as a user would and checks what reaches the font
 * applier, then checks the conversion between KVFontDesc and QFont. The dialog blocks its caller,
 * so each test that shows it first arms a timer, which finds the modal QFontDialog and accepts or
 * rejects it. The application fonts and the dialog factory are singletons of the process, so the
 * fixture registers the fonts before each test and resets both afterwards.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QFont>
#include <QFontDialog>
#include <QGuiApplication>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

#include "Common/Fonts/KVFontDialogResult.h"
#include "Common/Fonts/KVFontMappingMgr.h"
#include "platform/Fonts/KMAppFonts.h"
#include "platform/UI/KMCommonDialogFactory.h"

namespace {

// Answers the next modal Font dialog once it is up: picks `font` and accepts, or rejects.
void AnswerFontDialog(std::function<void(QFontDialog&)> answer) {
    auto* timer = new QTimer;
    // Shared because the lambda's call operator is const: it cannot change a captured int, but it
    // can change the one this pointer leads to.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, answer] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        // Ticks without a dialog are counted, and the 500th gives up: at 10 ms each that is about
        // five seconds. The timer then goes away without calling the answer.
        if (!dialog && ++*tries < 500) return;
        timer->stop();
        timer->deleteLater();
        if (dialog) answer(*dialog);
    });
    timer->start(10);
}

class KMFontDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An instance left by an earlier test is dropped first, so that Register starts afresh.
        KVAbstractSingleton<KVAppFonts>::Reset();
        KMAppFonts::Register();
    }
    void TearDown() override {
        KVAbstractSingleton<KVCommonDialogFactory>::Reset();
        KVAbstractSingleton<KVAppFonts>::Reset();
    }
};

TEST_F(KMFontDialogTest, AConfirmedChoiceGoesToTheApplier) {
    KMCommonDialogFactory factory;
    std::vector<KVFontDesc> applied;
    factory.SetFontApplier([&applied](const KVFontDesc& desc) { applied.push_back(desc); });
    AnswerFontDialog([](QFontDialog& dialog) {
        QFont font("DejaVu Sans", 14);
        font.setBold(true);
        dialog.setCurrentFont(font);
        dialog.accept();
    });
    EXPECT_TRUE(factory.DoFontDialog());
    ASSERT_EQ(1u, applied.size());
    EXPECT_EQ("DejaVu Sans", applied[0].GetName());
    EXPECT_EQ(14, applied[0].GetSize());
    EXPECT_TRUE(applied[0].HasStyle(KVFontSpec::kBold));
    EXPECT_TRUE(applied[0].IsFontValid());
}

TEST_F(KMFontDialogTest, TheScreenplayFileChosenInTheDialogIsTheApplicationFamily) {
    KMCommonDialogFactory factory;
    std::vector<KVFontDesc> applied;
    factory.SetFontApplier([&applied](const KVFontDesc& desc) { applied.push_back(desc); });
    // The dialog opens with this font and is accepted untouched. Qt knows the family by another
    // name, as the conversion test below shows, so the applier gets "Courier Korvel" only if the
    // name is mapped back.
    factory.SetInitialFontSource([] { return KVFontDesc::MakeFont("Courier Korvel"); });
    AnswerFontDialog([](QFontDialog& dialog) { dialog.accept(); });
    EXPECT_TRUE(factory.DoFontDialog());
    ASSERT_EQ(1u, applied.size());
    EXPECT_EQ("Courier Korvel", applied[0].GetName());
}

TEST_F(KMFontDialogTest, ACancelledDialogAppliesNothing) {
    KMCommonDialogFactory factory;
    int applied = 0;
    factory.SetFontApplier([&applied](const KVFontDesc&) { ++applied; });
    AnswerFontDialog([](QFontDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(factory.DoFontDialog());
    EXPECT_EQ(0, applied);
}

TEST_F(KMFontDialogTest, TheFontDialogResultRunsTheInstalledDialog) {
    // KVFontDialogResult is given no factory, so it can find the dialog only through the installed
    // one.
    KMCommonDialogFactory::Install();
    bool shown = false;
    AnswerFontDialog([&shown](QFontDialog& dialog) {
        shown = true;
        dialog.reject();
    });
    // The constructor itself runs the dialog, which is why the answer is armed above and the flag
    // can be checked right after it.
    KVFontDialogResult result(KVFontDesc::MakeSize(10), true);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(result.WasChanged());
}

TEST_F(KMFontDialogTest, QtFontsAndFormatsConvertBothWays) {
    KVFontDesc desc(KVFontSpec("Courier Korvel", 12,
                               KVFontSpec::kBold | KVFontSpec::kItalic | KVFontSpec::kUnderline,
                               KVColor::Black, KVColor::White));
    const QFont font = KMCommonDialogFactory::ToQFont(desc);
    // The program's family name becomes the one Qt knows, and FromQFont turns it back, so the
    // round trip ends in an equal description.
    EXPECT_EQ(QString("Courier Prime"), font.family());
    EXPECT_EQ(12, font.pointSize());
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_EQ(desc, KMCommonDialogFactory::FromQFont(font));

    // The default GUI font has no fixed family or size here: both are taken from the application's
    // current font.
    const QFont gui = KMCommonDialogFactory::ToQFont(KVFontDesc(KVFontSpec::kDefaultGuiFont));
    EXPECT_EQ(QGuiApplication::font().family(), gui.family());
    EXPECT_EQ(QGuiApplication::font().pointSize(), gui.pointSize());
}

}  // namespace
