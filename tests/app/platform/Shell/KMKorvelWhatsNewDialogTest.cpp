// The What's New window: shown by itself at the first launch only, whenever asked from the Help
// menu, one window at a time.
#include "app/platform/Shell/KMKorvelWhatsNewDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "tests/app/support/APDocumentEnvironment.h"

namespace {

// Opens the What's New window by its two ways in and closes it again, with one shared dialog
// object and a stored preference carrying the state between calls. ShowWhatsNewIfNeeded goes by
// the preference and leaves it set, while Show opens the window regardless. The fixture keeps the
// stored value aside and removes it, so each test begins as a first launch, and restores it after
// closing any window left open. After a close the tests process events before they expect
// GetWindow() to be null.
class KMKorvelWhatsNewDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept apart from the value, so that a preference that was absent is removed again
        // afterwards and not stored as false.
        mHad = mPreferences.HasValue(KVPreferenceNames::kDoNotShowWhatsNewDialog);
        mPreferences.GetBool(KVPreferenceNames::kDoNotShowWhatsNewDialog, mSeen);
        mPreferences.RemoveValue(KVPreferenceNames::kDoNotShowWhatsNewDialog);
    }
    void TearDown() override {
        if (QDialog* window = KMKorvelWhatsNewDialog::GetShared().GetWindow()) window->close();
        QApplication::processEvents();
        if (mHad) {
            mPreferences.SetBool(KVPreferenceNames::kDoNotShowWhatsNewDialog, mSeen);
        } else {
            mPreferences.RemoveValue(KVPreferenceNames::kDoNotShowWhatsNewDialog);
        }
    }
    bool Seen() {
        bool seen = false;
        mPreferences.GetBool(KVPreferenceNames::kDoNotShowWhatsNewDialog, seen);
        return seen;
    }

    apptest::DocumentEnvironment mEnvironment;
    KVPreferences mPreferences;
    bool mHad = false;
    bool mSeen = false;
};

TEST_F(KMKorvelWhatsNewDialogTest, TheFirstLaunchShowsTheWindowAndLaterOnesDoNot) {
    KMKorvelWhatsNewDialog& whatsNew = KMKorvelWhatsNewDialog::GetShared();
    // The dialog object is shared by the whole process, so its checks are counted from here.
    const int checks = whatsNew.GetCheckCount();
    whatsNew.ShowWhatsNewIfNeeded();
    QDialog* window = whatsNew.GetWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Qt::ApplicationModal, window->windowModality());
    EXPECT_EQ(QString::fromLatin1(KMKorvelWhatsNewDialog::kWindowTitle), window->windowTitle());
    auto* news = window->findChild<QLabel*>(QStringLiteral("news"));
    ASSERT_NE(nullptr, news);
    EXPECT_FALSE(news->text().isEmpty());
    EXPECT_TRUE(Seen());
    // Closed at once: the next launch shows nothing, and the preference stays set.
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(nullptr, whatsNew.GetWindow());
    whatsNew.ShowWhatsNewIfNeeded();
    EXPECT_EQ(nullptr, whatsNew.GetWindow());
    EXPECT_TRUE(Seen());
    // Both calls count as checks, though only the first showed a window.
    EXPECT_EQ(checks + 2, whatsNew.GetCheckCount());
    EXPECT_EQ(1, KMKorvelWhatsNewDialog::GetMadeCount());
}

TEST_F(KMKorvelWhatsNewDialogTest, TheHelpMenuShowsOneWindowWhateverWasSeenAndDoneClosesIt) {
    // With this value ShowWhatsNewIfNeeded would show nothing; Show must not heed it.
    mPreferences.SetBool(KVPreferenceNames::kDoNotShowWhatsNewDialog, true);
    KMKorvelWhatsNewDialog& whatsNew = KMKorvelWhatsNewDialog::GetShared();
    whatsNew.Show();
    QDialog* window = whatsNew.GetWindow();
    ASSERT_NE(nullptr, window);
    whatsNew.Show();
    EXPECT_EQ(window, whatsNew.GetWindow());
    auto* done = window->findChild<QPushButton*>(QStringLiteral("done"));
    ASSERT_NE(nullptr, done);
    ASSERT_NE(nullptr, window->findChild<QPushButton*>(QStringLiteral("learnMore")));
    done->click();
    QApplication::processEvents();
    EXPECT_EQ(nullptr, whatsNew.GetWindow());
}

}  // namespace
