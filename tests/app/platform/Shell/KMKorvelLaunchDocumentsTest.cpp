// The launch over the real documents: one new screenplay in its window, the front document as
// the display manager follows it, a further one on request, and every window gone at the end.
#include "app/platform/Shell/KMKorvelLaunchDocuments.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>

#include "Common/Prefs/KVPreferences.h"
#include "app/Shell/KVKorvelApp.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Shell/KMApplicationParts.h"
#include "app/platform/Shell/KMKorvelApp.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "navigator/Window/KVNavigatorPreferences.h"
#include "navigator/Window/KVNavigatorWindow.h"
#include "platform/Document/KMDocument.h"

namespace {

int VisibleWindows() {
    int visible = 0;
    for (const QWidget* window : QApplication::topLevelWidgets()) visible += window->isVisible() ? 1 : 0;
    return visible;
}

QWidget* WindowOf(const KMNSDocument& document) {
    return document.GetFirstWindowController()->GetWindow();
}

TEST(KMKorvelLaunchDocumentsTest, TheLaunchOpensOneScriptWindowAndTheApplicationsEndClosesEveryWindow) {
    KMApplicationParts::Install();
    // The navigator was shown when the program last ended (an earlier test's quit may have hidden it).
    KVPreferences().SetBool(KVNavigatorPreferences::kVisible, true);
    const int before = VisibleWindows();
    // The navigator window is made once a process: after an earlier application's end there is none.
    const int navigators =
        !KVNavigatorSingleton::TryGetNavigator() || KVNavigatorSingleton::TryGetNavigatorWindow();
    {
        KMKorvelApp app(std::make_unique<KMKorvelLaunchDocuments>());
        app.Launch();
        EXPECT_FALSE(app.HasOpenDocuments());
        app.ApplicationDidFinishLaunching();
        const auto documents = KMDocumentController::GetShared().GetDocuments();
        ASSERT_EQ(1u, documents.size());
        ASSERT_TRUE(QTest::qWaitForWindowActive(WindowOf(*documents.front())));
        // The launch registered the display manager: the new window is the front document.
        EXPECT_EQ(documents.front()->GetMacDocument()->GetCoreDocument(), app.GetActiveDocumentPtr());

        app.ApplicationDidFinishLaunching();  // a second did-finish opens nothing more
        EXPECT_EQ(1u, KMDocumentController::GetShared().GetDocuments().size());
        EXPECT_EQ(1, app.NewDocument());
        const auto two = KMDocumentController::GetShared().GetDocuments();
        ASSERT_EQ(2u, two.size());
        ASSERT_TRUE(QTest::qWaitForWindowActive(WindowOf(*two.back())));
        EXPECT_EQ(two.back()->GetMacDocument()->GetCoreDocument(), app.GetActiveDocumentPtr());
        // The two script windows and the navigator, shown at the launch's end as it was last.
        EXPECT_EQ(before + 2 + navigators, VisibleWindows());
        EXPECT_EQ(0, KMKorvelApp::GetNestingCount());
    }
    EXPECT_TRUE(KMDocumentController::GetShared().GetDocuments().empty());
    EXPECT_EQ(before, VisibleWindows());
    EXPECT_EQ(nullptr, KVApp::GetApp());
    KVDisplayMgr::Reset();
}

}  // namespace
