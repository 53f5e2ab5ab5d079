// The document flows of the File and Help menus in a real script window: the format lists of the
// Export and Save As panels, the template, backup and tab-delimited files they write, saving to
// the writer's templates, the title page window, the target length and the Help items.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Document/KVDocumentSaveAsDialog.h"
#include "Common/Document/KVExportObject.h"
#include "Common/Document/KVExportObjectFactory.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Files/KVDirectorySpec.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Streams/KVFileStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Rich/KVRTText.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/Documents/KVAppExportObjectFactory.h"
#include "app/Documents/KVDocumentCommandTable.h"
#include "app/Documents/KVDocumentFormats.h"
#include "app/Documents/KVDocumentTypes.h"
#include "app/Documents/KVSaveToMyTemplates.h"
#include "app/Shell/KVAppCommandUpdater.h"
#include "app/Shell/KVAppMenuActions.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMPrintCardsDialog.h"
#include "app/platform/Documents/KMRTDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Toolbar/KMScriptToolbar.h"
#include "app/platform/Toolbar/KMShowHideToolbarItem.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "app/platform/Windows/KMTitlePageDlg.h"
#include "app/platform/Windows/KMTitlePageWindow.h"
#include "interchange/Export/KVExportFormat.h"
#include "platform/UI/KMCommonDialogFactory.h"
#include "platform/UI/KMMenuMnemonics.h"
#include "script/Commands/KVTargetScriptLengthCommand.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/Print/KVSPToPDFExportObject.h"
#include "script/Script/KVScript.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/app/support/APLinkRecorder.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVTestSupport.h"

namespace {

using Show = KMKorvelDocument::Show;
using Table = KVDocumentCommandTable;

// Binary mode keeps "\r\n" as it was written, which the exact comparisons of exported rows need. A
// file that cannot be opened gives an empty string, so a missing file shows up as text that is not
// found.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Order and repeats are kept, because the tests compare the list with the panel's order and "txt"
// occurs several times in it.
std::vector<std::string> Extensions(const std::vector<KVSaveAsFormat>& formats) {
    std::vector<std::string> extensions;
    for (const KVSaveAsFormat& format : formats) extensions.push_back(format.GetExtension());
    return extensions;
}

std::vector<std::string> Descriptions(const std::vector<KVSaveAsFormat>& formats) {
    std::vector<std::string> descriptions;
    for (const KVSaveAsFormat& format : formats) descriptions.push_back(format.GetDescription());
    return descriptions;
}

// An exporter factory that writes tab-delimited text: one fixed row.
class TabDelimitedExporters : public KVExportObjectFactory {
public:
    class Exporter : public KVExportObject {
    public:
        explicit Exporter(std::unique_ptr<KVOStream> stream)
            : KVExportObject(std::move(stream), "Dialogue.txt", 20) {}
        // The single step writes the whole row. A test below compares the exported file with this
        // same string, so the two have to change together.
        bool DoStep(std::int32_t&) override {
            Write("Pilot\t\t1\tANNA\t\t\tHello.");
            return false;
        }
        std::int32_t GetStepCount() override { return 1; }
    };
    // Must accept the same type as CreateExporter; a type announced here but not created there
    // would hand its caller a null exporter.
    bool HasExporter(const std::string& type) const override {
        return type == KVDocumentTypes::kTabDelimitedText;
    }
    std::unique_ptr<KVExportObject> CreateExporter(const std::string& type, KVDocument&, const std::string&,
                                                   std::unique_ptr<KVOStream> stream) override {
        if (type != KVDocumentTypes::kTabDelimitedText) return nullptr;
        return std::make_unique<Exporter>(std::move(stream));
    }
};

// The save panel as the document's flows ask for it: records the request and, when a file is
// set, saves there through the document's format of the chosen description, as the panel does.
struct SavePanels {
    struct Request {
        std::vector<std::string> descriptions;
        std::vector<std::string> extensions;
        std::string title;
        std::string defaultName;
        // What RunModal was given. It is also passed on to the format's Save, and the Export test
        // expects true here.
        bool flag = false;
    };
    class Dialog : public KVDocumentSaveAsDialog {
    public:
        // The request is copied, because the reference need not last until RunModal. The panels
        // are held by reference and must outlive the dialog.
        Dialog(SavePanels& panels, const KVDocumentSaveAsDialog::Request& request)
            : mPanels(panels), mRequest(request) {}
        bool RunModal(bool flag) override {
            // Recorded before the early returns below, so a cancelled panel still counts as a
            // request.
            mPanels.requests.push_back(
                {mRequest.descriptions, mRequest.extensions, mRequest.title, mRequest.defaultName, flag});
            if (mPanels.path.empty() || mRequest.descriptions.empty()) return false;
            // Taking the front is allowed because an empty list has returned above. With no choice
            // set, the script's Export writes its first format, the "kvxt" template, so the
            // Kitchen test sets a path and nothing else.
            const std::string chosen =
                mPanels.choice.empty() ? mRequest.descriptions.front() : mPanels.choice;
            const KVSaveAsFormat format = mRequest.document->GetSaveAsFormat(chosen);
            // An unknown description gives a format with an empty extension. The panel then
            // answers false and writes nothing, so a misspelt choice shows up as a missing file.
            if (format.GetExtension().empty()) return false;
            format.Save(*mRequest.document, KVFileSpec(mPanels.path), flag);
            return true;
        }

    private:
        SavePanels& mPanels;
        KVDocumentSaveAsDialog::Request mRequest;
    };

    SavePanels() {
        // The maker captures this object, so it must stay where it is for as long as the maker is
        // installed.
        KVDocumentSaveAsDialog::SetMaker([this](const KVDocumentSaveAsDialog::Request& request) {
            return std::unique_ptr<KVDocumentSaveAsDialog>(std::make_unique<Dialog>(*this, request));
        });
    }
    // The maker set by the constructor refers to this object and must not be called after it is
    // gone; the Install call is there to replace it.
    ~SavePanels() { KMCommonDialogFactory::Install(); }

    std::vector<Request> requests;
    std::string path;    // empty: the user cancels
    std::string choice;  // empty: the first format
};

// Answers the alerts and string questions in place of the writer.
struct Answers {
    // Works as two scripts read from the front. With buttons {1, 0} the first alert gets 1 and the
    // second 0, while the alerts and questions themselves are kept for the test to inspect.
    Answers() {
        mPresenter = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            alerts.push_back(request);
            // An alert beyond the scripted ones is still recorded but gets no button, so a test
            // that checks the number of alerts notices it.
            if (buttons.empty()) return KVDialogUtils::kNotShown;
            const int button = buttons.front();
            buttons.erase(buttons.begin());
            return button;
        });
        // The question's filter is not applied here. A refused name such as "a:b" therefore
        // reaches the command, which has to turn it down itself.
        mAsker = KVDialogUtils::SetStringAsker([this](const KVStringQuestion& question) {
            questions.push_back(question);
            // Running out of entries looks the same to the asking code as an entry of nothing: the
            // question was cancelled.
            if (entries.empty()) return std::optional<std::string>();
            std::optional<std::string> entry = entries.front();
            entries.erase(entries.begin());
            return entry;
        });
    }
    // Both callbacks capture this object, so the previous ones return here. That also lets a loop
    // build a new set of answers on each pass.
    ~Answers() {
        KVDialogUtils::SetPresenter(mPresenter);
        KVDialogUtils::SetStringAsker(mAsker);
    }
    std::vector<int> buttons;                         // the button chosen, alert by alert
    std::vector<std::optional<std::string>> entries;  // nothing: cancelled
    std::vector<KVAlertRequest> alerts;
    std::vector<KVStringQuestion> questions;

private:
    KVDialogUtils::Presenter mPresenter;
    KVDialogUtils::StringAsker mAsker;
};

class KMDocumentFlowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No exporter but what a test installs.
        KVExportObjectFactory::SetCreator({});
        KVExportObjectFactory::Reset();
        // The sink captures the fixture and appends to mEvents for the whole test; a test that
        // checks several commands one by one has to clear the list between them.
        mPreviousSink = KVUsageAnalytics::SetSink(
            [this](const KVUsageAnalytics::Event& e) { mEvents.push_back(e.name); });
    }
    void TearDown() override {
        KVUsageAnalytics::SetSink(mPreviousSink);
        // Drops a factory that the test installed with SetInstance, also when an assertion ended
        // the test body early.
        KVExportObjectFactory::Reset();
    }

    // Validates straight away, so a test can read the enabled state of the items of the new, still
    // empty script without a further call.
    KMScriptWindowController& OpenActive() {
        KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
        mValidation.ValidateMenuBar(controller.GetMenuBar());
        return controller;
    }
    static QAction* ItemOf(const KMScriptWindowController& controller, std::int32_t id) {
        return KMScriptMenuBar::FindItem(controller.GetMenuBar(), id);
    }
    // Validates the menu bar, then chooses the item, which must be enabled.
    void Choose(KMScriptWindowController& controller, std::int32_t id) {
        // Repeated although OpenActive has validated, because the test may have changed the
        // document since: typing text, for instance, is what enables Print Cards.
        mValidation.ValidateMenuBar(controller.GetMenuBar());
        QAction* item = ItemOf(controller, id);
        // A failed ASSERT in a helper leaves just the helper, not the calling test, so checks
        // after Choose may fail as a consequence of this one.
        ASSERT_NE(nullptr, item) << id;
        ASSERT_TRUE(item->isEnabled()) << id;
        // The command runs inside this call, with any question it asks. SavePanels or Answers must
        // therefore exist before Choose is called.
        item->trigger();
        QApplication::processEvents();
    }
    // The script window active again, its text focused, as when the writer goes back to it.
    static void Activate(KMScriptWindowController& controller) {
        // Needed after another window, such as the title page, has taken the activation; the next
        // command is meant to be chosen from the script window.
        controller.GetWindow()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(controller.GetWindow()));
        controller.GetTextView()->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    static KMSPDocument& MacDocumentOf(const KMScriptWindowController& controller) {
        return *controller.GetMacSPDocument();
    }
    static KVSPDocument& CoreOf(const KMScriptWindowController& controller) {
        return *controller.GetKVSPDocument();
    }

    // Declared first, so it outlives the other members while the fixture is taken down.
    apptest::DocumentEnvironment mEnvironment;
    KMCommandValidation mValidation;
    kvtest::TempDir mTemp;
    std::vector<std::string> mEvents;
    KVUsageAnalytics::Sink mPreviousSink;
};

// ---- Format lists ------------------------------------------------------------------------------

TEST_F(KMDocumentFlowsTest, TheFormatListsHoldTheFormatsThatAreWrittenInThePanelsOrder) {
    // Before, the script's list held the template and the PDF (and the tab-delimited text only
    // while an exporter was installed), the text document's the template and the PDF.
    EXPECT_EQ(
        (std::vector<std::string>{"kvxt", "rtf", "txt", "txt", "html", "sex", "fcf", "txt", "pdf", "txt"}),
        Extensions(KVDocumentFormats::GetScriptExportFormats()));
    // The script's list without four of its entries: "sex", "fcf" and two of the four "txt"
    // formats. The rest keep their relative order.
    EXPECT_EQ((std::vector<std::string>{"kvxt", "rtf", "txt", "txt", "html", "pdf"}),
              Extensions(KVDocumentFormats::GetTextExportFormats()));
    EXPECT_EQ((std::vector<std::string>{"pdf"}), Extensions(KVDocumentFormats::GetPDFExportFormats()));
    EXPECT_EQ((std::vector<std::string>{"kvx"}), Extensions(KVDocumentFormats::GetScriptNativeFormats()));
    EXPECT_EQ((std::vector<std::string>{"kvx"}), Extensions(KVDocumentFormats::GetTextNativeFormats()));
    // With "txt" four times in the script's list, the extension cannot tell the formats apart, so
    // the description has to be present and unique within each list.
    for (const auto& list :
         {KVDocumentFormats::GetScriptExportFormats(), KVDocumentFormats::GetTextExportFormats(),
          KVDocumentFormats::GetScriptNativeFormats()}) {
        const std::vector<std::string> descriptions = Descriptions(list);
        for (const std::string& description : descriptions) EXPECT_FALSE(description.empty());
        // The panel finds a format by its description: no two may share one.
        EXPECT_EQ(descriptions.size(),
                  std::set<std::string>(descriptions.begin(), descriptions.end()).size());
    }
}

TEST_F(KMDocumentFlowsTest, EachDocumentKindAnswersItsListsAndFindsItsFormatsByDescription) {
    KVExportObjectFactory::SetInstance(std::make_unique<TabDelimitedExporters>());
    KMKorvelDocument& script = *KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
    KMKorvelDocument& text = *KMKorvelDocument::DocumentWithBlankTextDoc(Show::kHidden);
    KVDocument& scriptCore = *script.GetMacDocument()->GetCoreDocument();
    KVDocument& textCore = *text.GetMacDocument()->GetCoreDocument();
    // Compared by description and not by extension, because two different "txt" formats in swapped
    // places would look equal by extension.
    EXPECT_EQ(Descriptions(KVDocumentFormats::GetScriptExportFormats()),
              Descriptions(scriptCore.GetExportFormats()));
    EXPECT_EQ(Descriptions(KVDocumentFormats::GetTextExportFormats()),
              Descriptions(textCore.GetExportFormats()));
    EXPECT_EQ((std::vector<std::string>{"kvx"}), Extensions(scriptCore.GetSaveAsFormats()));
    EXPECT_EQ((std::vector<std::string>{"kvx"}), Extensions(textCore.GetSaveAsFormats()));
    // Goes full circle: the description of each format offered, looked up again, must lead to a
    // format with the same extension.
    for (const KVSaveAsFormat& format : scriptCore.GetExportFormats())
        EXPECT_EQ(format.GetExtension(), scriptCore.GetSaveAsFormat(format.GetDescription()).GetExtension());
    // An unknown description is answered with a format without extension rather than with a
    // failure. SavePanels::Dialog::RunModal relies on this to write nothing.
    EXPECT_TRUE(scriptCore.GetSaveAsFormat("No Such Format").GetExtension().empty());
}

// ---- The File menu -----------------------------------------------------------------------------

TEST_F(KMDocumentFlowsTest, TheFileAndHelpMenusOfferTheDocumentFlowsEachPerformingOrDisabled) {
    KMScriptWindowController& controller = OpenActive();
    struct Case {
        std::int32_t id;
        const char* title;
        bool enabledInAnEmptyScript;
    };
    // The flag is the state expected right after OpenActive, before anything has been typed.
    for (const Case& c :
         {Case{Table::kSaveToMyTemplates, "Save to My Templates...", true},
          Case{Table::kBackup, "Save Backup As...", true}, Case{Table::kScriptExport, "Export...", true},
          Case{Table::kTitlePage, "Title Page...", true},
          Case{KMScriptWindowController::kTargetScriptLengthCommand, "Target Script Length...", true},
          Case{Table::kPrintCards, "Print Cards...", false},
          // The application answers for these; the test has no application object.
          Case{KVAppCommandUpdater::kRegisterScript, "Register Script...", false},
          Case{KVAppCommandUpdater::kCustomerSupportDialog, "Customer Support...", false}}) {
        QAction* item = ItemOf(controller, c.id);
        ASSERT_NE(nullptr, item) << c.title;
        EXPECT_EQ(QString::fromLatin1(c.title), KMMenuMnemonics::Plain(item->text()));
        EXPECT_EQ(c.enabledInAnEmptyScript, item->isEnabled()) << c.title;
    }
    // Print Cards needs something to print.
    CoreOf(controller).GetFolioText()->TypeText(KVString("INT. HOUSE - DAY"));
    // The states read above date from the validation in OpenActive; the typed text has no effect
    // on the item until the menu bar is validated again.
    mValidation.ValidateMenuBar(controller.GetMenuBar());
    EXPECT_TRUE(ItemOf(controller, Table::kPrintCards)->isEnabled());
}

TEST_F(KMDocumentFlowsTest, ExportOffersTheScriptsListAndWritesATemplateTheDocumentIgnores) {
    KMScriptWindowController& controller = OpenActive();
    KVSPDocument& core = CoreOf(controller);
    core.GetFolioText()->TypeText(KVString("INT. KITCHEN - NIGHT"));
    // Noted after typing and before the export, so the comparison at the end notices a change in
    // either direction.
    const bool modified = core.IsModified();
    SavePanels panels;
    // The choice stays empty, which makes the panel take the first format of the list, the
    // template.
    panels.path = mTemp.File("Kitchen.kvxt");
    Choose(controller, Table::kScriptExport);
    ASSERT_EQ(1u, panels.requests.size());
    EXPECT_EQ("Export", panels.requests[0].title);
    EXPECT_EQ(
        (std::vector<std::string>{"kvxt", "rtf", "txt", "txt", "html", "sex", "fcf", "txt", "pdf", "txt"}),
        panels.requests[0].extensions);
    EXPECT_TRUE(panels.requests[0].flag) << "an export writes a copy";
    EXPECT_EQ(std::vector<std::string>{"Export"}, mEvents);
    // The template is on disk, marked, and opens as a script with the text typed.
    const std::string written = ReadFile(panels.path);
    // This attribute is what distinguishes the template from an ordinary script in the file. The
    // start of the file is printed when it is missing.
    EXPECT_NE(std::string::npos, written.find("Template=\"Yes\"")) << written.substr(0, 300);
    EXPECT_NE(std::string::npos, written.find("INT. KITCHEN - NIGHT"));
    // A second document reads the file back, so the check rests on what was written and not on the
    // state of the document that wrote it.
    KMNSDocument reopened;
    ASSERT_TRUE(reopened.InitWithContentsOfURL(panels.path, KVDocumentTypes::kScreenplayTemplate));
    // The cast gives null for another kind of document, so the assertion after it also proves that
    // the template opens as a script.
    auto* read = dynamic_cast<KVSPDocument*>(reopened.GetMacDocument()->GetCoreDocument());
    ASSERT_NE(nullptr, read);
    EXPECT_NE(std::string::npos, read->GetFolioText()
                                     ->GetText(KVDocumentRangeSpec(), KVFolioText::CaseMapping::kAsStored,
                                               KVFolioText::EmbeddedMarks::kStrip)
                                     .StdString()
                                     .find("INT. KITCHEN - NIGHT"));
    // The document itself kept its state and has no file of its own.
    EXPECT_EQ(modified, core.IsModified());
    // The template mark belongs to the written copy alone; had it stayed on the document, a later
    // save could turn the script itself into a template.
    EXPECT_FALSE(core.IsTemplate());
    EXPECT_TRUE(MacDocumentOf(controller).GetNSDocument()->GetFileURL().empty());
}

TEST_F(KMDocumentFlowsTest, ExportWritesTabDelimitedTextThroughItsExporter) {
    KVExportObjectFactory::SetInstance(std::make_unique<TabDelimitedExporters>());
    KMScriptWindowController& controller = OpenActive();
    SavePanels panels;
    panels.path = mTemp.File("Dialogue.txt");
    // The last entry is one of several with the extension "txt", so it has to be chosen by its
    // description.
    panels.choice = KVDocumentFormats::GetScriptExportFormats().back().GetDescription();
    Choose(controller, Table::kScriptExport);
    ASSERT_EQ(1u, panels.requests.size());
    // The text is the fixed row of the installed factory, which shows that the format asked the
    // factory for its exporter and that the output reached the file complete.
    EXPECT_EQ("Pilot\t\t1\tANNA\t\t\tHello.", ReadFile(panels.path));
}

// File > Export... in each of the seven formats of the program's exporters: the panel's choice
// writes the file the format's exporter writes into memory.
TEST_F(KMDocumentFlowsTest, ExportWritesEachFormatThroughItsExporter) {
    KVAppExportObjectFactory::Install();
    // Undoes Install on each way out. As a local object it is destroyed before TearDown runs, so
    // the creator is empty again by the time TearDown resets the factory.
    struct Creator {
        ~Creator() { KVExportObjectFactory::SetCreator({}); }
    } restore;
    KVExportObjectFactory::Reset();
    KMScriptWindowController& controller = OpenActive();
    KVSPDocument& core = CoreOf(controller);
    using namespace ScriptTesting::ElementShorthands;
    ScriptTesting::FillParagraphs(*core.GetScript(),
                                  {{"INT. KITCHEN - NIGHT", SH}, {"ANNA", C}, {"Hello.", D}});
    // Numbers the files. Several formats share "txt", and under one name a failed export could go
    // unnoticed because the file of an earlier pass would be read.
    int index = 0;
    for (const auto& format : std::vector<std::shared_ptr<KVExportFormat>>{
             std::make_shared<KVTextOnlyFormat>(), std::make_shared<KVTextOnlyWithLayoutFormat>(),
             std::make_shared<KVHTMLDocumentFormat>(), std::make_shared<KVAvidScriptBasedEditingFormat>(),
             std::make_shared<KVFileConverterFormat>(), std::make_shared<KVSchedExportFormat>(),
             std::make_shared<KVTabDelimitBasedEditingFormat>()}) {
        SCOPED_TRACE(format->GetTypeIdentifier());
        SavePanels panels;
        panels.path = mTemp.File("Export" + std::to_string(index++) + "." + format->GetExtension());
        panels.choice = format->GetDescription();
        Choose(controller, Table::kScriptExport);
        KVMemObject block;
        std::string expected;
        // The expected text is produced by running the same kind of exporter into memory. The test
        // thus checks that the panel's choice reaches the right exporter and that its output
        // arrives whole, not what each format should look like.
        KVExportObjectFactory::GetInstance()
            .CreateMemoryExportObject(format->GetTypeIdentifier(), core, "Export", block)
            ->ExportToBuffer(block, expected);
        // Guards the comparison below: ReadFile gives an empty string for a missing file, which
        // would equal an empty expectation.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(expected, ReadFile(panels.path));
    }
}

// The program's own exporter, end to end through the format: the rows of each script.
TEST_F(KMDocumentFlowsTest, TheTabDelimitedExportWritesOneRowPerCueAndFurtherDialogue) {
    using namespace ScriptTesting::ElementShorthands;
    using ScriptTesting::SCParagraph;
    KVAppExportObjectFactory::Install();
    struct Creator {
        ~Creator() { KVExportObjectFactory::SetCreator({}); }
    } restore;
    KVExportObjectFactory::Reset();
    struct Case {
        const char* name;
        std::vector<SCParagraph> paragraphs;
        std::vector<std::string> rows;  // each after the title, date and scene fields
    };
    // A row reads cue, tab, parenthetical, two tabs, dialogue; without a parenthetical the three
    // tabs run together, as in "ANNA\t\t\tHello.". A cue without dialogue ends after its first
    // tab. Further dialogue in the same speech starts a new row: "Hi.", "(beat)", "Bye." gives two
    // rows, and just the second holds "(beat)".
    const std::vector<Case> cases{
        {"no cues", {{"INT. ROOM - DAY", SH}, {"She waits.", A}}, {}},
        {"cue and dialogue", {{"ANNA", C}, {"Hello.", D}}, {"ANNA\t\t\tHello."}},
        {"parenthetical before the dialogue",
         {{"ANNA", C}, {"(softly)", P}, {"Hello.", D}},
         {"ANNA\t(softly)\t\tHello."}},
        {"parenthetical inside the speech",
         {{"ANNA", C}, {"Hi.", D}, {"(beat)", P}, {"Bye.", D}},
         {"ANNA\t\t\tHi.", "ANNA\t(beat)\t\tBye."}},
        {"extension kept in the cue's row only",
         {{"BOB (V.O.)", C}, {"One.", D}, {"Two.", D}},
         {"BOB (V.O.)\t\t\tOne.", "BOB\t\t\tTwo."}},
        {"two cues without dialogue", {{"ANNA", C}, {"BOB", C}}, {"ANNA\t", "BOB\t"}},
        // Before, a parenthetical left over from one speech went into the next speech's rows.
        {"a speech's parenthetical stays in it",
         {{"ANNA", C}, {"Hi.", D}, {"(beat)", P}, {"BOB", C}, {"One.", D}, {"Two.", D}},
         {"ANNA\t\t\tHi.", "BOB\t\t\tOne.", "BOB\t\t\tTwo."}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case, so that no paragraph or left-over parenthetical can pass
        // from one case to the next.
        KMKorvelDocument& document = *KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
        KVSPDocument& core = *static_cast<KMSPDocument*>(document.GetMacDocument())->GetSPDocument();
        ScriptTesting::FillParagraphs(*core.GetScript(), c.paragraphs);
        const std::string path = mTemp.File("rows" + std::to_string(index++) + ".txt");
        // Calls the format directly, without menu or panel, with the same flag value that Export
        // passes.
        KVTabDelimitBasedEditingFormat().Save(core, KVFileSpec(path), true);
        std::string expected;
        for (const std::string& row : c.rows) {
            // Rows are separated and not ended by "\r\n", so the file has no line break after its
            // last row, and a script without cues gives an empty text.
            if (!expected.empty()) expected += "\r\n";
            // The three tabs close the title, date and scene fields, the latter two being empty
            // here. For a title T the first row of the V.O. case is "T\t\t\tBOB (V.O.)\t\t\tOne.".
            expected += core.GetTitle(2) + "\t\t\t" + row;
        }
        EXPECT_EQ(expected, ReadFile(path));
    }
}

// ---- Backup ------------------------------------------------------------------------------------

TEST_F(KMDocumentFlowsTest, TheDatedCopyNameIsTheTitleAndTheLocalTimeAndReplacesNoFile) {
    // The fields of tm count years from 1900 and months from 0, so 124 and 2 mean March 2024. With
    // the day and time below, the name has to end in 20240302140509.
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 2;
    local.tm_hour = 14;
    local.tm_min = 5;
    local.tm_sec = 9;
    // A negative value lets mktime find out whether daylight saving time applies.
    local.tm_isdst = -1;
    // mktime reads the fields as local time. Since the name is made from local time too, the
    // expected digits hold in any time zone.
    const std::time_t when = std::mktime(&local);
    struct Case {
        const char* title;
        const char* name;
    };
    // Just the part after the last dot is cut off: "My.Script.kvx" keeps "My.Script", and
    // "Untitled", which has no dot, stays whole.
    for (const Case& c :
         {Case{"Pilot.kvx", "Pilot 20240302140509"}, Case{"My.Script.kvx", "My.Script 20240302140509"},
          Case{"Untitled", "Untitled 20240302140509"}})
        EXPECT_EQ(c.name, KVFolioDocument::MakeDatedCopyName(c.title, when, "", "kvx")) << c.title;
    // A copy of that name in the folder already: the next free number follows.
    const std::string folder = mTemp.Path().string();
    // The folder is given but holds no such file yet, so the name comes without a number. This
    // separates the effect of the folder from that of the files made below.
    EXPECT_EQ("Pilot 20240302140509", KVFolioDocument::MakeDatedCopyName("Pilot.kvx", when, folder, "kvx"));
    // The files are made one at a time to show the counting: the first copy has no number, the
    // next is 2, and 3 follows once 2 is taken. The name is looked up with the extension "kvx"
    // added.
    std::ofstream(mTemp.File("Pilot 20240302140509.kvx")) << "earlier copy";
    EXPECT_EQ("Pilot 20240302140509 2", KVFolioDocument::MakeDatedCopyName("Pilot.kvx", when, folder, "kvx"));
    std::ofstream(mTemp.File("Pilot 20240302140509 2.kvx")) << "second copy";
    EXPECT_EQ("Pilot 20240302140509 3", KVFolioDocument::MakeDatedCopyName("Pilot.kvx", when, folder, "kvx"));
}

TEST_F(KMDocumentFlowsTest, SaveBackupAsWritesADatedNativeCopyAndLeavesTheDocumentAlone) {
    KMScriptWindowController& controller = OpenActive();
    KVSPDocument& core = CoreOf(controller);
    core.GetFolioText()->TypeText(KVString("EXT. PIER - DAWN"));
    SavePanels panels;
    // Chosen unlike the suggested name on purpose: the suggestion is checked in the recorded
    // request, the content in this file.
    panels.path = mTemp.File("copy.kvx");
    Choose(controller, Table::kBackup);
    ASSERT_EQ(1u, panels.requests.size());
    const SavePanels::Request& request = panels.requests[0];
    EXPECT_EQ(KVFolioDocument::kDatedCopyTitle, request.title);
    EXPECT_EQ(std::vector<std::string>{"kvx"}, request.extensions);
    const std::string title = core.GetWindowTitle(0);
    // Cuts the window title at its last dot, as MakeDatedCopyName does, and takes it whole when
    // there is none.
    const std::size_t dot = title.rfind('.');
    const std::string stem = dot == std::string::npos ? title : title.substr(0, dot);
    // The copy is named after the current time, so a pattern stands in for the digits: 4 for the
    // year and 2 each for month, day, hour, minute and second make 14. The title may hold
    // characters with a meaning in a pattern, so each gets a backslash first; "My.Script" becomes
    // "My\.Script".
    EXPECT_TRUE(std::regex_match(
        request.defaultName,
        std::regex(std::regex_replace(stem, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") + " [0-9]{14}")))
        << request.defaultName;
    EXPECT_EQ(std::vector<std::string>{"Backup"}, mEvents);
    EXPECT_NE(std::string::npos, ReadFile(panels.path).find("EXT. PIER - DAWN"));
    EXPECT_TRUE(core.IsModified()) << "a copy does not save the document";
    // The document must not adopt the backup as its own file, or the next save would go into the
    // backup.
    EXPECT_TRUE(MacDocumentOf(controller).GetNSDocument()->GetFileURL().empty());
}

// ---- Save to My Templates ----------------------------------------------------------------------

TEST_F(KMDocumentFlowsTest, AddToMyTemplatesWritesIntoTheTemplatesFolderAndAsksBeforeReplacing) {
    KMScriptWindowController& controller = OpenActive();
    KVSPDocument& core = CoreOf(controller);
    core.GetFolioText()->TypeText(KVString("INT. OFFICE - DAY"));
    const std::filesystem::path folder = KVDirectoryFactory::GetUserTemplatesDirectorySpec().GetPath();
    // Starts without the folder, so that finding the file later proves the command made the
    // folder, and no earlier template can bring up the question about replacing.
    std::filesystem::remove_all(folder);
    const std::filesystem::path target = folder / "Office.kvxt";
    {
        // The block ends the life of these answers before the loop below installs its own.
        Answers answers;
        // The number is the position in the alert's button list: 0 is "Save...", 1 "Add to My
        // Templates..." and 2 "Cancel".
        answers.buttons = {1};  // "Add to My Templates..."
        answers.entries = {std::string("Office")};
        Choose(controller, Table::kSaveToMyTemplates);
        // Exactly one alert: with no template of that name there is nothing to replace and so no
        // second question.
        ASSERT_EQ(1u, answers.alerts.size());
        EXPECT_EQ(KVSaveToMyTemplates::kQuestion, answers.alerts[0].message);
        EXPECT_EQ((std::vector<std::string>{"Save...", "Add to My Templates...", "Cancel"}),
                  KVDialogUtils::GetButtonTitles(answers.alerts[0]));
        ASSERT_EQ(1u, answers.questions.size());
        EXPECT_EQ("Save As Template", answers.questions[0].title);
        EXPECT_EQ("Save As:", answers.questions[0].prompt);
        // The filter is called by hand because the scripted asker does not apply it. It refuses a
        // name with a path separator and an empty one.
        EXPECT_FALSE(answers.questions[0].filter("a/b"));
        EXPECT_FALSE(answers.questions[0].filter(""));
        EXPECT_TRUE(answers.questions[0].filter("Office"));
    }
    ASSERT_TRUE(std::filesystem::exists(target)) << "the folder is made when missing";
    EXPECT_NE(std::string::npos, ReadFile(target.string()).find("Template=\"Yes\""));
    EXPECT_FALSE(core.IsTemplate());
    EXPECT_TRUE(MacDocumentOf(controller).GetNSDocument()->GetFileURL().empty());

    // The same name again: Cancel keeps the old template, Replace overwrites exactly it.
    std::ofstream(target) << "old template";
    // A neighbour that must survive, to show that Replace touches no template but the one named.
    std::ofstream(folder / "Other.kvxt") << "another template";
    // Cancel comes first, while the old text is still there to be kept; the pass with Replace then
    // overwrites it. In this second alert 0 is Replace and 1 is Cancel.
    for (const int button : {1, 0}) {
        Answers answers;
        // The first number answers the opening question with "Add to My Templates...", the second
        // the question about replacing.
        answers.buttons = {1, button};
        answers.entries = {std::string("Office")};
        Choose(controller, Table::kSaveToMyTemplates);
        ASSERT_EQ(2u, answers.alerts.size());
        EXPECT_EQ("Replace \"Office\"?", answers.alerts[1].message);
        EXPECT_EQ((std::vector<std::string>{"Replace", "Cancel"}),
                  KVDialogUtils::GetButtonTitles(answers.alerts[1]));
        // The outcome of Replace is checked after the loop, since that is the last pass.
        if (button == 1) {
            EXPECT_EQ("old template", ReadFile(target.string()));
        }
    }
    EXPECT_NE(std::string::npos, ReadFile(target.string()).find("INT. OFFICE - DAY"));
    EXPECT_EQ("another template", ReadFile((folder / "Other.kvxt").string()));
}

TEST_F(KMDocumentFlowsTest, SaveToMyTemplatesCancelledOrRefusedWritesNothing) {
    KMScriptWindowController& controller = OpenActive();
    const std::filesystem::path folder = KVDirectoryFactory::GetUserTemplatesDirectorySpec().GetPath();
    std::filesystem::remove_all(folder);
    struct Case {
        std::vector<int> buttons;
        std::vector<std::optional<std::string>> entries;
    };
    // Cancel at the question, cancel at the name, and a refused name that an asker let through.
    for (const Case& c : {Case{{2}, {}}, Case{{1}, {std::nullopt}}, Case{{1}, {std::string("a:b")}}}) {
        Answers answers;
        answers.buttons = c.buttons;
        answers.entries = c.entries;
        Choose(controller, Table::kSaveToMyTemplates);
        // Either outcome counts as nothing written, whether the folder was made or not. Its
        // existence is tested first because is_empty throws for a missing folder.
        EXPECT_TRUE(!std::filesystem::exists(folder) || std::filesystem::is_empty(folder));
    }
}

TEST_F(KMDocumentFlowsTest, SaveToMyTemplatesCanSaveThroughTheTemplatePanel) {
    KMScriptWindowController& controller = OpenActive();
    SavePanels panels;
    panels.path = mTemp.File("Elsewhere.kvxt");
    Answers answers;
    answers.buttons = {0};  // "Save..."
    Choose(controller, Table::kSaveToMyTemplates);
    ASSERT_EQ(1u, panels.requests.size());
    EXPECT_EQ("Save As Template", panels.requests[0].title);
    // A single format is offered, so the empty choice of the panels picks the template.
    EXPECT_EQ(std::vector<std::string>{"kvxt"}, panels.requests[0].extensions);
    EXPECT_NE(std::string::npos, ReadFile(panels.path).find("Template=\"Yes\""));
}

// ---- Title page --------------------------------------------------------------------------------

TEST_F(KMDocumentFlowsTest, TheTitlePageOpensOnceEditsMarkTheScriptAndClosingReleasesIt) {
    KMScriptWindowController& controller = OpenActive();
    KMSPDocument& document = MacDocumentOf(controller);
    KVSPDocument& core = CoreOf(controller);
    // Cleared first, so that the script being modified later on can come from the title page edit.
    core.SetModified(false);
    Choose(controller, Table::kTitlePage);
    KMTitlePageDlg* dialog = document.GetTitlePageDlg();
    ASSERT_NE(nullptr, dialog);
    QWidget* window = dialog->GetController().GetWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowTitle().startsWith(QString::fromLatin1(KMTitlePageDlg::kTitlePrefix)))
        << window->windowTitle().toStdString();
    EXPECT_EQ(std::vector<std::string>{"Title Page"}, mEvents);
    // The title page window is in front now; the script window has to be active again before the
    // item is chosen a second time.
    Activate(controller);
    Choose(controller, Table::kTitlePage);
    EXPECT_EQ(dialog, document.GetTitlePageDlg()) << "the same window comes to the front";

    // An edit of the title page marks the script modified and goes into the title page's own
    // history, not the script's.
    KVRTText& titlePage = *core.GetTitlePage();
    // Compared with the state after the edit: had the typing gone into the script's history, an
    // empty undo list would have become non-empty.
    const bool scriptCouldUndo = core.CanUndo();
    // The edit is made in the core text itself; the open dialog has to learn of it from there.
    titlePage.TypeText(KVString("X"));
    QApplication::processEvents();
    EXPECT_TRUE(core.IsModified());
    EXPECT_EQ(scriptCouldUndo, core.CanUndo());
    // While its window is open, the dialog itself is the undo manager of the title page.
    EXPECT_EQ(static_cast<KVUndoMgr*>(dialog), titlePage.GetUndoMgr());

    // Closing makes the document give up the dialog. As the dialog was the title page's undo
    // manager, the title page has to let go of it too, or its next edit would reach an object that
    // is gone.
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(nullptr, document.GetTitlePageDlg());
    EXPECT_NE(static_cast<void*>(dialog), static_cast<void*>(titlePage.GetUndoMgr()));
    // Opened again, it is a new window.
    Activate(controller);
    Choose(controller, Table::kTitlePage);
    ASSERT_NE(nullptr, document.GetTitlePageDlg());
    // Closed before the test ends, so that no title page window is left when the fixture is taken
    // down.
    document.GetTitlePageDlg()->GetController().GetWindow()->close();
    QApplication::processEvents();
}

TEST_F(KMDocumentFlowsTest, TitlePageEditsAreSavedWithTheScript) {
    KMScriptWindowController& controller = OpenActive();
    KVSPDocument& core = CoreOf(controller);
    Choose(controller, Table::kTitlePage);
    KVRTText& titlePage = *core.GetTitlePage();
    // Puts the insertion point at the start, so the typed title is added before the text already
    // there.
    titlePage.SetSelection(KVRangeSpec(0), true);
    titlePage.TypeText(KVString("THE LONG NIGHT"));
    const std::string path = mTemp.File("Night.kvx");
    KMNSDocument& owner = *MacDocumentOf(controller).GetNSDocument();
    // Writes through the document directly, with no panel involved; the title page window is still
    // open at this point, so its edits must already be in the script.
    ASSERT_TRUE(owner.WriteSafelyToURL(path, KVDocumentTypes::kNative, KMNSDocument::SaveOperation::kSaveTo,
                                       nullptr));
    // Read into a separate document, so the title found below must come from the file and not from
    // memory.
    KMNSDocument reopened;
    ASSERT_TRUE(reopened.InitWithContentsOfURL(path, KVDocumentTypes::kNative));
    auto* read = dynamic_cast<KVSPDocument*>(reopened.GetMacDocument()->GetCoreDocument());
    ASSERT_NE(nullptr, read);
    const std::string text = read->GetTitlePage()
                                 ->GetText(KVDocumentRangeSpec(), KVFolioText::CaseMapping::kAsStored,
                                           KVFolioText::EmbeddedMarks::kStrip)
                                 .StdString();
    EXPECT_NE(std::string::npos, text.find("THE LONG NIGHT")) << text;
    // Gives up the title page dialog while the script's document still exists, in place of closing
    // its window as the test above does.
    MacDocumentOf(controller).ReleaseTitlePage();
}

TEST_F(KMDocumentFlowsTest, ATitlePageIsWrittenOnlyWhenItHoldsMoreThanThePlaceholders) {
    KMKorvelDocument& script = *KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
    KVSPDocument& core = *static_cast<KMSPDocument*>(script.GetMacDocument())->GetSPDocument();
    KVRTText& titlePage = *core.GetTitlePage();
    EXPECT_FALSE(KVSPToPDFExportObject::IsWrittenTitlePage(&titlePage)) << "a new script's placeholders";
    // Null is an accepted argument and counts as no title page.
    EXPECT_FALSE(KVSPToPDFExportObject::IsWrittenTitlePage(nullptr));
    // One letter added before the placeholders is enough to make the page count as written.
    titlePage.SetSelection(KVRangeSpec(0), true);
    titlePage.TypeText(KVString("A"));
    EXPECT_TRUE(KVSPToPDFExportObject::IsWrittenTitlePage(&titlePage));
    // Selects the whole text, so the space typed next replaces the placeholders and the "A"
    // together. What remains is white space, which does not count as written.
    titlePage.SetSelection(KVDocumentRangeSpec(), true);
    titlePage.TypeText(KVString(" "));
    EXPECT_FALSE(KVSPToPDFExportObject::IsWrittenTitlePage(&titlePage)) << "blank";
}

// ---- Target script length ----------------------------------------------------------------------

TEST_F(KMDocumentFlowsTest, TargetScriptLengthAsksForAWholeNumberAndStoresANewOne) {
    KMScriptWindowController& controller = OpenActive();
    KVSPDocument& core = CoreOf(controller);
    KVScript& script = *core.GetScript();
    struct Case {
        std::optional<std::string> entry;
        int length;
    };
    // A confirmed length is stored; cancelling, and entries the filter refuses, change nothing.
    for (const Case& c :
         {Case{std::string("150"), 150}, Case{std::nullopt, 150}, Case{std::string("0"), 150},
          Case{std::string("12x"), 150}, Case{std::string("2000000"), 150}, Case{std::string("90"), 90}}) {
        // Cleared on each pass, so the modified state read below tells about this entry alone.
        core.SetModified(false);
        // The expectation depends on the length before the pass. Entry "0" meets 150 and leaves
        // 150, so the script stays unmodified; entry "90" turns 150 into 90, so it is modified.
        const int before = script.GetTargetScriptLength();
        Answers answers;
        answers.entries = {c.entry};
        // The events gather over the whole test; without this the second pass would already find
        // two.
        mEvents.clear();
        Choose(controller, KMScriptWindowController::kTargetScriptLengthCommand);
        ASSERT_EQ(1u, answers.questions.size());
        EXPECT_EQ("Target Script Length", answers.questions[0].title);
        EXPECT_EQ("Enter Target Script Length", answers.questions[0].prompt);
        // The question opens with the current length, so from the second pass on it shows what the
        // earlier passes left.
        EXPECT_EQ(std::to_string(before), answers.questions[0].initialValue);
        EXPECT_EQ(c.length, script.GetTargetScriptLength()) << c.entry.value_or("(cancelled)");
        EXPECT_EQ(c.length != before, core.IsModified()) << "the file keeps the length";
        // The event reports that the command was chosen and comes for cancelled and refused
        // entries as well.
        EXPECT_EQ(std::vector<std::string>{"MenuTargetSL"}, mEvents);
    }
}

// ---- Print cards, Help and the show/hide item --------------------------------------------------

TEST_F(KMDocumentFlowsTest, PrintCardsOpensTheTitledPrintCardsDialog) {
    KMScriptWindowController& controller = OpenActive();
    // Without text the item is disabled and Choose would fail.
    CoreOf(controller).GetFolioText()->TypeText(KVString("INT. HALL - DAY"));
    Choose(controller, Table::kPrintCards);
    KMPrintCardsDialog* dialog = nullptr;
    // The command does not hand back its dialog, so it is searched for among the top-level
    // windows; hidden ones are passed over. It is still open after Choose has returned, so the
    // command does not wait for the user.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<KMPrintCardsDialog*>(widget); found && found->isVisible())
            dialog = found;
    ASSERT_NE(nullptr, dialog);
    EXPECT_FALSE(dialog->windowTitle().isEmpty());
    // Dismissed as by Cancel, so that the dialog does not stay open after the test.
    dialog->reject();
    QApplication::processEvents();
}

// The application answers for the Help items (the test has no application object, so its part
// is asked directly).
TEST_F(KMDocumentFlowsTest, RegisterScriptOpensTheRegistrationPageOfTheSettings) {
    // Has to exist before the command runs in order to catch the link.
    apptest::LinkRecorder recorder;
    KVAppMenuActions().RegisterScript();
    ASSERT_EQ(1, recorder.links.size());
    // Just the end of the link is compared, which leaves the part before it free to change.
    EXPECT_TRUE(recorder.links.front().endsWith(QStringLiteral("register/")))
        << recorder.links.front().toStdString();
    EXPECT_EQ(std::vector<std::string>{"Register script"}, mEvents);
}

TEST_F(KMDocumentFlowsTest, TheScriptToolbarShowsTheShowHideItemWithItsEntries) {
    KMScriptWindowController& controller = OpenActive();
    // Found by its type among the window's children; findChild gives null when there is none,
    // hence the assertion.
    auto* toolbar = controller.GetWindow()->findChild<KMScriptToolbar*>();
    ASSERT_NE(nullptr, toolbar);
    KMShowHideToolbarItem& item = toolbar->GetShowHideItem();
    // Owning the item is not enough: it has to be among the toolbar's actions to be shown.
    EXPECT_TRUE(toolbar->actions().contains(&item));
    // Validated before the entries are looked up, so they are checked in the state a writer would
    // meet.
    mValidation.ValidateToolbar(*toolbar);
    ASSERT_NE(nullptr, item.EntryWithTag(KVAppCommandUpdater::kShowHideNavigator));
    QAction* storyMap = item.EntryWithTag(KVAppCommandUpdater::kShowHideStoryMap);
    EXPECT_NE(nullptr, storyMap);
}

}  // namespace
