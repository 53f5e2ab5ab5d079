// What the Qt application takes from the senders of its actions.
#include "app/platform/Shell/KMKorvelApplication.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPushButton>

#include <optional>

// Hands each kind of sender to ChosenNavigatorTabTag and checks that the tag comes from the
// selected entry's or the action's data.
TEST(KMKorvelApplicationTest, TheNavigatorTabIsTakenFromAPopUpsSelectionOrAMenuItem) {
    QComboBox popUp;
    EXPECT_EQ(KMKorvelApplication::ChosenNavigatorTabTag(&popUp), std::nullopt);  // nothing selected
    for (int tag : {0, 1, 2, 3}) popUp.addItem(QString::number(tag), tag);
    popUp.setCurrentIndex(2);
    EXPECT_EQ(KMKorvelApplication::ChosenNavigatorTabTag(&popUp), 2);

    QAction item;
    item.setData(3);
    EXPECT_EQ(KMKorvelApplication::ChosenNavigatorTabTag(&item), 3);

    // A sender of another kind, or none, must give no tag rather than 0, since 0 is itself the tag
    // of an entry.
    QPushButton button;
    EXPECT_EQ(KMKorvelApplication::ChosenNavigatorTabTag(&button), std::nullopt);
    EXPECT_EQ(KMKorvelApplication::ChosenNavigatorTabTag(nullptr), std::nullopt);
}
