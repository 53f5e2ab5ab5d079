// The named colours as the colour dialogs' custom colours: the thirteen of the colour menu, in
// menu order, set once per process.
#include <gtest/gtest.h>

#include <QColorDialog>

#include "app/Views/KVColorMenuMgr.h"
#include "app/platform/Colors/KMColorPanel.h"
#include "app/platform/Dialogs/KMDialogs.h"
#include "platform/Graphics/KMColor.h"

namespace {

TEST(KMColorPanelNamedColors, TheThirteenNamedColoursAreTheCustomColoursSetOncePerProcess) {
    KMDialogs::Install();
    const auto named = KVColorMenuMgr::GetNamedColors();
    ASSERT_EQ(13u, named.size());
    EXPECT_EQ("None", named.front().name);
    EXPECT_EQ("Gray", named.back().name);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(KMColor::ToQColor(named[static_cast<std::size_t>(i)].color).rgb(),
                  QColorDialog::customColor(i).rgb())
            << named[static_cast<std::size_t>(i)].name;
    // A colour the user keeps among the custom colours is not put back by a later start-up step.
    const QColor kept = QColorDialog::customColor(2);
    QColorDialog::setCustomColor(2, QColor(1, 2, 3));
    KMDialogs::Install();
    EXPECT_EQ(1, KMColorPanel::AttachNamedColors());
    EXPECT_EQ(QColor(1, 2, 3).rgb(), QColorDialog::customColor(2).rgb());
    QColorDialog::setCustomColor(2, kept);
}

}  // namespace
