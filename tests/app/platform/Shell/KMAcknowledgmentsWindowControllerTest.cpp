// The Acknowledgments window: one at a time, not modal, the resource's text in the system font at
// 12 points; a new controller after the window has closed; a clear line when the text is missing.
#include "app/platform/Shell/KMAcknowledgmentsWindowController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <fstream>
#include <string>

namespace {

TEST(KMAcknowledgmentsWindowController, AskingTwiceShowsTheSameWindowAndAfterClosingANewOneIsMade) {
    // The count runs for the whole process, so the test compares against its value at the start
    // and not against 0.
    const int made = KMAcknowledgmentsWindowController::GetMadeCount();
    KMAcknowledgmentsWindowController& first = KMAcknowledgmentsWindowController::SharedWindowController();
    first.Show();
    QDialog* window = first.GetWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
    EXPECT_EQ(QString::fromLatin1(KMAcknowledgmentsWindowController::kWindowTitle), window->windowTitle());
    auto* text = window->findChild<QPlainTextEdit*>(QStringLiteral("text"));
    ASSERT_NE(nullptr, text);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(12, text->font().pointSize());
    // The program's resource is there and read whole.
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("HarfBuzz")))
        << text->toPlainText().left(80).toStdString();
    // Compares the window with a fresh read of the resource, so a text cut short on its way into
    // the window would show up here.
    EXPECT_EQ(
        KMAcknowledgmentsWindowController::ReadText(KMAcknowledgmentsWindowController::GetResourcePath()),
        text->toPlainText());
    // Asking again while the window is open must return the same controller and window, with the
    // made count up by just one.
    KMAcknowledgmentsWindowController::SharedWindowController().Show();
    EXPECT_EQ(&first, KMAcknowledgmentsWindowController::GetShared());
    EXPECT_EQ(window, KMAcknowledgmentsWindowController::SharedWindowController().GetWindow());
    EXPECT_EQ(made + 1, KMAcknowledgmentsWindowController::GetMadeCount());
    window->close();
    // Closing leaves the deletion to a posted event, and processEvents alone doesn't deliver
    // deferred deletes outside a running event loop, so they are sent explicitly. From here on
    // neither first nor window may be used.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(nullptr, KMAcknowledgmentsWindowController::GetShared());
    KMAcknowledgmentsWindowController& second = KMAcknowledgmentsWindowController::SharedWindowController();
    // The count proves that a new controller was made. Comparing addresses would not, as the new
    // object may land where the old one was.
    EXPECT_EQ(made + 2, KMAcknowledgmentsWindowController::GetMadeCount());
    ASSERT_NE(nullptr, second.GetWindow());
    // Closed and deleted as well, so that no shared controller is left for later tests.
    second.GetWindow()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(nullptr, KMAcknowledgmentsWindowController::GetShared());
}

TEST(KMAcknowledgmentsWindowController, AMissingOrUnreadableTextGivesAClearLineAndUTF8IsReadAsSuch) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string missing = folder.filePath(QStringLiteral("none.txt")).toStdString();
    EXPECT_EQ(QString::fromLatin1(KMAcknowledgmentsWindowController::kMissingText),
              KMAcknowledgmentsWindowController::ReadText(missing));
    // The folder's own path exists but can't be read as a text file, and must give the same line
    // as a missing file.
    EXPECT_EQ(QString::fromLatin1(KMAcknowledgmentsWindowController::kMissingText),
              KMAcknowledgmentsWindowController::ReadText(folder.path().toStdString()));
    const std::string path = folder.filePath(QStringLiteral("text.txt")).toStdString();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before ReadText opens it. Each accented letter is two bytes, such as C3 A9 for é; read as
    // Latin-1 it would become two characters and the comparison would fail.
    std::ofstream(path, std::ios::binary) << "N\xC3\xA9meth L\xC3\xA1szl\xC3\xB3";
    EXPECT_EQ(QString::fromUtf8("Németh László"), KMAcknowledgmentsWindowController::ReadText(path));
}

}  // namespace
