// The text view's clipboard and drag and drop on a real X server, where the clipboard is an X
// selection that other programs read and a drag is an XDND session with its own event loop.
// The suite's Xvfb run (the ctest dragdrop_on_xvfb) runs these tests; on any other platform they are
// skipped. Every wait is bounded, and a drag still running after a while is cancelled with
// Escape, so that a drag that goes wrong fails the test instead of holding it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMimeData>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Views/KMFolioCaretView.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVBoolPreferences.h"

namespace {

using namespace ScriptTesting;
using Range = KVGenericRange<int>;
using Rect = KVGenericRect<int>;

constexpr const char* kHeading = "INT. CAF\xC3\x89 - DAY";  // 15 characters
constexpr const char* kAction = "Tom runs home. He eats soup.";
constexpr int kActionStart = 16;
// The reader side: the format this test program, started again, reads from the clipboard.
constexpr const char* kReadFormatVariable = "KORVEL_READ_CLIPBOARD_FORMAT";
constexpr const char* kReadMark = "CLIPBOARD:";
constexpr int kWaitMs = 20000;

bool OnX() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

std::string Whole(KVFolioText& text) {
    return text
        .GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                 KVFolioText::EmbeddedMarks::kStrip)
        .StdString();
}

QPoint PointAt(KVFolioText& text, int offset) {
    const Rect box = text.GetCharacterRect(KVRangeSpec(offset));
    return QPoint(box.x + 1, box.y + box.height / 2);
}

// A second script window, beside the first.
class SecondWindow {
public:
    SecondWindow() : mDocument(std::make_shared<KVSPDocument>(nullptr)) {
        auto view = std::make_unique<KMFolioTextView>();
        view->SetTheFolioText(mDocument->GetSharedText());
        mView = view.get();
        mWindow.setCentralWidget(view.release());
        mWindow.setGeometry(940, 40, 320, 400);
        mWindow.show();
        FillParagraphs(*mDocument->GetScript(), {{"EXT. ROAD - NIGHT", KVElementTypes::kSceneHeading}});
        Text().SetSelection(KVRangeSpec(0, 0), KVFolioText::CaretDisplay::kHidden);
        mView->GetDisplayPane()->UpdateDisplay();
    }
    QMainWindow& Window() { return mWindow; }
    KMFolioTextView& View() { return *mView; }
    KVSPText& Text() { return *mDocument->GetText(); }

private:
    std::shared_ptr<KVSPDocument> mDocument;
    QMainWindow mWindow;
    KMFolioTextView* mView = nullptr;
};

class KMFolioTextViewOnXTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnX()) GTEST_SKIP() << "needs an X server (the ctest dragdrop_on_xvfb runs these tests)";
        mShell = std::make_unique<apptest::StandInShell>();
        mShell->GetWindow().setGeometry(20, 40, 900, 600);
        mShell->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mShell->GetWindow()));
        FillParagraphs(*mShell->GetDocument().GetScript(),
                       {{kHeading, KVElementTypes::kSceneHeading}, {kAction, KVElementTypes::kAction}});
        Text().SetSelection(KVRangeSpec(0, 0), KVFolioText::CaretDisplay::kHidden);
        Pane().UpdateDisplay();
        Activate(mShell->GetWindow());
    }
    void TearDown() override { mShell.reset(); }

    // Without a window manager the test gives the window the focus itself.
    static void Activate(QWidget& window) {
        window.raise();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kWaitMs));
    }

    KMFolioTextView& View() { return mShell->GetView(); }
    KMFolioTextPP& Pane() { return *View().GetDisplayPane(); }
    KVSPText& Text() { return *mShell->GetDocument().GetText(); }
    static int ActionAt(int offset) { return kActionStart + offset; }

    // A real drag of the selection from this view to the target's point: the press, then the
    // first move starts QDrag's loop, in which a timer moves the pointer to the target and
    // releases it once the target has taken the drag's position (the X server's round trips
    // take their time), or after a while regardless.
    void DragSelection(KMFolioTextView& target, const QPoint& to) {
        const QPoint from = PointAt(Text(), Text().GetRange(KVSelectionRangeSpec()).start + 1);
        QWindow* source = View().window()->windowHandle();
        QWindow* destination = target.window()->windowHandle();
        const QPoint toInWindow = target.mapTo(target.window(), to);
        const QPoint fromInWindow = View().mapTo(View().window(), from);
        int tick = 0;
        bool released = false;
        QTimer driver;
        driver.setInterval(50);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            ++tick;
            if (released) return;
            if (tick == 2) QTest::mouseMove(destination, toInWindow - QPoint(4, 0));
            if (tick >= 4) QTest::mouseMove(destination, toInWindow);
            const bool taken = target.IsDropHovering() && !target.GetCaretView().isHidden();
            if ((tick >= 6 && taken) || tick >= 100) {
                QTest::mouseRelease(destination, Qt::LeftButton, {}, toInWindow);
                released = true;
            }
            // A drag still running long after the release is cancelled rather than held.
            if (tick >= 300) QTest::keyClick(destination, Qt::Key_Escape);
        });
        driver.start();
        QTest::mousePress(source, Qt::LeftButton, {}, fromInWindow);
        QTest::mouseMove(source, fromInWindow + QPoint(3, 0));
        driver.stop();
        // QDrag's loop has ended here; the drop's last messages may still be on the way.
        QTest::qWait(200);
        EXPECT_TRUE(released) << "the drag ended before the pointer was released";
    }

    std::shared_ptr<kvtest::BoolPreferencesFactory::Values> mPrefs =
        std::make_shared<kvtest::BoolPreferencesFactory::Values>();
    kvtest::BoolPreferencesInstalled mPrefsInstalled{"test.view", mPrefs};
    std::unique_ptr<apptest::StandInShell> mShell;
};

// ---- The clipboard ---------------------------------------------------------------------------

TEST_F(KMFolioTextViewOnXTest, CopyInOneScriptWindowAndPasteInAnother) {
    SecondWindow second;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second.Window()));
    Activate(mShell->GetWindow());
    Pane().SetSelection(KVRangeSpec(ActionAt(4), ActionAt(8)), true);
    ASSERT_TRUE(Pane().ExecuteCommand(13));  // Copy

    Activate(second.Window());
    KMFolioTextPP& theirs = *second.View().GetDisplayPane();
    theirs.SetSelection(KVRangeSpec(0, 0), true);
    ASSERT_TRUE(theirs.ExecuteCommand(14));  // Paste
    EXPECT_EQ(0u, Whole(second.Text()).find("runs")) << Whole(second.Text());
}

// Another program reads what the view copied: this test program, started again on the same
// display, asks the X server for the clipboard in one format while this one serves it.
std::string ReadClipboardFromAnotherProgram(const char* format) {
    QProcess reader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kReadFormatVariable), QString::fromLatin1(format));
    reader.setProcessEnvironment(environment);
    reader.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=KMClipboardReaderOnX.*")});
    if (!reader.waitForStarted(kWaitMs)) return "(reader did not start)";
    // This side's event loop answers the X server's requests for the clipboard meanwhile.
    if (!QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, kWaitMs)) {
        reader.kill();
        reader.waitForFinished();
        return "(reader timed out)";
    }
    const QString output = QString::fromUtf8(reader.readAllStandardOutput());
    const int mark = output.indexOf(QLatin1String(kReadMark));
    if (mark < 0) return "(no clipboard in the reader's output)";
    const QString hex =
        output.mid(mark + static_cast<int>(std::strlen(kReadMark))).section(u'\n', 0, 0).trimmed();
    return QByteArray::fromHex(hex.toLatin1()).toStdString();
}

TEST_F(KMFolioTextViewOnXTest, TheCopiedTextIsUTF8PlainTextForOtherPrograms) {
    Pane().SetSelection(KVRangeSpec(0, 15), true);  // the heading, with its É
    ASSERT_TRUE(Pane().ExecuteCommand(13));
    EXPECT_EQ(kHeading, ReadClipboardFromAnotherProgram("text/plain;charset=utf-8"));
    EXPECT_EQ(kHeading, ReadClipboardFromAnotherProgram("text/plain"));
    // The scrap goes under its own type.
    EXPECT_FALSE(ReadClipboardFromAnotherProgram("com.korvel.scrap.folio").empty());
    // This program reads it back through QClipboard as any other program's data.
    const QMimeData* own = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(kHeading, own->data(QStringLiteral("text/plain;charset=utf-8")).toStdString());
}

// The reader started by ReadClipboardFromAnotherProgram; skipped in every other run.
TEST(KMClipboardReaderOnX, PrintsTheClipboardInTheAskedFormat) {
    const char* format = std::getenv(kReadFormatVariable);
    if (!format || !OnX()) GTEST_SKIP() << "run by KMFolioTextViewOnXTest";
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(nullptr, data);
    std::cout << kReadMark << data->data(QString::fromLatin1(format)).toHex().toStdString() << std::endl;
}

// ---- Drags ---------------------------------------------------------------------------------

TEST_F(KMFolioTextViewOnXTest, ADragWithinTheWindowMoves) {
    Pane().SetSelection(KVRangeSpec(ActionAt(4), ActionAt(8)), true);  // "runs"
    DragSelection(View(), PointAt(Text(), ActionAt(23)));              // before "soup."
    const std::string after = Whole(Text());
    EXPECT_NE(std::string::npos, after.find("Tom home. He eats runs")) << after;
    EXPECT_EQ(std::string::npos, after.find("Tom runs")) << after;
    EXPECT_FALSE(View().IsDraggingSelection());
}

TEST_F(KMFolioTextViewOnXTest, ADragIntoAnotherWindowCopies) {
    SecondWindow second;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second.Window()));
    Activate(mShell->GetWindow());
    const std::string before = Whole(Text());
    Pane().SetSelection(KVRangeSpec(ActionAt(4), ActionAt(8)), true);
    DragSelection(second.View(), PointAt(second.Text(), 3));
    EXPECT_EQ(before, Whole(Text()));
    EXPECT_NE(std::string::npos, Whole(second.Text()).find("runs")) << Whole(second.Text());
}

}  // namespace
