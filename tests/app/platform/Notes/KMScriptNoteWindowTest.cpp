// The omitted-scene text window under the offscreen platform: opened by a double click on the
// marker, typed into, and closed by the writer, once or twice.
#include "app/platform/Notes/KMScriptNoteWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Embedded/KVEmbeddedOmittedScene.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "engine/embed/TEEmbedQueries.h"
#include "script/Document/KVSPDocument.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVBoolPreferences.h"

namespace {

using namespace ScriptTesting;

std::string TextOf(KVFolioText& text) {
    return text
        .GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                 KVFolioText::EmbeddedMarks::kKeep)
        .StdString();
}

class KMScriptNoteWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        KVAbstractSingleton<KVScriptNoteWindowFactory>::SetInstance(
            std::make_unique<KMScriptNoteWindowFactory>());
        mPresenter = KVDialogUtils::SetPresenter([this](const KVAlertRequest&) {
            ++mQuestions;
            return 1;  // the second button shown: view the scene's text
        });
        mShell.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mShell.GetWindow()));
        KVScript& script = *mShell.GetDocument().GetScript();
        FillParagraphs(script, {{"INT. HOUSE - DAY", KVElementTypes::kSceneHeading},
                                {"Rain.", KVElementTypes::kAction},
                                {"EXT. ROAD", KVElementTypes::kSceneHeading},
                                {"Cars pass.", KVElementTypes::kAction}});
        script.ScriptChanged();
        script.GetSceneList().Rebuild(script);
        ASSERT_EQ(KVScene::EditResult::kDone, KVScene(0, &Text()).Omit());
        Text().SetSelection(KVRangeSpec(4, 4), KVFolioText::CaretDisplay::kHidden);
        mShell.GetDocument().SetModified(false);
        View().GetDisplayPane()->UpdateDisplay();
        View().repaint();
        QApplication::processEvents();
    }
    void TearDown() override {
        Notes().CloseTextWindow();
        QApplication::processEvents();
        KVDialogUtils::SetPresenter(mPresenter);
        KVAbstractSingleton<KVScriptNoteWindowFactory>::Reset();
    }

    KMFolioTextView& View() { return mShell.GetView(); }
    KVSPText& Text() { return *mShell.GetDocument().GetText(); }
    KVScriptNoteMgr& Notes() { return Text().GetScriptNoteMgr(); }
    KMScriptNoteWindow* Window() { return dynamic_cast<KMScriptNoteWindow*>(Notes().GetTextWindow()); }
    std::string MarkerText() {
        KVEmbeddedOmittedScene marker(Text().GetEmbeddedRefAt(0).GetEngineObject());
        return TextOf(*marker.GetText());
    }
    // Double-clicks the marker at the start of the screenplay inside its box in the view.
    void DoubleClickMarker() {
        const KVGenericRect<int> box = Text().GetCharacterRect(KVRangeSpec(0));
        const QPoint at(box.x + box.width / 4, box.y + box.height / 2);
        QTest::mouseClick(&View(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(&View(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(&View(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }

    std::shared_ptr<kvtest::BoolPreferencesFactory::Values> mPrefs =
        std::make_shared<kvtest::BoolPreferencesFactory::Values>();
    kvtest::BoolPreferencesInstalled mPrefsInstalled{"test.notewin", mPrefs};
    apptest::StandInShell mShell;
    KVDialogUtils::Presenter mPresenter;
    int mQuestions = 0;
};

// Before, the marker drew into a graphics of its own, so nothing showed on screen, and a click on
// it was compared with its place unscaled, so it missed at the screen's 96 dots per inch.
TEST_F(KMScriptNoteWindowTest, ADoubleClickOnTheMarkerOpensItsTextAndTheWritersEditsStayAfterClosing) {
    const QImage picture = View().grab().toImage();
    const KVGenericRect<int> box = Text().GetCharacterRect(KVRangeSpec(0));
    int ink = 0;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x)
            if (qGray(picture.pixel(QPoint(x, y) * picture.devicePixelRatio())) < 96) ++ink;
    EXPECT_GT(ink, 10);  // the marker's triangle is seen where the scene was

    DoubleClickMarker();
    EXPECT_EQ(1, mQuestions);
    KMScriptNoteWindow* window = Window();
    ASSERT_NE(nullptr, window);
    QWidget* widget = window->GetWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    EXPECT_EQ(QString::fromLatin1(KMScriptNoteWindow::kWindowTitle), widget->windowTitle());
    EXPECT_EQ("INT. HOUSE - DAY\rRain.", TextOf(*window->GetText()));

    KMFolioTextView& typed = window->GetController()->GetTextView();
    QTest::keyClicks(&typed, "Wet ");
    EXPECT_EQ("Wet INT. HOUSE - DAY\rRain.", TextOf(*window->GetText()));
    EXPECT_EQ("INT. HOUSE - DAY\rRain.", MarkerText());
    widget->resize(520, 310);
    QApplication::processEvents();
    // The text wraps at the window's width, not at the page's.
    EXPECT_EQ(typed.width(), window->GetText()->GetViewRect().width);

    const QPointer<QWidget> watched(widget);
    widget->close();  // as the title bar's close button does
    EXPECT_EQ(nullptr, Notes().GetTextWindow());
    EXPECT_EQ("Wet INT. HOUSE - DAY\rRain.", MarkerText());
    KVEmbeddedOmittedScene marker(Text().GetEmbeddedRefAt(0).GetEngineObject());
    EXPECT_EQ(520, marker.GetBounds().width);
    EXPECT_EQ(310, marker.GetBounds().height);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());

    // Opened again, the window has the size it was closed with.
    DoubleClickMarker();
    ASSERT_NE(nullptr, Window());
    EXPECT_EQ(QSize(520, 310), Window()->GetWidget()->size());
}

// Before, the window's own close event came back into the manager that was closing it, which
// committed twice and deleted the window twice.
TEST_F(KMScriptNoteWindowTest, ClosedByTheManagerAndThenByTheWriterTheWindowCommitsOnce) {
    Notes().OpenTextWindowAt(0);
    ASSERT_NE(nullptr, Window());
    QWidget* widget = Window()->GetWidget();
    const QPointer<QWidget> watched(widget);
    Window()->GetText()->InsertTextAt(KVString("Cold "), KVRangeSpec(0));
    Notes().CloseTextWindow();
    EXPECT_EQ(nullptr, Notes().GetTextWindow());
    EXPECT_FALSE(widget->isVisible());
    widget->close();
    Notes().CloseTextWindow();
    EXPECT_EQ("Cold INT. HOUSE - DAY\rRain.", MarkerText());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());

    // Opening a second window commits and closes the first.
    Notes().OpenTextWindowAt(0);
    QWidget* first = Window()->GetWidget();
    Window()->GetText()->InsertTextAt(KVString("Very "), KVRangeSpec(0));
    Notes().OpenTextWindowAt(0);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ("Very Cold INT. HOUSE - DAY\rRain.", MarkerText());
    EXPECT_EQ("Very Cold INT. HOUSE - DAY\rRain.", TextOf(*Window()->GetText()));
}

}  // namespace
