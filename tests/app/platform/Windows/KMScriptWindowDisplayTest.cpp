// The script window the X server showed when the real program was typed into on an Xvfb display
// (tests/app/xvfb/korvel_on_xvfb.py writes its picture and runs this) against the same scene typed
// here into a new screenplay's script window under the offscreen platform. Without that picture
// there is nothing to compare: skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APBoardParts.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/app/support/APShortScene.h"

namespace {

// The environment variable naming the picture, a PPM of the text view as the X server showed it.
constexpr const char* kPictureVariable = "KORVEL_XVFB_PICTURE";

TEST(KMScriptWindowDisplayTest, TheOffscreenRenderOfTheTypedSceneIsWhatTheXServerShowed) {
    const QString path = qEnvironmentVariable(kPictureVariable);
    if (path.isEmpty()) GTEST_SKIP() << kPictureVariable << " names no picture of the program on a display";
    const QImage shown = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shown.isNull()) << path.toStdString();
    apptest::DocumentEnvironment environment;
    // The program's scripts have their boards, so the window shows the story map above the text.
    const apptest::BoardParts boards;
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
    ASSERT_NE(nullptr, document);
    auto* controller = dynamic_cast<KMScriptWindowController*>(document->GetFirstWindowController());
    ASSERT_NE(nullptr, controller);
    KMKorvelDocumentWindow* window = controller->GetWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The scene the script types with X key events.
    KMFolioTextView* view = controller->GetTextView();
    ASSERT_NE(nullptr, view);
    view->setFocus(Qt::ActiveWindowFocusReason);
    apptest::TypeShortScene(*view);
    apptest::TypeAPageOfDialogue(*view);
    QCoreApplication::processEvents();
    const QImage rendered = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), rendered.size());
    // The caret blinks on its own clock in each program: its place is left out.
    KVSPText& text = *dynamic_cast<KMSPDocument&>(*document->GetMacDocument()).GetSPDocument()->GetText();
    const KVGenericRect<int> box =
        text.GetCharacterRect(KVRangeSpec(text.GetRange(KVSelectionRangeSpec()).start));
    const QRect caret = QRect(box.x, box.y, box.width, box.height).adjusted(-4, -2, 4, 2);
    int different = 0;
    QRect differing;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (!caret.contains(x, y) && shown.pixel(x, y) != rendered.pixel(x, y)) {
                ++different;
                differing |= QRect(x, y, 1, 1);
            }
    // The render is kept beside the picture, for a look at what differs.
    if (different) rendered.save(path + QStringLiteral(".offscreen.png"));
    EXPECT_EQ(0, different) << "within x " << differing.left() << ".." << differing.right() << ", y "
                            << differing.top() << ".." << differing.bottom();
}

}  // namespace
