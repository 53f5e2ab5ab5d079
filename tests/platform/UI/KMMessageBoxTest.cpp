// The Linux alert on an offscreen QMessageBox: its texts, icon, buttons and the answer.
#include "platform/UI/KMMessageBox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Common/UI/KVDialogType.h"
#include "Common/UI/KVDialogUtils.h"
#include "platform/App/KMPlatform.h"
#include "platform/UI/KMDialogType.h"
#include "platform/UI/KMWindow.h"
#include "tests/support/KVModalAnswer.h"
#include "tests/support/KVScopedEnvironment.h"

namespace {

// What the shown box held.
struct Shown {
    QString text;
    QString informativeText;
    std::vector<std::string> titles;  // in the order of the request's titles
    // Tells a box that was shown and answered from no box at all, when the other fields would
    // simply be empty.
    bool seen = false;
};

// Buttons are found by their object names, "button0", "button1" and so on, and the walk ends at
// the first missing number, so the names must run on without a gap. QMessageBox may lay its
// buttons out in another order to suit the platform's style; the names keep the order of the
// request.
std::vector<std::string> TitlesOf(const QMessageBox& box) {
    std::vector<std::string> titles;
    for (int i = 0;; ++i) {
        auto* button = box.findChild<QAbstractButton*>(QStringLiteral("button%1").arg(i));
        if (!button) return titles;
        titles.push_back(button->text().toStdString());
    }
}

// Waits for the modal box, records it and lets `answer` close it.
void AnswerNextBox(Shown& shown, std::function<void(QMessageBox&)> answer) {
    // The record is filled before the answer runs, because the answer closes the box. It is held
    // by reference, so the caller's Shown must outlive the box, while the answer is copied.
    kvtest::AnswerNextModal<QMessageBox>([&shown, answer](QMessageBox& box) {
        shown.text = box.text();
        shown.informativeText = box.informativeText();
        shown.titles = TitlesOf(box);
        shown.seen = true;
        answer(box);
    });
}

// Makes an answer that clicks the button with this number in the request's order, which is also
// the number the alert returns.
std::function<void(QMessageBox&)> Click(int index) {
    return [index](QMessageBox& box) {
        box.findChild<QAbstractButton*>(QStringLiteral("button%1").arg(index))->click();
    };
}

class KMMessageBoxTest : public testing::Test {
protected:
    void SetUp() override { KMPlatform::InstallDesktop(); }
    // The presenters are shared by the process. Clearing both the blocking and the asynchronous
    // one keeps later tests from opening real boxes.
    void TearDown() override {
        KVDialogUtils::SetPresenter(nullptr);
        KVDialogUtils::SetAsyncPresenter(nullptr);
    }
};

TEST_F(KMMessageBoxTest, ThreeButtonBoxAnswersTheButtonClicked) {
    Shown shown;
    AnswerNextBox(shown, Click(1));
    // No titles are given, so the type 3 box shows its own three: "OK", "No" and "Cancel". The
    // middle one is number 1.
    const int answer =
        KVDialogUtils::Alert("Save changes?", "They are lost otherwise.", KVDialogUtils::kAlertKindWarning,
                             KVDialogType(new KMDialogType(3)));
    ASSERT_TRUE(shown.seen);
    EXPECT_EQ(1, answer);
    EXPECT_EQ(QStringLiteral("Save changes?"), shown.text);
    EXPECT_EQ(QStringLiteral("They are lost otherwise."), shown.informativeText);
    EXPECT_EQ((std::vector<std::string>{"OK", "No", "Cancel"}), shown.titles);
}

TEST_F(KMMessageBoxTest, CallerTitlesReplaceTheFirstAndLastDefaults) {
    Shown shown;
    AnswerNextBox(shown, Click(0));
    // This type has two buttons, the first and the last, so the caller's two titles replace both
    // defaults.
    const int answer =
        KVDialogUtils::Alert("Revert to the saved version?", "", KVDialogUtils::kAlertKindQuestion,
                             KVDialogType::GetConstant(1), nullptr, "Revert", "Keep Editing");
    ASSERT_TRUE(shown.seen);
    EXPECT_EQ(0, answer);
    EXPECT_EQ((std::vector<std::string>{"Revert", "Keep Editing"}), shown.titles);
}

TEST_F(KMMessageBoxTest, MessageOnlyAlertHasOneOKButton) {
    Shown shown;
    AnswerNextBox(shown, Click(0));
    EXPECT_EQ(0, KVDialogUtils::Alert("Automatic saving is now off."));
    EXPECT_EQ(std::vector<std::string>{"OK"}, shown.titles);
    EXPECT_EQ(QString(), shown.informativeText);
}

// The drivers of the real program read a box's texts and buttons from the test state folder,
// one line a box in the order they were made; with no folder named nothing is written.
TEST_F(KMMessageBoxTest, EveryBoxMadeIsALineOfTheTestStateFolderWhenOneIsNamed) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("alerts.txt"));
    {
        // Takes the variable away for this block only, in case the test run itself was started
        // with it set.
        kvtest::ScopedEnvironment unset(KMMessageBox::kTestStateVariable, std::nullopt);
        KMMessageBox::Create(KVAlertRequest{"Nothing written."});
    }
    EXPECT_FALSE(QFile::exists(path));
    // From here each box made adds a line, though the variable was unset for the box before: it is
    // looked up again and not remembered from the first time.
    kvtest::ScopedEnvironment named(KMMessageBox::kTestStateVariable, folder.path().toStdString());
    Shown shown;
    AnswerNextBox(shown, Click(0));
    KVDialogUtils::Alert("Ann would like to rejoin\nyour room.", "Now.", KVDialogUtils::kAlertKindQuestion,
                         KVDialogType::GetConstant(1), nullptr, "Approve", "Deny");
    ASSERT_TRUE(shown.seen);
    // This box is made but not run, and still gets its line: the writing belongs to Create, not to
    // showing the box.
    KMMessageBox::Create(KVAlertRequest{"Automatic saving is now off."});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The fields are the message, the further text and the button titles, parted by tabs. The line
    // break inside the first message becomes a space, so that one box stays one line. The second
    // box has no further text, which leaves two tabs in a row.
    EXPECT_EQ(QByteArray("Ann would like to rejoin your room.\tNow.\tApprove\tDeny\n"
                         "Automatic saving is now off.\t\tOK\n"),
              file.readAll());
}

TEST_F(KMMessageBoxTest, ClosingWithoutAButtonAnswersTheLastButton) {
    Shown shown;
    // Rejecting is what Escape does. The box has two buttons, so the answer is 1, the last one;
    // whatever a caller puts last is therefore what dismissing the box means.
    AnswerNextBox(shown, [](QMessageBox& box) { box.reject(); });
    EXPECT_EQ(1, KVDialogUtils::Alert("Delete the scene?", "", 0, KVDialogType::GetConstant(2)));
    EXPECT_TRUE(shown.seen);
}

TEST_F(KMMessageBoxTest, DisabledButtonIsShownDisabledAndReturnChoosesTheNextEnabled) {
    bool sceneOnlyEnabled = true;
    bool entireScriptIsDefault = false;
    // Only the middle flag of the call below is false, yet button0 is the disabled one: the
    // buttons are not shown in the order of the arguments. The default moves on to button1, the
    // next that is enabled.
    kvtest::AnswerNextModal<QMessageBox>([&](QMessageBox& box) {
        sceneOnlyEnabled = box.findChild<QAbstractButton*>(QStringLiteral("button0"))->isEnabled();
        entireScriptIsDefault = box.defaultButton() == box.findChild<QPushButton*>(QStringLiteral("button1"));
        // Clicking the default button stands for pressing Return. The pointer is looked up afresh,
        // so the click goes to whatever button the box really made its default.
        box.defaultButton()->click();
    });
    const int answer = KVDialogUtils::AskYesNoCancel("", "Delete Tag?", "", "Entire Script", "Scene Only",
                                                     "Cancel", true, false, true);
    EXPECT_FALSE(sceneOnlyEnabled);
    EXPECT_TRUE(entireScriptIsDefault);
    // The answer names the place of the button as shown, not the place of its title among the
    // arguments.
    EXPECT_EQ(KVDialogUtils::kSecondShownAnswer, answer);
}

TEST_F(KMMessageBoxTest, IconFollowsTheAlertKind) {
    // Kinds 0 to 3 each have an icon of their own; 7 stands for a kind outside the table, which
    // falls back to the information icon.
    const std::vector<std::pair<int, QMessageBox::Icon>> table = {{0, QMessageBox::Information},
                                                                  {1, QMessageBox::Warning},
                                                                  {2, QMessageBox::Question},
                                                                  {3, QMessageBox::Critical},
                                                                  {7, QMessageBox::Information}};
    for (const auto& [kind, icon] : table) {
        KVAlertRequest request;
        request.kind = kind;
        EXPECT_EQ(icon, KMMessageBox::Create(request)->icon()) << kind;
    }
}

TEST_F(KMMessageBoxTest, BoxBelongsToTheGivenWindow) {
    QWidget widget;
    KMWindow window(&widget);
    KVAlertRequest request;
    // The request holds the program's window object, while Qt needs a widget as parent, so Create
    // has to pass on the widget that the KMWindow wraps.
    request.parent = &window;
    EXPECT_EQ(&widget, KMMessageBox::Create(request)->parentWidget());
}

TEST_F(KMMessageBoxTest, PlatformConstantsAreLinuxDialogTypesWithKindsZeroOneOneZero) {
    // The kinds run 0, 1, 1, 0. The two constants of kind 1 are those the tests above use for
    // boxes with two buttons.
    for (int i = 0; i < KVDialogType::kConstantCount; ++i) {
        const KVDialogType& type = KVDialogType::GetConstant(i);
        EXPECT_NE(nullptr, dynamic_cast<KMDialogType*>(type.GetImp())) << i;
        EXPECT_EQ(KVDialogType::kConstantKinds[static_cast<std::size_t>(i)], type.GetKind());
    }
}

}  // namespace

namespace {

// The box an asynchronous alert opened; null when none is up.
QMessageBox* OpenBox() {
    // Hidden top-level widgets are in this list too, so the check for visibility keeps out a box
    // that has been closed but not yet deleted.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
    return nullptr;
}

}  // namespace

// An alert that must not block (a refused name while a table cell is edited) had no box of its own.
TEST_F(KMMessageBoxTest, AnAsynchronousAlertOpensItsBoxAndAnswersWhenAButtonClosesIt) {
    struct Case {
        int click;  // -1: closed without a button
        int answer;
    };
    // Closing without a button answers 1, the last button, just as the blocking alert does.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{-1, 1}}) {
        SCOPED_TRACE(c.click);
        std::vector<int> answers;
        // The answer function writes to a vector local to this round of the loop, so the box has
        // to be answered before the round ends.
        KVDialogUtils::AlertAsync("Import Categories from another file?",
                                  "Importing will overwrite existing categories and delete all tags.",
                                  KVDialogUtils::kAlertKindWarning, KVDialogType(new KMDialogType(1)),
                                  "Continue", "Cancel", [&](int answer) { answers.push_back(answer); });
        // Returned at once, the box up and nothing answered yet.
        QPointer<QMessageBox> box = OpenBox();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(answers.empty());
        EXPECT_EQ(TitlesOf(*box), (std::vector<std::string>{"Continue", "Cancel"}));
        EXPECT_EQ(box->informativeText(),
                  QStringLiteral("Importing will overwrite existing categories and delete all tags."));
        if (c.click >= 0)
            box->findChild<QAbstractButton*>(QStringLiteral("button%1").arg(c.click))->click();
        else
            box->reject();
        // Comparing the whole vector also proves that the function ran exactly once, and already
        // during the click or the rejection.
        EXPECT_EQ(answers, std::vector<int>{c.answer});
        // The box goes once answered.
        EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }, 2000));
    }
}

namespace {

// A running box ended from another thread (an idle countdown) answers "not shown", never its
// first button; with no box running, stopping does nothing.
TEST(KMMessageBoxStopTest, StoppingFromAnotherThreadEndsTheRunningBoxWithNoAnswer) {
    if (!QApplication::instance()) GTEST_SKIP() << "no application";
    // Nothing is running yet, so this must have no effect. Processing events next delivers
    // whatever the call may have posted, so that it cannot end the box opened further down.
    KMMessageBox::StopRunning();
    QCoreApplication::processEvents();
    KVAlertRequest request;
    request.message = "Are you still working?";
    request.firstButtonTitle = "Keep Working";
    // The delay gives Run, which blocks this thread, time to have its box up before the other
    // thread ends it.
    std::thread stopper([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        KMMessageBox::StopRunning();
    });
    const int answer = KMMessageBox::Run(request);
    // A std::thread that is destroyed while still joinable ends the program, so the join comes
    // before anything that could leave the test.
    stopper.join();
    // The result is a value of its own, so a caller can tell a box that was ended from outside
    // from "Keep Working", whose answer would be 0.
    EXPECT_EQ(answer, KVDialogUtils::kNotShown);
}

}  // namespace
