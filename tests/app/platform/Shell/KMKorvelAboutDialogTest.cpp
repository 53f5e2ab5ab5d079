// The About window shows the version number and is the same window each time it is chosen.
#include "app/platform/Shell/KMKorvelAboutDialog.h"

#include <gtest/gtest.h>

TEST(KMKorvelAboutDialogTest, ChoosingAboutTwiceShowsTheSameWindowWithTheVersionNumber) {
    KMKorvelAboutDialog::ShowShared();
    KMKorvelAboutDialog* first = &KMKorvelAboutDialog::GetShared();
    EXPECT_TRUE(first->isVisible());
    first->close();
    KMKorvelAboutDialog::ShowShared();
    EXPECT_EQ(&KMKorvelAboutDialog::GetShared(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->GetVersionText(), QStringLiteral("11.0.3 Build 64"));
    first->close();
}
