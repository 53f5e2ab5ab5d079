// Opening a screenplay file in the application, from the command line and from the open panel,
// with the real document factory: the notices of the read come in their order, and every script
// panel, made before the read or after it, accepts the file's own words (its characters' names,
// its locations) and still marks a real misspelling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Common/Spelling/KVAutoSpellChecker.h"
#include "Common/Spelling/KVSpellCheckEngine.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Spelling/KVFolioTextSpellMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/SplitView/KVSplitView.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocumentFactory.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMOpenPanel.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Shell/KMApplicationParts.h"
#include "app/platform/Shell/KMKorvelApp.h"
#include "app/platform/Shell/KMKorvelLaunchDocuments.h"
#include "app/platform/Shell/KMSpellingSetup.h"
#include "app/platform/SplitView/KMScriptView.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Windows/KMSPWindow.h"
#include "platform/Spelling/KMHunspellDictionary.h"
#include "script/Characters/KVCharacter.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/app/support/APAlertRecorder.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVTestSupport.h"

namespace {

constexpr const char* kBeingOpened = "document is being opened";
constexpr const char* kFinishedOpening = "document has finished opening";

// A screenplay as the program writes it, whose characters and location are no dictionary's
// words, with one misspelling; split, its window shows two stacked script panels.
std::string ScriptFile(bool split) {
    using namespace ScriptTesting::ElementShorthands;
    KMSPDocument script;
    KVSPDocument& core = *script.GetSPDocument();
    ScriptTesting::FillParagraphs(*core.GetScript(), {{"INT. VORKOSIAN HALL - DAY", SH},
                                                      {"Zorblax waits by the door.", A},
                                                      {"ZORBLAX", C},
                                                      {"I thinkk the door is open, Quillane.", D}});
    KVSPTextData& lists = core.GetText()->GetTextData();
    lists.GetSmartTypeCharacters().assign({KVCharacter("ZORBLAX"), KVCharacter("QUILLANE")});
    lists.GetSmartTypeLocations().emplace_back("Vorkosian Hall");
    std::string file = script.GetXMLString();
    if (split) {
        const std::string unsplit = R"(SplitMode="None")";
        const std::size_t at = file.find(unsplit);
        EXPECT_NE(std::string::npos, at);
        if (at != std::string::npos) file.replace(at, unsplit.size(), R"(SplitMode="Horizontal")");
    }
    return file;
}

enum class Path { kCommandLine, kOpenPanel };

const char* NameOf(Path path) {
    return path == Path::kCommandLine ? "from the command line" : "from the open panel";
}

class KMOpeningAScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        KMApplicationParts::Install();
        // After the platform's own presenter, which would show a real message box.
        mAlerts = std::make_unique<apptest::AlertRecorder>();
        Launch();
        for (const bool split : {false, true})
            std::ofstream(mFolder.File(split ? "split.kvx" : "single.kvx")) << ScriptFile(split);
    }
    void TearDown() override {
        mApp.reset();
        KVSpellCheckEngineImp::SetShared(nullptr);
        mAlerts.reset();
        KVDisplayMgr::Reset();
    }

    void Launch() {
        mApp.reset();
        mApp = std::make_unique<KMKorvelApp>(std::make_unique<KMKorvelLaunchDocuments>());
        mApp->Launch();
    }
    // Opens the file the way the path does (the command line's in a program started afresh);
    // answers the script it opened as.
    KMSPDocument* Open(Path path, const std::string& name) {
        if (path == Path::kCommandLine) {
            Launch();
            mApp->SetArguments({"korvel", mFolder.File(name)});
            mApp->ApplicationDidFinishLaunching();
        } else {
            ChooseInTheOpenPanel(name);
            mApp->RunOpenPanel();
        }
        const std::vector<KMNSDocument*> documents = KMDocumentController::GetShared().GetDocuments();
        for (KMNSDocument* document : documents)
            if (document->GetDisplayName() == name)
                return dynamic_cast<KMSPDocument*>(document->GetMacDocument());
        return nullptr;
    }
    // Once the panel shows: the file is typed into its name field and chosen.
    void ChooseInTheOpenPanel(const std::string& name) {
        QTimer::singleShot(50, [this, name] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(window);
                if (!dialog || !dialog->isVisible() ||
                    dialog->objectName() != QLatin1String(KMOpenPanel::kObjectName))
                    continue;
                dialog->setDirectory(QString::fromStdString(mFolder.Path().string()));
                if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                    field->setText(QString::fromStdString(name));
                    QTest::keyClick(field, Qt::Key_Return);
                }
                if (dialog->isVisible()) dialog->reject();
                return;
            }
            ADD_FAILURE() << "no open panel";
        });
    }

    kvtest::TempDir mFolder;
    kvtest::TempDir mHome;
    std::unique_ptr<apptest::AlertRecorder> mAlerts;
    std::unique_ptr<KMKorvelApp> mApp;
};

// Before, the window made for the new document asked for its content before the read began, and
// that content's "elements changed" came ahead of "document is being opened".
TEST_F(KMOpeningAScriptTest, TheReadsNoticesComeInsideTheOpeningInTheirOrder) {
    for (const Path path : {Path::kCommandLine, Path::kOpenPanel}) {
        SCOPED_TRACE(NameOf(path));
        apptest::NotificationRecorder recorder(
            {kBeingOpened, KVScript::kElementsChanged, kFinishedOpening, KVScript::kScriptChanged});
        KMSPDocument* script = Open(path, path == Path::kCommandLine ? "single.kvx" : "split.kvx");
        ASSERT_NE(nullptr, script);
        std::vector<std::string> names;
        for (const apptest::NotificationRecorder::Post& post : recorder.GetPosts())
            names.push_back(post.first);
        SCOPED_TRACE(::testing::PrintToString(names));
        // Nothing tells of the document's elements before its opening begins; the read's own
        // notices come in their order (what follows it, such as the window coming to the front,
        // may post more).
        const auto opening = std::find(names.begin(), names.end(), kBeingOpened);
        ASSERT_NE(names.end(), opening);
        EXPECT_EQ(0, std::count(names.begin(), opening, KVScript::kElementsChanged));
        const auto finished = std::find(opening, names.end(), kFinishedOpening);
        ASSERT_NE(names.end(), finished);
        EXPECT_EQ((std::vector<std::string>{kBeingOpened, KVScript::kElementsChanged,
                                            KVScript::kScriptChanged, kFinishedOpening}),
                  std::vector<std::string>(opening, finished + 1));
        EXPECT_TRUE(script->GetSPDocument()->GetScript()->IsLoaded());
        EXPECT_TRUE(mAlerts->alerts.empty());
    }
}

class KMOpeningAScriptSpellingTest : public KMOpeningAScriptTest {
protected:
    void SetUp() override {
        KMOpeningAScriptTest::SetUp();
        if (!KMSpellingSetup::Install(KMHunspellDictionary::kSystemFolder,
                                      mHome.File("User Dictionary.kvdct")))
            GTEST_SKIP() << "no en_US dictionary in " << KMHunspellDictionary::kSystemFolder;
    }

    static std::vector<KMScriptView*> ScriptPanels(KMSPDocument& script) {
        std::vector<KMScriptView*> panels;
        KVSplitView* split = script.GetSPWindow()->GetSplitView();
        for (KVView* view : {split->GetFirstView(), split->GetSecondView()})
            if (auto* panel = dynamic_cast<KMScriptView*>(view)) panels.push_back(panel);
        return panels;
    }
    // The words the panel marks once its checker has gone over the whole text, in lower case.
    static std::vector<std::string> MarkedWords(KMScriptView& panel) {
        KMFolioTextPP* pane = panel.GetTextPane();
        const std::shared_ptr<KVAutoSpellChecker>& checker = pane->GetAutoSpellChecker();
        EXPECT_NE(nullptr, checker);
        if (!checker) return {};
        // The dictionary read now, as it is by the time a writer looks: the program reads it once
        // a window has painted, which no window here does.
        if (const std::shared_ptr<KVSpellCheckEngineImp> dictionary = KVSpellCheckEngineImp::GetShared())
            dictionary->IsAvailable();
        checker->SetVisibleOnly(false);
        for (int pass = 0; pass < 1000 && !checker->GetPendingRegion().empty(); ++pass)
            checker->Process(checker->GetChunkSize());
        std::vector<std::string> words;
        KVFolioText* text = panel.GetSPText();
        for (const KVFolioTextSpellMgr::Mark& mark : panel.GetSpellMgr()->GetMarks()) {
            std::string word = text->GetText(KVRangeSpec(mark.range), false, false).StdString();
            std::transform(word.begin(), word.end(), word.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            words.push_back(word);
        }
        return words;
    }
};

// Before, a panel made before the file was read kept the blank script's words: the file's
// characters and location were marked in it, unless it was the panel made last.
TEST_F(KMOpeningAScriptSpellingTest, EveryPanelMadeBeforeTheReadAcceptsTheFilesOwnWords) {
    for (const Path path : {Path::kCommandLine, Path::kOpenPanel}) {
        for (const bool split : {false, true}) {
            const std::string name = split ? "split.kvx" : "single.kvx";
            SCOPED_TRACE(std::string(NameOf(path)) + ": " + name);
            KMSPDocument* script = Open(path, name);
            ASSERT_NE(nullptr, script);
            const std::vector<KMScriptView*> panels = ScriptPanels(*script);
            ASSERT_EQ(split ? 2u : 1u, panels.size());
            for (KMScriptView* panel : panels)
                EXPECT_EQ(std::vector<std::string>{"thinkk"}, MarkedWords(*panel));
            KMDocumentController::GetShared().CloseAllDocuments();
        }
    }
}

TEST_F(KMOpeningAScriptSpellingTest, APanelMadeAfterTheReadAcceptsTheFilesOwnWords) {
    KMSPDocument* script = Open(Path::kCommandLine, "single.kvx");
    ASSERT_NE(nullptr, script);
    script->GetSPWindow()->GetSplitView()->SetOrientation(KVSplitViewState::kStacked);
    const std::vector<KMScriptView*> panels = ScriptPanels(*script);
    ASSERT_EQ(2u, panels.size());
    for (KMScriptView* panel : panels) EXPECT_EQ(std::vector<std::string>{"thinkk"}, MarkedWords(*panel));
}

}  // namespace
