// The launch sequence over the stand-in documents: did-finish-launching opens one window over a
// new screenplay, File > New another, and the application object's end closes them all.
#include "app/platform/Shell/KMStandInDocuments.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>

#include <memory>

#include "app/platform/Shell/KMKorvelApp.h"
#include "app/platform/Shell/KMStandInShell.h"
#include "platform/App/KMPlatform.h"
#include "script/Document/KVSPDocument.h"

namespace {

// Counts the top-level widgets that are showing at this moment; hidden ones still in the list add
// nothing.
int VisibleWindows() {
    int visible = 0;
    for (const QWidget* window : QApplication::topLevelWidgets()) visible += window->isVisible() ? 1 : 0;
    return visible;
}

TEST(KMStandInDocumentsTest, TheLaunchOpensOneWindowAndTheApplicationsEndClosesEveryWindow) {
    KMPlatform::Install();
    // Windows left by other tests may be showing, so the counts below are taken relative to this
    // one.
    const int before = VisibleWindows();
    {
        auto documents = std::make_unique<KMStandInDocuments>();
        // The application takes ownership on the next line; this reference stays good until the
        // application ends with the block.
        KMStandInDocuments& shells = *documents;
        KMKorvelApp app(std::move(documents));
        app.Launch();
        // Launch alone opens nothing; the first window comes with did-finish-launching.
        EXPECT_FALSE(app.HasOpenDocuments());
        app.ApplicationDidFinishLaunching();
        ASSERT_EQ(shells.GetShells().size(), 1u);
        KMStandInShell& first = *shells.GetShells().front();
        EXPECT_TRUE(first.GetWindow().isVisible());
        EXPECT_EQ(app.GetActiveDocumentPtr(), &first.GetDocument());

        app.ApplicationDidFinishLaunching();  // a second did-finish opens nothing more
        EXPECT_EQ(shells.GetShells().size(), 1u);
        EXPECT_EQ(app.NewDocument(), 1);
        ASSERT_EQ(shells.GetShells().size(), 2u);
        // The newest document becomes the active one.
        EXPECT_EQ(app.GetActiveDocumentPtr(), &shells.GetShells().back()->GetDocument());
        EXPECT_EQ(VisibleWindows(), before + 2);
        EXPECT_EQ(KMKorvelApp::GetNestingCount(), 0);
    }
    // Checked after the block, because the application's destructor is what closes the windows.
    EXPECT_EQ(VisibleWindows(), before);
    EXPECT_EQ(KVApp::GetApp(), nullptr);
}

}  // namespace
