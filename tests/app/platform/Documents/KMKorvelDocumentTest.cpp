// The application's documents: blank documents, documents read from data, the replacement of a
// document's content, the native write and its error, untitled names and the save panel's types.
#include <gtest/gtest.h>

#include <QFile>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Text/KVRangeSpecs.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "platform/UI/KMDocumentWindow.h"
#include "platform/UI/KMUndoActions.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/app/platform/Documents/APFakeDocumentFactory.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/support/KVTestSupport.h"

namespace {

using apptest::FakeDocumentFactory;
using Show = KMKorvelDocument::Show;

// Gives null both for a document without content and for one whose content is not a script, so
// callers can test for a script in one step.
KVSPDocument* ScriptOf(const KMNSDocument& document) {
    KMDocument* mac = document.GetMacDocument();
    return mac ? dynamic_cast<KVSPDocument*>(mac->GetCoreDocument()) : nullptr;
}

// Follows the script pointer without a check, so it may be called only for a document that holds a
// script.
std::string TextOf(const KMNSDocument& document) {
    KVSPText* text = ScriptOf(document)->GetText();
    return text->GetText(KVDocumentRangeSpec(), false, false).ToStdString();
}

// The environment is declared first, so it is ready before the shared controller is fetched. Tests
// that need chosen results from the reader or writer call InstallFake, and the others run with the
// factory of the environment.
class KMKorvelDocumentTest : public ::testing::Test {
protected:
    FakeDocumentFactory& InstallFake() {
        auto fake = std::make_unique<FakeDocumentFactory>();
        // Taken before the move. Only the owning pointer moves and the object stays where it is,
        // so the reference remains good while this factory is installed.
        FakeDocumentFactory& installed = *fake;
        KMKorvelDocumentFactory::SetInstance(std::move(fake));
        return installed;
    }

    apptest::DocumentEnvironment mEnvironment;
    KMDocumentController& mController = KMDocumentController::GetShared();
};

// Runs once hidden and once shown. Everything but the visibility must be the same: the document is
// in the controller, unmodified, with one window.
TEST_F(KMKorvelDocumentTest, ABlankScriptIsAddedWithItsWindowShownOnlyWhenAsked) {
    for (Show show : {Show::kHidden, Show::kShown}) {
        KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(show);
        ASSERT_NE(nullptr, document);
        EXPECT_TRUE(mController.Contains(*document));
        ASSERT_NE(nullptr, ScriptOf(*document));
        EXPECT_FALSE(ScriptOf(*document)->IsModified());
        ASSERT_EQ(1u, document->GetWindowControllers().size());
        KMKorvelDocumentWindow* window = document->GetFirstWindowController()->GetWindow();
        EXPECT_EQ(show == Show::kShown, window->isVisible());
        // The "[*]" is Qt's placeholder for the mark of a modified window. windowTitle returns it
        // as it was set, so it belongs to the expected text.
        EXPECT_EQ(QStringLiteral("Untitled Screenplay[*]"), window->windowTitle());
        // The window object reaches the document's text.
        EXPECT_EQ(ScriptOf(*document)->GetText(), document->GetMacDocument()->GetDocumentWindow()->GetText());
        document->Close();
    }
}

// Before, every new script was titled "Untitled": the name comes from the default stationery and
// is unique among the open documents.
TEST_F(KMKorvelDocumentTest, NewScriptsAreNamedAfterTheDefaultStationery) {
    // Reads the title from the window itself, to show that the unique name reaches it and not only
    // the document.
    auto titleOf = [](KMKorvelDocument& document) {
        return document.GetFirstWindowController()->GetWindow()->windowTitle().toStdString();
    };
    // All three stay open at once, which is what forces the numbers: the first takes the plain
    // name, the next two get 2 and 3.
    KMKorvelDocument* first = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
    KMKorvelDocument* second = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
    KMKorvelDocument* third = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ("Untitled Screenplay", first->GetDisplayName());
    EXPECT_EQ("Untitled Screenplay 2", second->GetDisplayName());
    EXPECT_EQ("Untitled Screenplay 3", third->GetDisplayName());
    EXPECT_EQ("Untitled Screenplay 2[*]", titleOf(*second));
    // A name that is free again is taken again.
    second->Close();
    KMKorvelDocument* fourth = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
    ASSERT_NE(nullptr, fourth);
    // The first free number is taken, not the one after the highest. With the plain name and 3
    // still open, the new script becomes 2 and not 4.
    EXPECT_EQ("Untitled Screenplay 2", fourth->GetDisplayName());
    // The controller is shared, so documents left open would hold their names and shift the
    // numbers of later ones.
    for (KMKorvelDocument* open : {first, third, fourth}) open->Close();
}

// Before, a document whose XML text could not be read was added without content (and saved as an
// empty file).
TEST_F(KMKorvelDocumentTest, ADocumentFromTextThatDoesNotReadIsNotAdded) {
    InstallFake();
    struct Case {
        const char* data;
        bool added;
    };
    // Bad text, then empty text, then text the fake can read. The good row comes last, so the two
    // refusals are measured before any document is added.
    for (const Case& c :
         {Case{"<not a document", false}, Case{"", false}, Case{FakeDocumentFactory::kScriptData, true}}) {
        const std::size_t before = mController.GetDocuments().size();
        KMKorvelDocument* document = KMKorvelDocument::DocumentWithXmlString(c.data);
        EXPECT_EQ(c.added, document != nullptr) << c.data;
        // The count must stay the same on a refusal. A document added and merely not returned
        // would pass the pointer check but fail here.
        EXPECT_EQ(before + (c.added ? 1 : 0), mController.GetDocuments().size()) << c.data;
        if (document) {
            EXPECT_NE(nullptr, document->GetMacDocument());
            // A document from text is shown without being asked, unlike the blank ones that are
            // made with kHidden.
            EXPECT_TRUE(document->GetFirstWindowController()->GetWindow()->isVisible());
        }
    }
}

// Before, a refresh cleared the document first and answered success whatever the new text was, so
// text that did not read left an empty script behind.
TEST_F(KMKorvelDocumentTest, ARefreshChangesTheDocumentOnlyWhenTheNewTextReads) {
    InstallFake();
    struct Case {
        const char* data;
        bool replaced;
    };
    for (const Case& c :
         {Case{"<script", false}, Case{"", false}, Case{FakeDocumentFactory::kScriptData, true}}) {
        KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
        // Gives the document something to lose: if a refused refresh cleared it, the text compared
        // below would be empty.
        ScriptOf(*document)->GetText()->PasteString(KVSelectionRangeSpec(), "Bob runs in.");
        KMDocument* before = document->GetMacDocument();
        // A blank document keeps its window's own undo; one read from text gets actions over it.
        EXPECT_EQ(nullptr, document->GetUndoManager());
        // Kept to prove later that the same window controller serves the new content, so the
        // user's window is not closed and opened again.
        KMDocumentWindowController* controller = document->GetFirstWindowController();
        EXPECT_EQ(c.replaced, document->ReplaceWithXmlString(c.data)) << c.data;
        EXPECT_EQ(!c.replaced, document->GetMacDocument() == before) << c.data;
        // The fake's script has no text, so a successful refresh leaves an empty string where the
        // sentence stood, and a refused one leaves the sentence.
        EXPECT_EQ(c.replaced ? "" : "Bob runs in.", TextOf(*document)) << c.data;
        KVUndoMgr* undo = document->GetUndoManager() ? document->GetUndoManager()->GetUndoMgr() : nullptr;
        // After a replacement the undo actions must work on the new script, which is its own undo
        // manager. Actions still tied to the old one would refer to content that was taken out.
        EXPECT_EQ(c.replaced ? ScriptOf(*document) : nullptr, undo) << c.data;
        // The window stays and shows the document's text, new or old.
        ASSERT_EQ(controller, document->GetFirstWindowController());
        // The cast is unchecked and holds because every document in this loop is a script, before
        // and after the refresh.
        auto* script = static_cast<KMScriptWindowController*>(controller);
        EXPECT_EQ(ScriptOf(*document)->GetText(), script->GetTextView()->GetFolioText());
        document->Close();
    }
}

TEST_F(KMKorvelDocumentTest, ARefreshOfADocumentWithoutContentIsRefused) {
    // Made directly and never given content, a state that the functions for blank documents do not
    // return.
    KMKorvelDocument document;
    try {
        document.RefreshWithData(FakeDocumentFactory::kScriptData, KVDocumentTypes::kNative);
        // Reached only if no exception came. The catch is written out, and not left to a macro, so
        // that the message can be compared.
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ("Attempting to refresh with no document.", error.what());
    }
}

// Separates three outcomes of DataOfType: text, a refusal that fills the error, and a refusal that
// leaves it empty.
TEST_F(KMKorvelDocumentTest, TheNativeWriteFailsWithTheSaveErrorAndAnExportWithoutOne) {
    FakeDocumentFactory& factory = InstallFake();
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
    struct Case {
        const char* type;
        // What the fake factory returns for this row, where no value means that it could not make
        // the text.
        std::optional<std::string> written;
        bool throws;
        std::optional<std::string> expected;
        // An empty domain with code 0 means that the error was left untouched.
        const char* domain;
        int code;
    };
    // A factory that returns nothing and one that throws look the same to the caller. The HTML row
    // gives no data although the factory has text ready, and it sets no error, so a caller cannot
    // rely on the error alone.
    const std::vector<Case> cases{
        {KVDocumentTypes::kNative, std::nullopt, false, std::nullopt, "SaveError", 1},
        {KVDocumentTypes::kNative, std::nullopt, true, std::nullopt, "SaveError", 1},
        {KVDocumentTypes::kNative, "<xml/>", false, "<xml/>", "", 0},
        {KVDocumentTypes::kHTML, "<xml/>", false, std::nullopt, "", 0},
    };
    for (const Case& c : cases) {
        factory.written = c.written;
        factory.throws = c.throws;
        // Made anew for each row, since a row that sets no error would otherwise show the one from
        // the row before.
        KMDocumentError error;
        EXPECT_EQ(c.expected, document->DataOfType(c.type, &error)) << c.type;
        EXPECT_EQ(c.domain, error.domain) << c.type;
        EXPECT_EQ(c.code, error.code) << c.type;
    }
    // A document without content writes nothing.
    KMKorvelDocument empty;
    KMDocumentError error;
    EXPECT_EQ(std::nullopt, empty.DataOfType(KVDocumentTypes::kNative, &error));
    EXPECT_EQ("SaveError", error.domain);
}

// The factory is given no text to write, so the save must stop before it touches the file that is
// already there.
TEST_F(KMKorvelDocumentTest, ARefusedSaveLeavesTheFileAsItWas) {
    InstallFake();
    kvtest::TempDir folder;
    const std::string path = folder.File("Pilot.kvx");
    // The temporary stream is destroyed at the end of this statement, so the old content is on
    // disk before the save starts.
    std::ofstream(path) << "the old script";
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
    KMDocumentError error;
    EXPECT_FALSE(document->WriteSafelyToURL(path, KVDocumentTypes::kNative,
                                            KMNSDocument::SaveOperation::kSave, &error));
    EXPECT_EQ("SaveError", error.domain);
    // The target of the write is cleared after a failure as well, so nothing later takes it for a
    // save still running.
    EXPECT_EQ("", document->GetWriteToURL());
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("the old script"), file.readAll());
}

// The template flag is set on the script only while the factory writes. Both ways out of the write
// are tried, since one that skips the reset would turn an open script into a template.
TEST_F(KMKorvelDocumentTest, ATemplateIsWrittenWithTheTemplateFlagAndTheFlagIsPutBack) {
    FakeDocumentFactory& factory = InstallFake();
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
    for (bool throws : {false, true}) {
        factory.written = "<template/>";
        factory.throws = throws;
        // An exception may reach the test from here, but only in the row that asks for one. The
        // checks after the block run in both rows.
        try {
            document->DataOfType(KVDocumentTypes::kScreenplayTemplate, nullptr);
        } catch (const KVException&) {
            EXPECT_TRUE(throws);
        }
        // Recorded by the fake during the write, the only time when the flag can be seen as set.
        EXPECT_TRUE(factory.templateFlagSeen) << throws;
        EXPECT_FALSE(ScriptOf(*document)->IsTemplate()) << throws;
    }
}

TEST_F(KMKorvelDocumentTest, DocumentsReadFromTemplatesAndImportsAreUntitledAndNamedUniquely) {
    InstallFake();
    kvtest::TempDir folder;
    struct Case {
        const char* file;
        const char* type;
        const char* expected;
    };
    // The rows depend on their order, because the documents stay open. The third template gets 3
    // although an import came between, since "Untitled Document" is counted apart. A legacy file
    // drops its extension, and a native one keeps it.
    const std::vector<Case> cases{
        {"Screenplay.kvxt", KVDocumentTypes::kScreenplayTemplate, "Untitled Screenplay"},
        {"Screenplay.kvxt", KVDocumentTypes::kScreenplayTemplate, "Untitled Screenplay 2"},
        {"Notes.rtf", KVDocumentTypes::kRTF, "Untitled Document"},
        {"Screenplay.kvxt", KVDocumentTypes::kScreenplayTemplate, "Untitled Screenplay 3"},
        {"Pilot.kvr", KVDocumentTypes::kLegacyDocument, "Pilot"},
        {"Pilot.kvx", KVDocumentTypes::kNative, "Pilot.kvx"},
    };
    for (const Case& c : cases) {
        const std::string path = folder.File(c.file);
        std::ofstream(path) << FakeDocumentFactory::kScriptData;
        auto document = std::make_unique<KMKorvelDocument>();
        ASSERT_TRUE(document->InitWithContentsOfURL(path, c.type)) << c.file;
        // The controller takes over the document here and the local pointer is empty afterwards,
        // so the rest goes through the returned reference.
        KMNSDocument& added = mController.AddDocument(std::move(document));
        // Done after the document has joined the others, and the title checked below has to carry
        // the same unique name.
        added.MakeWindowControllers();
        EXPECT_EQ(c.expected, added.GetDisplayName()) << c.file;
        // Only a native document keeps its file; a later save of the others asks for a name.
        EXPECT_EQ(KVDocumentTypes::IsNativeType(c.type) ? path : "", added.GetFileURL()) << c.file;
        EXPECT_EQ(QString::fromStdString(std::string(c.expected) + "[*]"),
                  added.GetFirstWindowController()->GetWindow()->windowTitle());
    }
    // A saved document shows its file's name from then on.
    KMNSDocument& first = *mController.GetDocuments().front();
    // Gives the first untitled document a file, as a save would. The file itself is not created,
    // so the name comes from the path alone.
    first.SetFileURL(folder.File("Heist.kvx"));
    EXPECT_EQ("Heist.kvx", first.GetDisplayName());
    EXPECT_EQ("Heist", first.GetNameOfFile());
}

// The types offered depend on both the export mode and the operation, so the table crosses them.
TEST_F(KMKorvelDocumentTest, TheSavePanelOffersTheTypesOfTheRunningExport) {
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
    using Operation = KMNSDocument::SaveOperation;
    struct Case {
        int exportMode;
        Operation operation;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> native{KVDocumentTypes::kNative};
    // The mode counts only for kSaveTo. A script export offers every writable type there and a
    // beat board only PDF, while kSaveAs and kSave offer the native type whatever export is set.
    const std::vector<Case> cases{
        {KVSPDocument::kNoExport, Operation::kSaveTo, native},
        {KVSPDocument::kExportingScript, Operation::kSaveTo, KVDocumentTypes::WritableTypes()},
        {KVSPDocument::kExportingBeatBoard, Operation::kSaveTo, {KVDocumentTypes::kPDF}},
        {KVSPDocument::kExportingBeatBoard, Operation::kSaveAs, native},
        {KVSPDocument::kExportingScript, Operation::kSave, native},
    };
    for (const Case& c : cases) {
        ScriptOf(*document)->SetExportMode(c.exportMode);
        EXPECT_EQ(c.expected, document->WritableTypesForSaveOperation(c.operation)) << c.exportMode;
        EXPECT_EQ(c.exportMode == KVSPDocument::kExportingBeatBoard, document->IsExportingBeatBoard());
        EXPECT_EQ(c.exportMode == KVSPDocument::kExportingScript, document->IsExportingScript());
    }
}

TEST_F(KMKorvelDocumentTest, ClosingTellsThatTheWindowWentThenRecordsTheCloseAndLeavesTheController) {
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kShown);
    // Taken before the close, while the window can still be reached through the document. It is
    // only compared as an address and never followed.
    const void* window = document->GetMacDocument()->GetDocumentWindow()->GetSubjectSender();
    std::vector<std::string> order;
    apptest::NotificationRecorder recorder({KMDocumentWindow::kDeactivatedNotification});
    // The sink refers to local variables of this test, so the previous one must be back in place
    // before they go.
    KVUsageAnalytics::Sink previous =
        KVUsageAnalytics::SetSink([&order, &recorder](const KVUsageAnalytics::Event& event) {
            // Writes down how many notifications had come when the event arrived. "posts 1, then
            // Close" therefore proves the order, which two separate counts could not.
            order.push_back("posts " + std::to_string(recorder.GetPosts().size()) + ", then " + event.name);
        });
    document->GetMacDocument()->CloseWindow();
    KVUsageAnalytics::SetSink(previous);
    EXPECT_EQ((std::vector<std::string>{"posts 1, then Close"}), order);
    ASSERT_EQ(1u, recorder.GetPosts().size());
    EXPECT_EQ(window, recorder.GetPosts()[0].second);
    EXPECT_FALSE(mController.Contains(*document));
    // The document has left the controller's list but is not destroyed until DestroyRemoved runs,
    // so it may still be asked here.
    EXPECT_TRUE(document->IsClosed());
    // The window object goes with the document, and says so once more.
    mController.DestroyRemoved();
    ASSERT_EQ(3u, recorder.GetPosts().size());
    // The window object is gone by now. The stored address is enough to show that the notification
    // came from it.
    EXPECT_EQ(window, recorder.GetPosts()[1].second);
}

}  // namespace
