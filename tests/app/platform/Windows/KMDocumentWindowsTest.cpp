// The windows of documents, with real Qt windows: the one-way closing flag, the script window's
// frame rules, the notifications of activation and of the window's end, the window object's
// queries, and the split arrangement a script answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVODataStream.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Rich/KVRTText.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMRTDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/SplitView/KMTextView.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMDocumentToolbar.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMRTWindow.h"
#include "app/platform/Windows/KMSPWindow.h"
#include "app/platform/Windows/KMScriptWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "app/platform/Windows/KMTextDocumentWindow.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/support/KVTestSupport.h"

namespace {

using Show = KMKorvelDocument::Show;

// The cast result is dereferenced unchecked, so pass only documents whose Mac document is a
// KMSPDocument, such as those made by DocumentWithBlankScriptDoc.
KMSPDocument& MacScriptOf(const KMNSDocument& document) {
    return *dynamic_cast<KMSPDocument*>(document.GetMacDocument());
}

// Runs both window classes through their common base. A refused close leaves the window visible
// and the flag false; an allowed one hides the window and sets the flag for good.
TEST(KMKorvelDocumentWindowTest, TheClosingFlagIsSetOnceTheWindowClosesAndNeverCleared) {
    struct Case {
        bool guardAllows;
        bool closing;
    };
    // Each case builds new windows, because a window that has closed once can't be brought back to
    // the unset flag that the first check expects.
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        KMScriptWindow script;
        KMTextDocumentWindow text;
        for (KMKorvelDocumentWindow* window : std::vector<KMKorvelDocumentWindow*>{&script, &text}) {
            // The guard holds a reference to the loop's case, which outlives both windows of this
            // iteration.
            window->SetCloseGuard([&c] { return c.guardAllows; });
            window->show();
            EXPECT_FALSE(window->IsClosing());
            window->close();
            EXPECT_EQ(c.closing, window->IsClosing()) << c.guardAllows;
            EXPECT_EQ(!c.closing, window->isVisible()) << c.guardAllows;
            // Shown again, a closed window still counts as closing.
            window->show();
            EXPECT_EQ(c.closing, window->IsClosing()) << c.guardAllows;
            // An empty guard lets the close through. For the refusing case this is the first close
            // that succeeds, so the flag turns true only here; for the allowing case it closes the
            // window a second time and the flag stays true.
            window->SetCloseGuard({});
            window->close();
            EXPECT_TRUE(window->IsClosing());
        }
    }
}

TEST(KMScriptWindowTest, TheOriginIsNotSetAloneAndAClosingWindowKeepsItsFrame) {
    KMScriptWindow window;
    window.show();
    const QRect first(40, 50, 600, 400);
    window.SetFrame(first);
    // Only the size is compared with the request. The position is read back from the window below,
    // so the next check doesn't depend on where the platform put it.
    EXPECT_EQ(first.size(), window.geometry().size());
    const QPoint origin = window.geometry().topLeft();
    // The offset makes an applied move visible: an origin of (40, 50) would become (140, 150), but
    // it must stay as it was.
    window.SetFrameOrigin(origin + QPoint(100, 100));
    EXPECT_EQ(origin, window.geometry().topLeft());
    window.close();
    // Once the window is closing the new frame is ignored, so the size stays 600 by 400 and does
    // not become 300 by 200.
    window.SetFrame(QRect(10, 10, 300, 200));
    EXPECT_EQ(first.size(), window.geometry().size());
}

class KMDocumentWindowsTest : public ::testing::Test {
protected:
    // Built before each test body and destroyed after it, so documents and recorders local to a
    // test go away while the environment still exists.
    apptest::DocumentEnvironment mEnvironment;
};

TEST_F(KMDocumentWindowsTest, TheActivatedWindowTellsItsWindowObject) {
    KMKorvelDocument* a = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kShown);
    KMKorvelDocument* b = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kShown);
    // Created after both windows are shown, so activations caused by opening them aren't among the
    // recorded posts.
    apptest::NotificationRecorder recorder({KMDocumentWindowController::kActivatedNotification});
    const void* senderA = MacScriptOf(*a).GetDocumentWindow()->GetSubjectSender();
    const void* senderB = MacScriptOf(*b).GetDocumentWindow()->GetSubjectSender();
    // The window system's activation, delivered as it comes (offscreen has no window manager).
    for (KMKorvelDocument* document : {a, b, b}) {
        // sendEvent delivers before it returns and doesn't take ownership, so the event can live
        // on the stack and the posts come in the order of the loop. The second window is activated
        // twice to show that a repeated activation is announced again.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(document->GetFirstWindowController()->GetWindow(), &activate);
    }
    using Post = apptest::NotificationRecorder::Post;
    const std::string name = KMDocumentWindowController::kActivatedNotification;
    EXPECT_EQ((std::vector<Post>{{name, senderA}, {name, senderB}, {name, senderB}}), recorder.GetPosts());
}

TEST_F(KMDocumentWindowsTest, TheWindowObjectReachesTheScriptTextAndItsPane) {
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kShown);
    KMSPDocument& mac = MacScriptOf(*document);
    KMSPWindow* window = mac.GetSPWindow();
    ASSERT_NE(nullptr, window);
    KVSPDocument* core = mac.GetSPDocument();
    // The static cast relies on the first window controller of a shown script document being a
    // KMScriptWindowController.
    auto& controller = static_cast<KMScriptWindowController&>(*document->GetFirstWindowController());
    EXPECT_EQ(controller.GetTextView()->GetDisplayPane(), window->GetActiveTextPane());
    EXPECT_EQ(window->GetActiveTextPane(), window->GetTextDisplay());
    EXPECT_EQ(core->GetText(), window->GetText());
    EXPECT_EQ(core->GetSharedText(), window->GetSharedText());
    EXPECT_EQ(core->GetText(), KMSPWindow::GetSPText(window));
    EXPECT_EQ(core, window->GetSPDocument());
    EXPECT_EQ(&mac, window->GetDocument());
    // The static query accepts a null window and answers null, so callers needn't check first.
    EXPECT_EQ(nullptr, KMSPWindow::GetSPText(nullptr));
    // The frame the document sets is the Qt window's.
    window->SetFrame({30, 40, 640, 480});
    EXPECT_EQ(QSize(640, 480), controller.GetWindow()->geometry().size());
    // Typed text reaches the document through the window's view.
    QTest::keyClicks(controller.GetTextView(), "EXT. ROOF");
    // Four characters, a space and four more make 9. The total equals what was typed, so the blank
    // script started with a length of 0.
    EXPECT_EQ(9, core->GetText()->GetTextLength());
}

// The arrangement a state describes, whether it came from the window's layout (tag and version 0)
// or from the record's explicit constructor.
bool SameLayout(const KVSplitViewState& a, const KVSplitViewState& b) {
    // Both states must be valid, so two invalid ones never count as the same layout. The second
    // panel is compared by kind only; its mode is left out.
    return a.IsValid() && b.IsValid() && a.GetOrientation() == b.GetOrientation() &&
           a.GetActivePanel() == b.GetActivePanel() && a.GetKind(1) == b.GetKind(1) &&
           a.GetMode(1) == b.GetMode(1) && a.GetKind(2) == b.GetKind(2);
}

// Before, a script without a laid-out script window answered a state of all zeros, which the
// record writer refuses, so saving such a script failed.
TEST_F(KMDocumentWindowsTest, AScriptAlwaysAnswersASplitStateThatCanBeWritten) {
    const KVSplitViewState empty;
    const KVSplitViewState expected = KMSPWindow::DefaultSplitViewState();
    EXPECT_EQ(KVSplitViewState::kScriptPanel, expected.GetKind(1));
    EXPECT_EQ(KVSplitViewState::kPageViewMode, expected.GetMode(1));
    EXPECT_EQ(KVSplitViewState::kOnePanel, expected.GetOrientation());
    EXPECT_EQ(1, expected.GetActivePanel());
    // Makes sure that the default differs from the empty state applied below, so the two can be
    // told apart.
    EXPECT_FALSE(expected == empty);
    // The two sources cover a script that has a window, though a hidden one, and a script that is
    // only data.
    KMKorvelDocument* windowed = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
    KMSPDocument dataOnly;
    for (KMSPDocument* document : {&MacScriptOf(*windowed), &dataOnly}) {
        EXPECT_TRUE(SameLayout(expected, document->GetSplitViewState()));
        // What the screenplay document writes with itself.
        EXPECT_TRUE(SameLayout(expected, document->GetSPDocument()->GetSplitViewState()));
        // Applying the empty state must not replace the answer: the document still describes the
        // default one-panel layout afterwards.
        document->ApplySplitViewState(empty);
        EXPECT_TRUE(SameLayout(expected, document->GetSplitViewState()));
    }
}

// A script document kept as data that keeps the split state its reading hands it.
class SplitStateReader : public KMSPDocument {
public:
    // The base method isn't called, so the state is only recorded here and no window is arranged.
    void ApplySplitViewState(const KVSplitViewState& state) override { applied = state; }
    // Stays default-constructed until a reading hands over a state; a later one replaces it.
    KVSplitViewState applied;
};

TEST_F(KMDocumentWindowsTest, AScriptSavedFromItsWindowReadsBackWithTheOnePanelState) {
    KMKorvelDocument* windowed = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
    KMSPDocument dataOnly;
    for (KMSPDocument* source : {&MacScriptOf(*windowed), &dataOnly}) {
        KVMemObject block;
        {
            // The inner scope ends the output stream before the block is rewound and read.
            KVODataStream out(block);
            source->GetSPDocument()->Write(out);
        }
        // Writing has moved the position, so the reading must be set back to the start of the
        // record.
        block.SetPosition(0);
        // A new reader for each source keeps the state read from the first from passing for the
        // second's.
        SplitStateReader reader;
        KVIDataStream in(block);
        reader.GetSPDocument()->Read(in);
        EXPECT_TRUE(SameLayout(KMSPWindow::DefaultSplitViewState(), reader.applied));
    }
}

TEST_F(KMDocumentWindowsTest, TheWindowsEndIsAnnouncedWithItsSenderOrWithoutOne) {
    apptest::NotificationRecorder recorder({KMDocumentWindow::kDeactivatedNotification});
    {
        // The scope destroys the document before the posts are examined. Having no window, it is
        // announced exactly once, with a null sender.
        KMSPDocument dataOnly;
        EXPECT_EQ(nullptr, dataOnly.GetDocumentWindow());
    }
    using Post = apptest::NotificationRecorder::Post;
    const std::string name = KMDocumentWindow::kDeactivatedNotification;
    EXPECT_EQ((std::vector<Post>{{name, nullptr}}), recorder.GetPosts());
    // Drops the post of the windowless document, so that the loop at the end sees only posts with
    // the window as sender.
    recorder.Clear();
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kShown);
    // Taken while the window still exists. After the close the address is only compared, never
    // dereferenced.
    const void* window = MacScriptOf(*document).GetDocumentWindow()->GetSubjectSender();
    // The user closes the window: the document closes with it.
    document->GetFirstWindowController()->GetWindow()->close();
    EXPECT_TRUE(document->IsClosed());
    // A closed document has left the controller's list but can still be queried here.
    // DestroyRemoved must follow the last use of the pointer.
    EXPECT_FALSE(KMDocumentController::GetShared().Contains(*document));
    KMDocumentController::GetShared().DestroyRemoved();
    // Without this the loop below would pass on an empty list. The number of posts is left open;
    // only their sender is fixed.
    ASSERT_FALSE(recorder.GetPosts().empty());
    for (const Post& post : recorder.GetPosts()) EXPECT_EQ(window, post.second);
}

TEST_F(KMDocumentWindowsTest, ASecuredScriptIsSavedAsItsOwnKind) {
    KMSPDocument document;
    EXPECT_EQ(6, document.GetSaveFileKind());
    // The flag is set on the script document, yet the Mac document's answer follows it, from 6 to
    // 7, with no further call.
    document.GetSPDocument()->SetSecured(true);
    EXPECT_EQ(7, document.GetSaveFileKind());
}

TEST_F(KMDocumentWindowsTest, SavingACopyTellsThatTheDocumentIsBeingSavedThenThatItWillSave) {
    // Declared first so that the folder outlives the document that saves into it.
    kvtest::TempDir folder;
    KMSPDocument document;
    apptest::NotificationRecorder recorder(
        {KMFolioDocument::kBeingSavedNotification, KMFolioDocument::kWillSaveNotification});
    EXPECT_TRUE(document.SaveCopy(KVFileSpec(folder.File("Copy.kvx"))));
    using Post = apptest::NotificationRecorder::Post;
    // Comparing whole vectors fixes the order and the count: one post of each kind, both with a
    // null sender because this document has no window.
    EXPECT_EQ((std::vector<Post>{{KMFolioDocument::kBeingSavedNotification, nullptr},
                                 {KMFolioDocument::kWillSaveNotification, nullptr}}),
              recorder.GetPosts());
}

TEST_F(KMDocumentWindowsTest, TheDocumentOfAScriptIsFoundWhateverTheOrder) {
    // Both documents are open before either is looked up, so a search that always answered the
    // first or the latest one would fail for the other.
    KMKorvelDocument* a = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
    KMKorvelDocument* b = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
    for (KMKorvelDocument* document : {a, b}) {
        KMSPDocument& mac = MacScriptOf(*document);
        EXPECT_EQ(&mac, KMSPDocument::FindDocumentOfScript(*mac.GetSPDocument()->GetScript()));
    }
    KMSPDocument dataOnly;
    // A document kept only as data isn't found through its script, so callers must expect null.
    EXPECT_EQ(nullptr, KMSPDocument::FindDocumentOfScript(*dataOnly.GetSPDocument()->GetScript()));
}

TEST_F(KMDocumentWindowsTest, ATextDocumentShowsItsTextInOnePanel) {
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankTextDoc(Show::kShown);
    ASSERT_NE(nullptr, document);
    // As with MacScriptOf, the cast is dereferenced directly and relies on a blank text document
    // holding a KMRTDocument.
    auto& mac = *dynamic_cast<KMRTDocument*>(document->GetMacDocument());
    KMRTWindow* window = mac.GetRTWindow();
    ASSERT_NE(nullptr, window);
    KVRTDocument* core = mac.GetRTDocument();
    ASSERT_NE(nullptr, window->GetPanel());
    // The panel is the text view inside its view controller (ruler, scroll bars, placards).
    ASSERT_NE(nullptr, window->GetPanelView());
    EXPECT_EQ(window->GetPanelView()->GetWidget(),
              document->GetFirstWindowController()->GetWindow()->centralWidget());
    EXPECT_EQ(window->GetPanel(), &window->GetPanelView()->GetTextView());
    EXPECT_NE(nullptr, window->GetRuler());
    EXPECT_EQ(window->GetPanel()->GetDisplayPane(), window->GetActiveTextPane());
    EXPECT_EQ(window->GetActiveTextPane(), window->GetTextDisplay());
    EXPECT_EQ(core->GetText(), window->GetText());
    // The shared pointer must refer to the very object the document holds, not to a copy of the
    // text.
    EXPECT_EQ(core->GetText(), window->GetSharedText().get());
    EXPECT_EQ(core->GetText(), window->GetPanel()->GetFolioText());
    // A text document is always saved as the native kind, and its save panel offers only that.
    EXPECT_EQ(6, mac.GetSaveFileKind());
    EXPECT_EQ(std::vector<std::string>{KVDocumentTypes::kNative},
              document->WritableTypesForSaveOperation(KMNSDocument::SaveOperation::kSaveTo));
    QTest::keyClicks(window->GetPanel(), "Notes");
    EXPECT_EQ(5, core->GetText()->GetTextLength());
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    // Qt drops an event filter when the filter object is destroyed, so a counter may go away
    // before its widget. Paints of child widgets aren't counted.
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // Returning false passes the event on, so the widget still paints itself.
        return false;
    }
    int paints = 0;
};

TEST_F(KMDocumentWindowsTest, AToolbarChangeInOneWindowRedrawsEveryVisibleDocumentWindow) {
    KMKorvelDocument* a = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kShown);
    KMKorvelDocument* b = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kShown);
    KMKorvelDocument* hidden = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
    // addToolBar hands the toolbar to the window, which deletes it; the raw pointer is valid as
    // long as that window lives.
    auto* toolbar = new KMDocumentToolbar;
    a->GetFirstWindowController()->GetWindow()->addToolBar(toolbar);
    for (KMKorvelDocument* document : {a, b})
        ASSERT_TRUE(QTest::qWaitForWindowExposed(document->GetFirstWindowController()->GetWindow()));
    // Delivers the paints left over from showing the windows, so that they aren't counted as the
    // effect of a change.
    QCoreApplication::processEvents();
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes act on the same toolbar in this order. Hiding comes last, so the style and the
    // size change while the toolbar is visible.
    const std::vector<Change> changes{
        {"button style", [toolbar] { toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon); }},
        {"icon size", [toolbar] { toolbar->setIconSize(QSize(40, 40)); }},
        {"visibility", [toolbar] { toolbar->setVisible(false); }},
    };
    for (const Change& change : changes) {
        // New counters start at 0 for each change, so an earlier redraw can't satisfy a later
        // check.
        PaintCounter paintsA(*a->GetFirstWindowController()->GetWindow());
        PaintCounter paintsB(*b->GetFirstWindowController()->GetWindow());
        PaintCounter paintsHidden(*hidden->GetFirstWindowController()->GetWindow());
        change.make();
        // Qt schedules repaints and paints when events are processed, so the counts mean nothing
        // before this call.
        QCoreApplication::processEvents();
        // At least one paint is required rather than an exact number, since Qt may merge several
        // update requests into one.
        EXPECT_LT(0, paintsA.paints) << change.what;
        EXPECT_LT(0, paintsB.paints) << change.what;
        EXPECT_EQ(0, paintsHidden.paints) << change.what;
    }
}

}  // namespace
