// The program's stand-in start: one window over a new screenplay, and the event loop ending when
// the window closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

#include "Common/App/KVApp.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElement.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APShortScene.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace {

TEST(KMStandInShellTest, ShowsOneWindowOverANewScreenplayAndQuitsWhenItCloses) {
    apptest::StandInShell shell;
    // Its window is no document window, so the display manager knows no front document.
    EXPECT_EQ(nullptr, KVApp::GetApp()->GetActiveDocumentPtr());
    EXPECT_FALSE(shell.GetDocument().GetScript()->GetElements().GetElements().empty());
    EXPECT_EQ(0, shell.GetDocument().GetText()->GetTextLength());
    EXPECT_FALSE(shell.GetDocument().IsModified());
    bool shown = false;
    QTimer::singleShot(0, &shell.GetWindow(), [&shell, &shown] {
        shown = shell.GetWindow().isVisible();
        shell.GetWindow().close();
    });
    // A window that never closed would otherwise hold the suite; the loop's answer tells which.
    // The guard goes with the test: left to fire during a later test, its exit made every event
    // loop of the process return at once (menus and dialogs closed as soon as they opened).
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(30000);
    EXPECT_EQ(0, shell.Run());
    EXPECT_TRUE(shown);
    EXPECT_EQ(QStringLiteral("Korvel"), shell.GetWindow().windowTitle());
    EXPECT_FALSE(shell.GetWindow().isVisible());
}

// A scene typed into the window: Return and Tab follow the element rules, through the view's keys.
TEST(KMStandInShellTest, AScreenplayIsTypedWithTheElementRules) {
    using namespace ScriptTesting::ElementShorthands;
    using Paragraphs = std::vector<ScriptTesting::SCParagraph>;
    apptest::StandInShell shell;
    shell.Show();
    QWidget& view = shell.GetView();
    apptest::TypeShortScene(view);
    KVScript& script = *shell.GetDocument().GetScript();
    EXPECT_EQ((Paragraphs{{"INT. HOUSE - DAY", SH}, {"Bob runs in.", A}, {"BOB", C}, {"Hello.", D}}),
              ScriptTesting::ParagraphsOf(script));
    shell.GetWindow().close();
}

}  // namespace
