// The self-sizing text field: its height follows the text while it is edited, stops at 130 and
// scrolls, and stays as announced once editing has ended.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "app/platform/Dialogs/KMTextField.h"
#include "tests/FolioText/support/FTNotificationCounter.h"

namespace {

// A fixture that puts the field in a real, active window with a second field below it to take the
// focus. Heights are read from the laid-out widget, so each test calls Settle() after a change and
// before it measures.
class KMTextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        mWindow = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(mWindow.get());
        mField = new KMTextField(mWindow.get());
        // A face every machine has, so line heights do not depend on the desktop's fonts.
        mField->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        mOther = new QLineEdit(mWindow.get());
        layout->addWidget(mField);
        layout->addWidget(mOther);
        // The stretch takes up the spare height of the 400-pixel window, leaving the field at the
        // height it asks for.
        layout->addStretch(1);
        mWindow->resize(300, 400);
        mWindow->show();
        // A failed assertion here ends SetUp() and the test body is skipped, so no test measures a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));
        mWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mWindow.get()));
        // Focus is what puts the field into editing, and it can only be had in an active window,
        // hence the wait above.
        mField->setFocus();
        Settle();
    }

    // Handling one event can post another, as a changed size hint posts a layout request. Three
    // rounds let such follow-ups finish before a height is read.
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    }

    // The window is the parent of both fields and deletes them, so the plain pointers below are
    // valid only as long as it is.
    std::unique_ptr<QWidget> mWindow;
    KMTextField* mField = nullptr;
    QLineEdit* mOther = nullptr;
};

TEST_F(KMTextFieldTest, ThreeTypedLinesGrowTheFieldLineByLineAndAnnounceEachHeight) {
    ASSERT_TRUE(mField->IsEditing());
    FolioTesting::FTNotificationCounter announced(KMTextField::kResizeNotification, nullptr);
    // Entry 0 is the height of the empty field, so entry i is the height with i lines typed.
    std::vector<int> heights{mField->height()};
    for (const char* line : {"first line", "second line", "third line"}) {
        // Only the second and third lines need a Return before them; on the first pass the list
        // still holds just the starting height.
        if (heights.size() > 1) QTest::keyClick(mField, Qt::Key_Return);
        QTest::keyClicks(mField, QString::fromLatin1(line));
        Settle();
        heights.push_back(mField->height());
    }
    // A field of i lines should measure both frame edges, 5 pixels and i line spacings, give or
    // take 2. With a frame width of 1 and a spacing of 15, two lines give 2 + 5 + 30 = 37, and 35
    // to 39 pass.
    const int frame = 2 * mField->frameWidth();
    const int lineHeight = mField->fontMetrics().lineSpacing();
    for (std::size_t i = 1; i < heights.size(); ++i)
        EXPECT_NEAR(frame + 5 + lineHeight * int(i), heights[i], 2) << i;
    EXPECT_LT(heights[1], heights[2]);
    EXPECT_LT(heights[2], heights[3]);
    EXPECT_GT(announced.count, 0);
    // Each height asked for is announced.
    const int before = announced.count;
    (void)mField->sizeHint();
    // Asking for the size hint is not a plain read: while the field is being edited, one call
    // makes one announcement.
    EXPECT_EQ(before + 1, announced.count);
}

TEST_F(KMTextFieldTest, TextTallerThanTheLimitStopsAt130AndScrollsWithoutAnnouncing) {
    // Thirty lines pass the limit of 130 even at a spacing of 5 pixels, which would already make
    // 150.
    for (int i = 0; i < 30; ++i) {
        QTest::keyClicks(mField, QStringLiteral("line"));
        QTest::keyClick(mField, Qt::Key_Return);
    }
    Settle();
    // Counting starts after the field has settled, so the announcements made while it was still
    // growing are left out.
    FolioTesting::FTNotificationCounter announced(KMTextField::kResizeNotification, nullptr);
    const QSize hint = mField->sizeHint();
    // The limit applies to the contents and the frame comes on top: with a frame width of 1 the
    // hint is 132.
    EXPECT_EQ(KMTextField::kMaximumHeight + 2 * mField->frameWidth(), hint.height());
    EXPECT_EQ(0, announced.count);
    EXPECT_EQ(hint.height(), mField->height());
    // A maximum above 0 means that some text lies outside the view and can be scrolled to.
    EXPECT_GT(mField->verticalScrollBar()->maximum(), 0);
}

TEST_F(KMTextFieldTest, AfterEditingEndsTheLastHeightStaysUntilTheTextChanges) {
    QTest::keyClicks(mField, QStringLiteral("one"));
    QTest::keyClick(mField, Qt::Key_Return);
    QTest::keyClicks(mField, QStringLiteral("two"));
    Settle();
    const int twoLines = mField->height();
    // Moving the focus to the other field is what ends the editing.
    mOther->setFocus();
    Settle();
    ASSERT_FALSE(mField->IsEditing());
    FolioTesting::FTNotificationCounter announced(KMTextField::kResizeNotification, nullptr);
    // Out of editing, the hint repeats the last height and announces nothing, unlike the same call
    // during editing.
    EXPECT_EQ(twoLines, mField->sizeHint().height());
    EXPECT_EQ(0, announced.count);
    // A change of the text asks again.
    mField->setPlainText(QStringLiteral("one"));
    Settle();
    EXPECT_LT(mField->height(), twoLines);
    EXPECT_GT(announced.count, 0);
}

// A message field ends its entry with Return or Enter and breaks the line only with Shift or Alt
// held; a plain field breaks the line with Return.
TEST_F(KMTextFieldTest, ReturnEndsTheEntryOnlyInAFieldMadeSo) {
    // One row of the table: how the field is set, the key pressed, and whether that key should end
    // the entry or break the line.
    struct Case {
        bool endsEntry;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool announced;
    };
    // Enter carries the keypad modifier, as it does on a real keypad; that modifier must not count
    // as a held Shift or Alt.
    const Case cases[] = {
        {true, Qt::Key_Return, Qt::NoModifier, true},     {true, Qt::Key_Enter, Qt::KeypadModifier, true},
        {true, Qt::Key_Return, Qt::ShiftModifier, false}, {true, Qt::Key_Return, Qt::AltModifier, false},
        {false, Qt::Key_Return, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        // One field serves every row, so the text of the row before has to go first.
        mField->clear();
        mField->SetReturnEndsEntry(c.endsEntry);
        int ended = 0;
        // Kept so it can be disconnected at the end of the pass: the lambda refers to this pass's
        // counter, and a connection left in place would reach it in the next pass, when it no
        // longer exists.
        const QMetaObject::Connection connection =
            QObject::connect(mField, &KMTextField::ReturnPressed, [&ended] { ++ended; });
        QTest::keyClicks(mField, QStringLiteral("one"));
        QTest::keyClick(mField, c.key, c.modifiers);
        // Typing on shows what the key did to the text: "onetwo" if it ended the entry, "one\ntwo"
        // if it broke the line.
        QTest::keyClicks(mField, QStringLiteral("two"));
        QObject::disconnect(connection);
        const std::string where = std::to_string(int(c.key)) + "/" + std::to_string(int(c.modifiers));
        EXPECT_EQ(c.announced ? 1 : 0, ended) << where;
        EXPECT_EQ(c.announced ? QStringLiteral("onetwo") : QStringLiteral("one\ntwo"), mField->text())
            << where;
    }
    mField->SetReturnEndsEntry(false);
}

}  // namespace
