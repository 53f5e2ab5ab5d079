// Save As of an application document, and Save of an untitled one, through the real save panel:
// the native type is offered, the file is written and becomes the document's, whose window then
// shows the file's name.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMSaveChangesPrompt.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "platform/Document/KMDocument.h"
#include "tests/app/platform/Documents/APFakeDocumentFactory.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/support/KVModalAnswer.h"
#include "tests/support/KVTestSupport.h"

namespace {

// Counts the failure reports; never asked to save here.
class CountingPrompt : public KMSaveChangesPrompt {
public:
    Answer AskToSave(const std::string&) override { return Answer::kCancel; }
    // Keeps the names in order, so a test can check both how many failures were reported and for
    // which file.
    void ReportSaveFailed(const std::string& name) override { reported.push_back(name); }
    std::vector<std::string> reported;
};

// A file that cannot be opened gives an empty string, the same as an empty file, so this cannot
// tell whether a file exists.
std::string ContentsOf(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test starts with a hidden, modified, untitled script, a fake factory and a recording
// prompt. The document pointer is borrowed from the controller and is valid until TearDown
// destroys the document.
class KMNSDocumentSaveAsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto factory = std::make_unique<apptest::FakeDocumentFactory>();
        factory->written = "<script saved/>";
        KMKorvelDocumentFactory::SetInstance(std::move(factory));
        auto prompt = std::make_unique<CountingPrompt>();
        // Taken before the move, which empties the local pointer. It stays valid only while this
        // prompt remains the installed instance.
        mPrompt = prompt.get();
        KMSaveChangesPrompt::SetInstance(std::move(prompt));
        // The sink captures the fixture, so TearDown must put the previous one back before the
        // fixture and its events vector are gone.
        mPreviousSink = KVUsageAnalytics::SetSink(
            [this](const KVUsageAnalytics::Event& event) { events.push_back(event.name); });
        document = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kHidden);
        // Kept now because a successful save changes the display name.
        untitled = document->GetDisplayName();
        document->GetMacDocument()->GetCoreDocument()->SetModified(true);
    }
    void TearDown() override {
        // Restored before the document closes, so nothing sent during closing reaches this
        // fixture.
        KVUsageAnalytics::SetSink(mPreviousSink);
        document->Close();
        KMDocumentController::GetShared().DestroyRemoved();
    }
    std::string InFolder(const std::string& name) const { return (mFolder.Path() / name).string(); }
    std::string WindowTitle() const {
        // Qt keeps the "[*]" placeholder for the modified mark in the title it returns:
        // "Draft.kvx[*]" becomes "Draft.kvx". Only the returned copy is changed.
        return document->GetFirstWindowController()->GetWindow()->windowTitle().remove("[*]").toStdString();
    }

    apptest::DocumentEnvironment mEnvironment;
    kvtest::TempDir mFolder;
    KVUsageAnalytics::Sink mPreviousSink;
    CountingPrompt* mPrompt = nullptr;
    KMKorvelDocument* document = nullptr;
    std::vector<std::string> events;
    std::string untitled;  // the new document's own name
};

TEST_F(KMNSDocumentSaveAsTest, SavingAnUntitledDocumentAsksForAFileAndTakesItsName) {
    std::vector<std::string> formats;
    std::string proposed;
    // The answer is set up before the save, because the modal panel holds up SaveDocument until it
    // is closed. The captured locals are filled in by the time the save returns.
    kvtest::AnswerNextModal<QFileDialog>([&](QFileDialog& panel) {
        auto* popup = panel.findChild<QComboBox*>("fileTypeCombo");
        for (int i = 0; i < popup->count(); ++i) formats.push_back(popup->itemText(i).toStdString());
        auto* name = panel.findChild<QLineEdit*>("fileNameEdit");
        // Read before the next line overwrites the proposal.
        proposed = name->text().toStdString();
        // No extension is typed, so the checks for Draft.kvx below prove that the save adds it.
        name->setText(QString::fromStdString(InFolder("Draft")));
        // QFileDialog declares accept as protected, so it is invoked by name through the
        // meta-object.
        QMetaObject::invokeMethod(&panel, "accept");
    });
    EXPECT_TRUE(document->SaveDocument());
    // The command counts as "Save" even though an untitled document goes through the panel.
    EXPECT_EQ(std::vector<std::string>{"Save"}, events);
    EXPECT_EQ(std::vector<std::string>{"Korvel Document"}, formats);
    // Keeps the next comparison from passing on two empty names.
    EXPECT_FALSE(untitled.empty());
    EXPECT_EQ(untitled, proposed);
    EXPECT_EQ("<script saved/>", ContentsOf(InFolder("Draft.kvx")));
    EXPECT_EQ(InFolder("Draft.kvx"), document->GetFileURL());
    EXPECT_EQ("com.korvel.kvx", document->GetFileType());
    EXPECT_EQ("Draft.kvx", document->GetDisplayName());
    EXPECT_EQ("Draft.kvx", WindowTitle());
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(mPrompt->reported.empty());
}

TEST_F(KMNSDocumentSaveAsTest, CancellingThePanelLeavesTheDocumentUntitledAndUnsaved) {
    kvtest::AnswerNextModal<QFileDialog>([](QFileDialog& panel) { panel.reject(); });
    EXPECT_FALSE(document->SaveDocumentAs());
    // The command is recorded even when the user cancels the panel.
    EXPECT_EQ(std::vector<std::string>{"Save As"}, events);
    EXPECT_EQ("", document->GetFileURL());
    EXPECT_EQ(untitled, WindowTitle());
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(mPrompt->reported.empty());
}

TEST_F(KMNSDocumentSaveAsTest, SaveAsMovesASavedDocumentToTheNewFile) {
    // Gives the document a file without saving it. The content "first" written next must survive
    // the Save As untouched.
    document->SetFileURL(InFolder("First.kvx"));
    std::ofstream(InFolder("First.kvx")) << "first";
    std::string proposed, folder;
    kvtest::AnswerNextModal<QFileDialog>([&](QFileDialog& panel) {
        auto* name = panel.findChild<QLineEdit*>("fileNameEdit");
        proposed = name->text().toStdString();
        folder = panel.directory().absolutePath().toStdString();
        // A bare name is resolved against the panel's folder, and its extension is not doubled.
        name->setText("Second.kvx");
        QMetaObject::invokeMethod(&panel, "accept");
    });
    EXPECT_TRUE(document->SaveDocumentAs());
    // The panel proposes the current name without its extension: First.kvx gives "First".
    EXPECT_EQ("First", proposed);
    EXPECT_EQ(mFolder.Path().string(), folder);
    EXPECT_EQ("first", ContentsOf(InFolder("First.kvx")));
    EXPECT_EQ("<script saved/>", ContentsOf(InFolder("Second.kvx")));
    EXPECT_EQ("Second.kvx", WindowTitle());
}

TEST_F(KMNSDocumentSaveAsTest, ARefusedWriteIsReportedAndTheDocumentKeepsItsName) {
    auto factory = std::make_unique<apptest::FakeDocumentFactory>();
    factory->throws = true;
    // Replaces the factory from SetUp once the document exists, so only the write fails.
    KMKorvelDocumentFactory::SetInstance(std::move(factory));
    kvtest::AnswerNextModal<QFileDialog>([&](QFileDialog& panel) {
        panel.findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(InFolder("Draft")));
        QMetaObject::invokeMethod(&panel, "accept");
    });
    EXPECT_FALSE(document->SaveDocumentAs());
    // The report names the file that was to be written, not the untitled document.
    EXPECT_EQ(std::vector<std::string>{"Draft.kvx"}, mPrompt->reported);
    // Checked directly, since ContentsOf would return the same empty text for a missing file and
    // an empty one.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(InFolder("Draft.kvx"))));
    EXPECT_EQ(untitled, WindowTitle());
    EXPECT_TRUE(document->IsModified());
}

}  // namespace
