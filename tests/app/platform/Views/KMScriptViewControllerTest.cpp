// The screenplay's text view and its controller: the script commands' validation, the scene
// placard, the change-element command and the ruler without tab stops.
#include "app/platform/Views/KMScriptViewController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/App/KVApp.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringID.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMRulerView.h"
#include "app/platform/Views/KMScriptFolioTextView.h"
#include "script/Document/KVSPDocument.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/app/support/APCommandDoubles.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVStubApp.h"

namespace {

// Command item double that keeps what a validator writes, so a test can read the outcome from
// plain fields after Validate returns. State and mark changes are dropped. The title starts as
// "untouched" to show whether anyone wrote one, while enabled starts false, so a disabled result
// looks the same as one nobody answered.
class FakeItem : public KVCommandUIObjectImp {
public:
    explicit FakeItem(std::int32_t tag) : tag(tag) {}
    void SetTitle(const std::string& value) override { title = value; }
    std::string GetTitle() const override { return title; }
    void SetEnabled(bool value) override { enabled = value; }
    void SetState(int) override {}
    void SetMarked(bool) override {}
    std::int32_t GetTag() const override { return tag; }

    std::int32_t tag;
    bool enabled = false;
    std::string title = "untouched";
};

// The command shares ownership of the item, and the caller gets a copy, so the result stays
// readable after the command is gone.
FakeItem Validate(KMCommandValidator& validator, std::int32_t id) {
    auto item = std::make_shared<FakeItem>(id);
    KVCommandUIObject command(item);
    validator.UpdateCommand(command);
    return *item;
}

// The widget around the view (where its controller would be), recording what reaches it.
class RecordingParent : public QWidget, public apptest::RecordingValidator {
public:
    // The list is empty, and the cases that end here expect the item to stay disabled; the two
    // recorders below are given 2402 and 1441, the ids the cases expect them to enable.
    RecordingParent() : apptest::RecordingValidator({}) {}
};

// A script text view whose front document and application are recording fakes.
class FakedScriptTextView : public KMScriptFolioTextView {
public:
    explicit FakedScriptTextView(QWidget* parent) : KMScriptFolioTextView(parent) {}
    // Mutable because the const overrides below hand out non-const pointers to these recorders.
    mutable apptest::RecordingValidator document{{2402}};
    mutable apptest::RecordingValidator application{{1441}};

protected:
    KMCommandValidator* FrontDocumentValidator() const override { return &document; }
    KMCommandValidator* ApplicationValidator() const override { return &application; }
};

// GoogleTest builds a new fixture for each test, so each starts with its own shell and document.
// Within a test, the views and controllers share that document's one text, and read-only state or
// content set for one case carries over to the next unless it is reset.
class KMScriptViewControllerTest : public ::testing::Test {
protected:
    KVSPText& Text() { return *mShell.GetDocument().GetText(); }
    std::shared_ptr<KVSPText> SharedText() { return mShell.GetDocument().GetSharedText(); }
    void Fill(const std::vector<ScriptTesting::SCParagraph>& paragraphs) {
        ScriptTesting::FillParagraphs(*Text().GetScript(), paragraphs);
    }

    apptest::StandInShell mShell;
};

TEST_F(KMScriptViewControllerTest, TheScriptCommandsAreValidatedInTheirOrder) {
    using namespace ScriptTesting::ElementShorthands;
    // Names the one recorder that should be reached; kNone means the view settles the command
    // without passing it on.
    enum Receiver { kNone, kDocument, kApplication, kController };
    struct Case {
        std::int32_t id;
        bool secured;
        bool empty;
        bool enabled;
        Receiver receiver;
    };
    // Read the rows by id: 1101 needs a text that is both writable and not empty, 1206 needs just
    // a writable one, and 1449, 1450 and 2300 stay enabled on a secured text. 2402 and 1441 are
    // also enabled when secured, because the answer comes from the document or the application.
    const Case cases[] = {
        {1101, false, false, true, kNone},         {1101, true, false, false, kNone},
        {1101, false, true, false, kNone},         {1206, false, true, true, kNone},
        {1206, true, false, false, kNone},         {2402, false, false, true, kDocument},
        {2402, true, false, true, kDocument},      {1441, true, false, true, kApplication},
        {1300, false, false, false, kController},  {2702, true, false, false, kController},
        {1449, true, false, true, kNone},          {1450, true, true, true, kNone},
        {2300, true, false, true, kNone},          {2301, true, false, true, kNone},
        {2302, false, false, true, kNone},         {2303, true, true, true, kNone},
        {13119, false, false, false, kController}, {11, true, false, false, kController},
    };
    for (const Case& c : cases) {
        // Parent and view are made anew for each case, so the update counts start from zero; the
        // view is not deleted here because its parent widget owns it.
        RecordingParent parent;
        auto* view = new FakedScriptTextView(&parent);
        view->SetTheFolioText(SharedText());
        Fill(c.empty ? std::vector<ScriptTesting::SCParagraph>{}
                     : std::vector<ScriptTesting::SCParagraph>{{"Rain.", A}});
        // Set after the fill and cleared at the end of the pass, so that each fill meets a
        // writable text.
        Text().SetReadOnly(c.secured);
        const std::string label =
            std::to_string(c.id) + (c.secured ? " secured" : "") + (c.empty ? " empty" : "");
        EXPECT_EQ(c.enabled, Validate(*view, c.id).enabled) << label;
        // The three counts are compared exactly, so a command that reaches a second receiver, or
        // the same one twice, fails as well.
        EXPECT_EQ(c.receiver == kDocument ? 1 : 0, view->document.updates) << label;
        EXPECT_EQ(c.receiver == kApplication ? 1 : 0, view->application.updates) << label;
        EXPECT_EQ(c.receiver == kController ? 1 : 0, parent.updates) << label;
        Text().SetReadOnly(false);
        // The text belongs to the shell and outlives this view, so the view lets go of it before
        // the parent destroys it.
        view->SetTheFolioText({});
    }
}

// The controller answers the change-element command and hands the others to the text view
// controller; its ruler shows no tab stops.
TEST_F(KMScriptViewControllerTest, TheControllerValidatesChangeElementAndKeepsTheRulerWithoutTabs) {
    KMScriptViewController controller(SharedText());
    EXPECT_FALSE(controller.GetRulerView().AreTabsEnabled());
    EXPECT_EQ(controller.GetTextView().GetDisplayPane(), controller.GetRulerView().GetClient());
    struct Case {
        std::int32_t id;
        bool secured;
        bool enabled;
        const char* title;
    };
    // The expected title tells who wrote one: 1300 gets "Show Ruler" and stays enabled on a
    // secured text, while 52000 and 50308 are disabled there and keep the initial title.
    for (const Case& c : {Case{52000, false, true, "untouched"}, Case{52000, true, false, "untouched"},
                          Case{1300, true, true, "Show Ruler"}, Case{50308, true, false, "untouched"}}) {
        Text().SetReadOnly(c.secured);
        const FakeItem item = Validate(controller, c.id);
        EXPECT_EQ(c.enabled, item.enabled) << c.id << c.secured;
        EXPECT_EQ(c.title, item.title) << c.id << c.secured;
    }
    Text().SetReadOnly(false);
}

// The script view types by the element rules and names the element at the selection.
TEST_F(KMScriptViewControllerTest, TheViewAnswersTheElementAtTheSelection) {
    using namespace ScriptTesting::ElementShorthands;
    Fill({{"INT. HOUSE - DAY", SH}, {"Rain.", A}, {"ANNA", C}});
    KMScriptViewController controller(SharedText());
    // Must list the same paragraphs as the fill above, since the offsets are worked out from this
    // list and not read from the text.
    const std::vector<int> starts =
        ScriptTesting::ParagraphStarts({{"INT. HOUSE - DAY", SH}, {"Rain.", A}, {"ANNA", C}});
    const KVElementTypeID expected[] = {SH, A, C};
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // Equal ends make a caret; one past the start puts it inside the paragraph, clear of the
        // boundary with the one before.
        Text().SetSelection(KVRangeSpec(starts[i] + 1, starts[i] + 1), KVFolioText::CaretDisplay::kHidden);
        EXPECT_EQ(expected[i], controller.GetScriptTextView().GetCurrentElementType()) << i;
    }
}

TEST_F(KMScriptViewControllerTest, TheScenePlacardNamesTheSceneAtTheSelection) {
    using namespace ScriptTesting::ElementShorthands;
    const std::vector<ScriptTesting::SCParagraph> paragraphs = {{"Before any scene.", A},
                                                                {"INT. HOUSE - DAY", SH},
                                                                {"Rain.", A},
                                                                {"EXT. ROAD - NIGHT", SH},
                                                                {"Wind.", A}};
    Fill(paragraphs);
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(paragraphs);
    KVSPTextData& data = Text().GetTextData();
    // A text without a scene number manager gets one here, because the next line dereferences it.
    if (!data.GetSceneNumberMgr()) Text().SetSceneNumberMgr(KVSceneNumberMgr::Create(0, &Text()));
    KVSceneNumberMgr& numbers = *data.GetSceneNumberMgr();
    // Paragraphs 1 and 3 are the two headings. "5A" shows that a scene number is text and need not
    // be numeric.
    numbers.SetSceneNumberAt("4", KVPositionSpec(starts[1]));
    numbers.SetSceneNumberAt("5A", KVPositionSpec(starts[3]));
    KMScriptViewController controller(SharedText());
    const std::string prefix = KVString(KVStringID(144, "Korvel")).ToStdString();
    const std::string none = KVString(KVStringID(137, "Korvel")).ToStdString();
    ASSERT_NE(prefix, none);
    // One title per paragraph: the first stands before any heading and has no scene, the action in
    // paragraph 2 still belongs to scene 4, and paragraphs 3 and 4 belong to 5A.
    const std::string titles[] = {none, prefix + "4", prefix + "4", prefix + "5A", prefix + "5A"};
    QWidget window;
    QPushButton placard(&window);
    // Hidden beforehand so that the first update has to show it. The checks use isHidden because
    // the window is never shown, and isVisible would be false for its children regardless.
    placard.hide();
    for (std::size_t i = 0; i < starts.size(); ++i) {
        Text().SetSelection(KVRangeSpec(starts[i] + 1, starts[i] + 1), KVFolioText::CaretDisplay::kHidden);
        EXPECT_EQ(titles[i], controller.GetScenePlacardTitle()) << i;
        controller.UpdateScenePlacard(placard);
        EXPECT_EQ(QString::fromStdString(titles[i]), placard.text()) << i;
        EXPECT_FALSE(placard.isHidden()) << i;
    }
    int asked = 0;
    QObject::connect(&controller, &KMScriptViewController::GoToSceneRequested, [&] { ++asked; });
    placard.click();
    // Nothing in the test connects the button, so the updates must have done it; one request after
    // five updates shows that repeated updates do not stack connections.
    EXPECT_EQ(1, asked);
    QLabel status(&window);
    status.hide();
    controller.UpdateStatusText(status);
    EXPECT_FALSE(status.isHidden());
}

// The current application for its lifetime, with the given front document.
class FrontDocumentApp : public kvtest::StubApp {
public:
    // The earlier application is remembered before the body replaces it, so the destructor can put
    // it back. Nested instances must therefore end in reverse order.
    explicit FrontDocumentApp(KVDocument* front) : mFront(front), mBefore(KVApp::GetApp()) {
        KVApp::SetApp(this);
    }
    ~FrontDocumentApp() override { KVApp::SetApp(mBefore); }
    KVDocument* GetActiveDocumentPtr() override { return mFront; }

private:
    // Not owned; null stands for having no front document.
    KVDocument* mFront;
    KVApp* mBefore;
};

TEST_F(KMScriptViewControllerTest, TheRevisionSegmentsReachTheFrontScreenplayOnly) {
    struct Case {
        std::int32_t tag;
        bool frontIsScreenplay;
        const char* event;  // what the front screenplay's command handler reported; "" for none
    };
    // 2200 and 2201 report an event when a screenplay is in front and nothing otherwise; 2205,
    // 2206 and 2301 report nothing even with one.
    const Case cases[] = {
        {2200, true, "Mark Revised"},
        {2201, true, "Clear Revised"},
        {2200, false, ""},
        {2201, false, ""},
        {2205, true, ""},
        {2206, true, ""},
        {2301, true, ""},
    };
    KMScriptViewController controller(SharedText());
    for (const Case& c : cases) {
        std::vector<std::string> events;
        // The sink writes to this pass's vector by reference, so the earlier sink has to be back
        // before the vector goes out of scope.
        KVUsageAnalytics::Sink before =
            KVUsageAnalytics::SetSink([&](const KVUsageAnalytics::Event& e) { events.push_back(e.name); });
        {
            // Lives just for the button call, so the previous application is current again before
            // the results are compared.
            FrontDocumentApp app(c.frontIsScreenplay ? &mShell.GetDocument() : nullptr);
            controller.ToolbarRevisionButtons(c.tag);
        }
        KVUsageAnalytics::SetSink(std::move(before));
        // An empty event string becomes an empty list, so silence is checked too; otherwise
        // exactly one event with that name must have arrived.
        EXPECT_EQ(*c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{}, events)
            << c.tag << (c.frontIsScreenplay ? " screenplay" : " none");
    }
}

}  // namespace
