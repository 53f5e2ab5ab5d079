// The report run through a recording platform half: the report documents it asks for, the window
// it titles and places, the source it leaves as it was; and the option dialogs' logic over the
// stored options.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Document/KVNullPlatformDocument.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Strings/KVStringResourceMgr.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVWindow.h"
#include "FolioText/Paged/KVHeaderMgr.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Rich/KVRTText.h"
#include "platform/App/KMPlatform.h"
#include "reports/Dialogs/KVCastReportDialog.h"
#include "reports/Dialogs/KVSceneReportDialog.h"
#include "reports/Dialogs/KVScriptReportDialog.h"
#include "reports/Factory/KVReportFactory.h"
#include "reports/Factory/KVReportKinds.h"
#include "reports/Framework/KVReportImp.h"
#include "reports/Prefs/KVCastReportPrefs.h"
#include "reports/Prefs/KVSceneReportPrefs.h"
#include "reports/Prefs/KVScriptReportPrefs.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/FolioText/support/FTAppPreferencesStore.h"
#include "tests/reports/support/RPReportDump.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVGuiApplication.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "tests/support/KVProgressRecording.h"

namespace {

using ScriptTesting::SCParagraph;
namespace Types = KVElementTypes;
using Rect = KVGenericRect<int>;

// Keeps the frame and the title in plain fields, so a test can set them before a run and read them
// afterwards. Show and Hide do nothing and IsVisible stays true, so the window counts as visible
// throughout.
class RecordingWindow : public KVWindow {
public:
    Rect GetFrame() const override { return frame; }
    void SetFrame(const Rect& value) override { frame = value; }
    void Show() override {}
    void Hide() override {}
    bool IsVisible() const override { return true; }
    std::string GetTitle() const override { return title; }
    void SetTitle(const std::string& value) override { title = value; }
    KVWindowState GetState() const override { return MakeEmptyState(); }
    std::int32_t GetDisplayState() const override { return 0; }
    void SetDisplayState(std::int32_t) override {}

    Rect frame{0, 0, 100, 100};
    std::string title;
};

// A platform document with a window and a title.
class RecordingPlatformDocument : public KVNullPlatformDocument {
public:
    explicit RecordingPlatformDocument(std::string name) : title(std::move(name)) {}
    std::string GetWindowTitle(int) override { return title; }
    void SetWindowTitle(const std::string& value) override { title = value; }
    // Hands out the address of a member, so the pointer is good only while this platform document
    // lives and the caller must not delete it.
    KVWindow* GetWindow() override { return &window; }

    // Separate from window.title: SetWindowTitle changes only this field, and this is the one the
    // tests read.
    std::string title;
    RecordingWindow window;
};

// The report documents the run asks for, kept here.
class RecordingReportFactory : public KVReportFactory {
public:
    // Records the kind and opens nothing; the window and the document are ignored.
    void ShowReportDialog(int kind, KVWindow*, KVSPDocument&) override { shown.push_back(kind); }
    ReportDocument CreateTextReportDocument() override {
        // Here the name still means the member vector. The local declared further down hides it
        // from there on, so this push has to come first.
        made.push_back("text");
        // The platform half comes before the document because the document is built on a raw
        // pointer to it. The vector holds unique_ptrs, so that pointer stays good when the vector
        // grows.
        platforms.push_back(std::make_unique<RecordingPlatformDocument>("Untitled"));
        auto document = std::make_unique<KVRTDocument>(platforms.back().get());
        // Both pointers are read before the unique_ptr is moved from, which would leave it null.
        // The move does not shift the document itself, so they stay good for the caller.
        ReportDocument made{document.get(), document->GetFolioText()};
        documents.push_back(std::move(document));
        return made;
    }
    ReportDocument CreateScriptReportDocument() override {
        made.push_back("script");
        platforms.push_back(std::make_unique<RecordingPlatformDocument>("Untitled"));
        auto document = std::make_unique<KVSPDocument>(platforms.back().get());
        ReportDocument made{document.get(), document->GetFolioText()};
        documents.push_back(std::move(document));
        return made;
    }

    std::vector<int> shown;
    std::vector<std::string> made;
    // Declared before the documents so that it is destroyed after them: members go in reverse
    // order, and each document was built on a pointer to its platform half.
    std::vector<std::unique_ptr<RecordingPlatformDocument>> platforms;
    // Owns the reports, so clearing it destroys them, which is how a test closes a report. Each
    // call pushes one entry here and one in platforms, so equal indexes belong together until
    // then.
    std::vector<std::unique_ptr<KVFolioDocument>> documents;
};

// The cast dialog's controls as values.
class RecordingCastDialog : public KVCastReportDialog {
public:
    using KVCastReportDialog::KVCastReportDialog;
    void AddFontName(const std::string& name) override { fonts.push_back(name); }
    void SelectFontName(const std::string& name) override {
        // A name that was never added clears the selection instead of keeping the old one. With
        // only "A" listed, selecting "B" leaves an empty string. SelectSortItem follows the same
        // rule, so items must be added before one is selected.
        font = std::find(fonts.begin(), fonts.end(), name) != fonts.end() ? name : std::string();
    }
    std::string GetSelectedFontName() override { return font; }
    void AddSortItem(const std::string& title) override { sorts.push_back(title); }
    void SelectSortItem(const std::string& title) override {
        sort = std::find(sorts.begin(), sorts.end(), title) != sorts.end() ? title : std::string();
    }
    std::string GetSelectedSortItem() override { return sort; }
    void SetSpeakingScenes(bool on) override { flags[0] = on; }
    void SetNonSpeakingScenes(bool on) override { flags[1] = on; }
    void SetTotalSceneAppearances(bool on) override { flags[2] = on; }
    void SetTotalDialogues(bool on) override { flags[3] = on; }
    bool GetSpeakingScenes() override { return flags[0]; }
    bool GetNonSpeakingScenes() override { return flags[1]; }
    bool GetTotalSceneAppearances() override { return flags[2]; }
    bool GetTotalDialogues() override { return flags[3]; }

    std::vector<std::string> fonts;
    std::string font;
    std::vector<std::string> sorts;
    std::string sort;
    // Indexed as 0 speaking scenes, 1 non-speaking scenes, 2 total appearances, 3 total dialogues;
    // the tests use these indexes directly. All start false, so one that reads true after
    // InitDialog was set by the dialog.
    bool flags[4] = {};
};

class RecordingScriptDialog : public KVScriptReportDialog {
public:
    using KVScriptReportDialog::KVScriptReportDialog;
    void SetElementList(const ElementCheckList& value) override { list = value; }
    void SetReportFormat(int value) override { format = value; }
    // Returns the names still ticked, in list order. Tests edit the list in place, so the dialog's
    // logic sees their ticks through this call.
    std::vector<std::string> GetSelectedElements() override {
        std::vector<std::string> names;
        for (const auto& [name, included] : list)
            if (included) names.push_back(name);
        return names;
    }
    // Only 0 counts as the script form; 1, and the initial -1, do not.
    bool IsReportFormatScript() override { return format == 0; }

    ElementCheckList list;
    // Starts at a value neither form uses in these tests, so reading 0 after InitDialog shows that
    // the dialog really set it.
    int format = -1;
};

// A generator that fails part way, after writing.
class FailingReport : public KVReportImp {
public:
    FailingReport(KVFolioText& source, KVFolioText* report, KVReportPrefs& prefs)
        : KVReportImp(source, report, prefs, "Draft.kvx") {}
    // Never returns normally, and leaves the step argument untouched. The text is appended before
    // the throw, so the report already holds one paragraph when the exception leaves.
    bool DoReportStep(std::int32_t&) override {
        AppendText("Written so far\r");
        throw KVException("The report failed", 0);
    }
};

class KVReportFactoryTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        kvtest::EnsureGuiApplication();
        KMPlatform::InstallFonts();
        KMPlatform::InstallGraphics();
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        // Follows the change of print factory, here and in TearDown, so that no print area
        // information from the earlier factory is carried over.
        KVPrintAreaInfo::Invalidate();
        KVDialogFactory::SetInstance(std::make_unique<kvtest::RecordingProgressDialogFactory>(mProgress));
        auto factory = std::make_unique<RecordingReportFactory>();
        // The raw pointer is taken before the move, since the unique_ptr is null afterwards. The
        // factory is then owned elsewhere and mFactory only watches it.
        mFactory = factory.get();
        KVReportFactory::SetInstance(std::move(factory));
        // The macro must expand to a string literal, because it is joined to the path at compile
        // time.
        std::ifstream file(KORVEL_SOURCE_DIR "/resources/Data/Resources/Korvel.txt");
        std::stringstream list;
        list << file.rdbuf();
        mStrings.LoadStringText(list.str());
        // The override points at a member of this fixture, so it must be taken back before the
        // fixture is destroyed. The earlier one is kept for that.
        mPreviousStrings = KVStringResourceMgr::SetOverride(&mStrings);
        mPlatform = std::make_unique<RecordingPlatformDocument>("Draft.kvx");
        // A frame unlike the recording window's default of 0, 0, 100, 100, so a report window that
        // ends up with it must have taken it from the source.
        mPlatform->window.frame = {40, 50, 700, 600};
        mSource = std::make_unique<KVSPDocument>(mPlatform.get());
        ScriptTesting::FillParagraphs(*mSource->GetScript(), {{"INT. KITCHEN - DAY", Types::kSceneHeading},
                                                              {"BOB", Types::kCharacter},
                                                              {"Hi.", Types::kDialogue},
                                                              {"EXT. YARD - NIGHT", Types::kSceneHeading},
                                                              {"ANN", Types::kCharacter},
                                                              {"Yes.", Types::kDialogue}});
        mSource->GetScript()->ScriptChanged();
    }
    void TearDown() override {
        // The source goes first, while the string table and the factories are still installed. Its
        // platform half is a member and outlives it.
        mSource.reset();
        // Gives up the recording factory, so mFactory must not be used after this line.
        KVReportFactory::SetInstance(nullptr);
        KVDialogFactory::SetInstance(nullptr);
        KVStringResourceMgr::SetOverride(mPreviousStrings);
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
        SCScriptFixture::TearDown();
    }

    // Holds the stored options as records by key, so prefs objects made one after another in a
    // test see the same values.
    FolioTesting::FTAppPreferencesStore mStore;
    kvtest::ProgressRecord mProgress;
    RecordingReportFactory* mFactory = nullptr;
    KVStringResourceMgr mStrings{KVStringResourceMgr::EmptyTag{}};
    KVStringResourceMgr* mPreviousStrings = nullptr;
    std::unique_ptr<RecordingPlatformDocument> mPlatform;
    std::unique_ptr<KVSPDocument> mSource;
};

TEST_F(KVReportFactoryTest, TheKindsTableChoosesGeneratorsAndDocuments) {
    const struct {
        int kind;
        bool available;
    } kinds[] = {{2600, true}, {2601, true},  {2602, true}, {2603, true}, {2604, true},
                 {2605, true}, {2606, false}, {2607, true}, {2608, true}};
    // The kind is printed on failure, since the loop would otherwise not show which row was wrong.
    // 2606 is the one row expected to be unavailable.
    for (const auto& kind : kinds)
        EXPECT_EQ(kind.available, KVReportKinds::IsAvailable(kind.kind)) << kind.kind;
    KVScriptReportPrefs script;
    script.SetReportFormat(0);
    mFactory->CreateReportDocument(2602, script);
    script.SetReportFormat(1);
    mFactory->CreateReportDocument(2602, script);
    // The format is still 1 here, yet a script document is expected: kind 2602 follows the chosen
    // format, while 2608 does not.
    mFactory->CreateReportDocument(2608, script);
    KVSceneReportPrefs scene;
    mFactory->CreateReportDocument(2600, scene);
    EXPECT_EQ((std::vector<std::string>{"script", "text", "script", "text"}), mFactory->made);
}

TEST_F(KVReportFactoryTest, TheRunTitlesAndPlacesTheReportWindow) {
    EXPECT_EQ("Draft - Scenes", KVReportFactory::MakeWindowTitle("Draft.kvx", "Scenes"));
    // A name without the extension gives the same title, so the ending is dropped only where it is
    // present.
    EXPECT_EQ("Draft - Scenes", KVReportFactory::MakeWindowTitle("Draft", "Scenes"));
    // A selection that is not at the start, so that the source's 2 to 5 and the report's 0 to 0
    // can be told apart after the run.
    mSource->GetText()->SetSelection(KVRangeSpec(2, 5), false);
    auto prefs = std::make_shared<KVSceneReportPrefs>();
    mFactory->RunReport(*mSource, KVReportKinds::kSceneReport, prefs);
    // Stops the test here if no report was made, because the next line indexes the first entry.
    ASSERT_EQ(1u, mFactory->platforms.size());
    RecordingPlatformDocument& report = *mFactory->platforms[0];
    EXPECT_EQ("Draft - Scenes", report.title);
    EXPECT_EQ((Rect{40, 50, 700, 600}), report.window.frame);
    KVFolioText& text = *mFactory->documents[0]->GetFolioText();
    EXPECT_EQ((KVGenericRange<int>{0, 0}), text.GetSelection());
    // The heading inside the report joins the names with two hyphens, whereas the window title
    // uses one.
    EXPECT_EQ("Draft -- Scenes", ReportTesting::Texts(text)[0]);
    // The source keeps its selection.
    EXPECT_EQ((KVGenericRange<int>{2, 5}), mSource->GetText()->GetSelection());
    // The header from page 2, the footer on every page, with their fields.
    auto& paged = dynamic_cast<KVMultiPageText&>(text);
    const KVHeaderMgr& headers = paged.GetMultiPageData().headerMgr;
    EXPECT_TRUE(headers.headerVisible);
    EXPECT_TRUE(headers.footerVisible);
    EXPECT_FALSE(headers.headerFirstPage);
    EXPECT_TRUE(headers.footerFirstPage);
    const std::vector<std::string> header = ReportTesting::Texts(headers.GetHeaderText());
    ASSERT_GE(header.size(), 3u);
    // A find result of 0 means the line begins with this text. What follows the bar is left
    // unchecked.
    EXPECT_EQ(0u, header[0].find("Draft -- Scenes|"));
    EXPECT_EQ("Scene Heading|Page|Length", header[2]);
}

TEST_F(KVReportFactoryTest, TheRunIsBracketedAsADocumentBeingOpened) {
    struct Recorder : KVObserver {
        void Notify(const KVNotification& notification) override { names.push_back(notification.GetName()); }
        std::vector<std::string> names;
    } recorder;
    KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
    centre.AddObserver(&recorder, KVReportFactory::kBeingOpened);
    centre.AddObserver(&recorder, KVReportFactory::kFinishedOpening);
    mFactory->RunReport(*mSource, KVReportKinds::kCastReport, std::make_shared<KVCastReportPrefs>());
    // The recorder is a local and the centre outlives it, so it must be removed before the test
    // returns, or a later post would reach a dead object.
    centre.RemoveObserver(&recorder);
    // Comparing whole vectors checks order and count together: a swapped, repeated or missing
    // notification fails.
    EXPECT_EQ((std::vector<std::string>{KVReportFactory::kBeingOpened, KVReportFactory::kFinishedOpening}),
              recorder.names);
}

TEST_F(KVReportFactoryTest, AFailingGeneratorEndsTheRunWithWhatItWrote) {
    KVRTText report;
    KVCastReportPrefs prefs;
    FailingReport failing(*mSource->GetText(), &report, prefs);
    // The exception must reach the caller, while the text written before it stays in the report.
    EXPECT_THROW(KVReportFactory::GenerateReport(failing), KVException);
    EXPECT_EQ((std::vector<std::string>{"Written so far"}), ReportTesting::Texts(report));
}

// Closing a report window removes its registrations: a later post of its text touches nothing.
TEST_F(KVReportFactoryTest, AClosedReportDocumentHearsNoMore) {
    mFactory->RunReport(*mSource, KVReportKinds::kCastReport, std::make_shared<KVCastReportPrefs>());
    // This shared pointer keeps the text alive after its document is gone, so the post below still
    // has a real sender.
    std::shared_ptr<KVFolioText> text = mFactory->documents[0]->GetFolioText()->shared_from_this();
    mFactory->documents.clear();
    KVNotificationCenter::GetInstance().PostNotification(KVFolioText::kTextChanged, text->GetSubjectSender());
    // There is no value to compare: the test passes by getting here, past a post that must not
    // call into the destroyed document.
    SUCCEED();
}

TEST_F(KVReportFactoryTest, CancelLeavesTheStoredOptionsByteForByte) {
    {
        // The inner scope ends before the record is read, so anything the prefs write, up to their
        // destructor, is already in it.
        KVCastReportPrefs stored;
        stored.SetSortOrder("Most Scenes First");
        stored.SetTotalDialogues(false);
        stored.SetFontName("No Such Family");
    }
    // A copy, not a reference; a reference would compare the record with itself at the end.
    const auto before = mStore.Store().records.at(KVCastReportPrefs::kKey);
    {
        RecordingCastDialog dialog(*mSource);
        dialog.InitDialog();
        EXPECT_EQ("Most Scenes First", dialog.sort);
        EXPECT_FALSE(dialog.flags[3]);
        // A stored font the font table does not list selects none.
        EXPECT_EQ("", dialog.font);
        // Changes that would show in the record if anything but OK stored them.
        dialog.sort = "Alphabetical";
        dialog.flags[0] = false;
        // Cancel: the dialog goes without OK.
    }
    EXPECT_EQ(before, mStore.Store().records.at(KVCastReportPrefs::kKey));
}

TEST_F(KVReportFactoryTest, OKStoresTheChosenSortAsItsTitleAndRunsTheReport) {
    {
        RecordingCastDialog dialog(*mSource);
        dialog.InitDialog();
        EXPECT_EQ(KVCastReportDialog::GetSortItems(), dialog.sorts);
        dialog.sort = "Fewest Scenes First";
        dialog.flags[1] = false;
        // OK does two things, both checked below: it stores the options and runs one report.
        dialog.OnOK();
    }
    KVCastReportPrefs stored;
    EXPECT_EQ("Fewest Scenes First", stored.GetSortOrder());
    EXPECT_FALSE(stored.GetNumberOfNonSpeakingScenes());
    // Only the second flag was cleared, so the first still being true shows that the flags are not
    // mixed up on the way to the store.
    EXPECT_TRUE(stored.GetNumberOfSpeakingScenes());
    ASSERT_EQ(1u, mFactory->platforms.size());
    EXPECT_EQ("Draft - Cast Report", mFactory->platforms[0]->title);
}

TEST_F(KVReportFactoryTest, TheScriptDialogKeepsWhatIsLeftOutAndTheForm) {
    {
        RecordingScriptDialog dialog(*mSource);
        dialog.InitDialog();
        EXPECT_EQ(0, dialog.format);
        ASSERT_FALSE(dialog.list.empty());
        // Leaves "Dialogue" as the single ticked element.
        for (auto& [name, included] : dialog.list) included = name == "Dialogue";
        dialog.format = 1;
        dialog.SavePrefs();
    }
    KVScriptReportPrefs stored;
    EXPECT_EQ(1, stored.GetReportFormat());
    // The stored list names what is left out, so the ticked "Dialogue" is absent from it and the
    // unticked "Action" is present.
    EXPECT_EQ(nullptr, stored.GetExcludedElements().FindByName("Dialogue"));
    EXPECT_NE(nullptr, stored.GetExcludedElements().FindByName("Action"));
    // A second dialog shares nothing with the first but the store, so its state must have come
    // from there.
    RecordingScriptDialog again(*mSource);
    again.InitDialog();
    EXPECT_EQ(1, again.format);
    // Checks every element both ways: "Dialogue" must come back ticked and each other one
    // unticked.
    for (const auto& [name, included] : again.list) EXPECT_EQ(name == "Dialogue", included) << name;
}

}  // namespace
