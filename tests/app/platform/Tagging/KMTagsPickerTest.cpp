// The tags table's picker window: its entries, OK disabled without any, and the chosen text.
#include "app/platform/Tagging/KMTagsPicker.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include <string>
#include <vector>

#include "tests/support/KVModalAnswer.h"

// Each answer is registered before its Run call, because Run returns only after the picker has
// closed.
TEST(KMTagsPicker, AnswersTheChosenEntryAndNothingWhenCancelled) {
    const std::vector<KVTagsPicker::Entry> entries = {{"cane", nullptr}, {"hat : Props", nullptr}};
    kvtest::AnswerNextModal<KMTagsPicker>([](KMTagsPicker& picker) {
        EXPECT_EQ(QStringLiteral("Show Tag"), picker.windowTitle());
        EXPECT_EQ(0, picker.GetList().currentIndex()) << "the first is chosen";
        // Moving off the preselected row 0 to row 1 makes the result "hat : Props", so a picker
        // that ignored the choice would answer "cane" and fail.
        picker.GetList().setCurrentIndex(1);
        picker.GetOKButton().click();
    });
    EXPECT_EQ("hat : Props", KMTagsPicker::Run("Show Tag", "Choose a Tag", entries));
    // "cane" is preselected here too, so the empty answer shows that cancelling discards the
    // current row.
    kvtest::AnswerNextModal<KMTagsPicker>([](KMTagsPicker& picker) { picker.reject(); });
    EXPECT_EQ("", KMTagsPicker::Run("Show Tag", "Choose a Tag", entries));
    kvtest::AnswerNextModal<KMTagsPicker>([](KMTagsPicker& picker) {
        EXPECT_FALSE(picker.GetOKButton().isEnabled());
        picker.reject();
    });
    EXPECT_EQ("", KMTagsPicker::Run("Show Category", "Choose a Category", {}));
}
