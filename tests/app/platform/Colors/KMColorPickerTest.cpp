// The process's one colour panel: not modal, the same window for every picker, the named colours
// among its custom colours, the colour shown kept for an item without one, and the confirmed colour
// delivered to the picker made last while its owner lives.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>

#include <vector>

#include "app/Views/KVColorMenuMgr.h"
#include "app/platform/Colors/KMColorPicker.h"
#include "platform/Graphics/KMColor.h"

namespace {

class KMColorPickerTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (QColorDialog* panel = KMColorPicker::GetPanel()) panel->hide();
        KMColorPicker::DropTarget(&mFirst);
        KMColorPicker::DropTarget(&mSecond);
    }

    std::vector<KVColor> mFirstColors;
    std::vector<KVColor> mSecondColors;
    int mFirst = 0;
    int mSecond = 0;
};

TEST_F(KMColorPickerTest, OnePanelThatIsNotModalServesEveryPickerWithTheNamedColours) {
    KMColorPicker first(&mFirst, [this](const KVColor& c) { mFirstColors.push_back(c); });
    const KVColor red(0xFFFF, 0, 0);
    EXPECT_EQ(KVColor::Unset, first.ShowPanel(&red));
    QColorDialog* panel = KMColorPicker::GetPanel();
    ASSERT_NE(nullptr, panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->isModal());
    EXPECT_EQ(Qt::NonModal, panel->windowModality());
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
    EXPECT_EQ(KMColor::ToQColor(red).rgb(), panel->currentColor().rgb());
    const auto named = KVColorMenuMgr::GetNamedColors();
    ASSERT_EQ(13u, named.size());
    for (std::size_t i = 0; i < named.size(); ++i)
        EXPECT_EQ(KMColor::ToQColor(named[i].color).rgb(),
                  QColorDialog::customColor(static_cast<int>(i)).rgb())
            << named[i].name;
    // A second picker shows the same window; an item without a colour leaves the panel's colour.
    KMColorPicker second(&mSecond, [this](const KVColor& c) { mSecondColors.push_back(c); });
    for (const KVColor& none : {KVColor::Unset, KVColor::None}) {
        second.ShowPanel(KVColorPicker::PanelColorFor(none));
        EXPECT_EQ(panel, KMColorPicker::GetPanel());
        EXPECT_EQ(KMColor::ToQColor(red).rgb(), panel->currentColor().rgb());
    }
    EXPECT_EQ(&red, KVColorPicker::PanelColorFor(red));
}

TEST_F(KMColorPickerTest, TheConfirmedColourGoesToThePickerMadeLastWhileItsOwnerLives) {
    KMColorPicker first(&mFirst, [this](const KVColor& c) { mFirstColors.push_back(c); });
    first.ShowPanel(nullptr);
    KMColorPicker second(&mSecond, [this](const KVColor& c) { mSecondColors.push_back(c); });
    second.ShowPanel(nullptr);
    QColorDialog* panel = KMColorPicker::GetPanel();
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(&mSecond, KMColorPicker::GetTargetOwner());
    panel->setCurrentColor(QColor(0, 0x80, 0xFF));
    panel->accept();  // OK
    EXPECT_FALSE(panel->isVisible());
    ASSERT_EQ(1u, mSecondColors.size());
    EXPECT_EQ(KMColor::FromQColor(QColor(0, 0x80, 0xFF)), mSecondColors.front());
    EXPECT_TRUE(mFirstColors.empty());
    // Cancel delivers nothing; a gone owner gets nothing.
    second.ShowPanel(nullptr);
    panel->reject();
    EXPECT_EQ(1u, mSecondColors.size());
    second.ShowPanel(nullptr);
    KMColorPicker::DropTarget(&mSecond);
    EXPECT_EQ(nullptr, KMColorPicker::GetTargetOwner());
    panel->accept();
    EXPECT_EQ(1u, mSecondColors.size());
    // Another owner's drop leaves the target alone.
    first.ShowPanel(nullptr);
    KMColorPicker::DropTarget(&mSecond);
    panel->accept();
    EXPECT_EQ(1u, mFirstColors.size());
}

}  // namespace
