// A screenplay saved by the application as a native file and opened again through the document
// controller, with the program's own XML layer and document factory: the same paragraphs and
// pages, a window named after the file, and a document that is not modified until it is edited.
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Rich/KVRTText.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMTitlePageDlg.h"
#include "script/Document/KVSPDocument.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVTestSupport.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using ScriptTesting::SCParagraph;

KVSPDocument& CoreScript(KMNSDocument& document) {
    return *dynamic_cast<KMSPDocument&>(*document.GetMacDocument()).GetSPDocument();
}

// Lets the event loop and the notification centre deliver what the open left, as the program's
// loop does before the user sees the window.
void Settle() {
    for (int pass = 0; pass < 5; ++pass) {
        QApplication::processEvents();
        KVNotificationCenter::GetInstance().Perform();
    }
}

// The file's bytes without its window state: the offscreen platform's screen is 800 pixels wide,
// so a restored window of a new script's 900 is kept on it, narrower.
std::string BytesBesideTheWindow(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::regex_replace(bytes, std::regex("<WindowState [^>]*/>"), "");
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void ReplaceFirst(std::string& text, const std::string& what, const std::string& with) {
    const std::size_t at = text.find(what);
    ASSERT_NE(std::string::npos, at) << what;
    text.replace(at, what.size(), with);
}

// The tag data of the tagging layer's reference file, as the program's tag manager writes it
// (categories, definitions and the tags' numbers), which the program reads without leaving any out.
std::string ProgramTagData() {
    const std::string file = ReadBytes(KORVEL_SOURCE_DIR "/tests/tagging/data/TagData.xml");
    const std::size_t start = file.find("<TagData>");
    const std::string end = "</TagData>";
    const std::size_t stop = file.find(end);
    if (start == std::string::npos || stop == std::string::npos) return {};
    return file.substr(start, stop + end.size() - start);
}

// A native file with every kind of content a screenplay keeps: notes anchored in the text and
// unanchored, an alternate, a bookmark, scene properties, revisions, a locked page and tags.
std::string FileWithEveryFeature() {
    const std::string data = KORVEL_SOURCE_DIR "/tests/xml/data/";
    std::string file = ReadBytes(data + "reference-opening.kvx");
    const auto feature = [&](const char* name) { return ReadBytes(data + "features/" + name); };
    ReplaceFirst(file, "<Content>", "<Content>" + feature("content-notes.xml"));
    ReplaceFirst(file, "<UnanchoredScriptNotes/>", feature("UnanchoredScriptNotes.xml"));
    ReplaceFirst(file, "<LockedPages/>",
                 "<LockedPages><LockedPage Position=\"0\" LockLevel=\"1\" PageNumber=\"1\" "
                 "Deleted=\"0\"/></LockedPages>");
    const std::string tags = ProgramTagData();
    EXPECT_FALSE(tags.empty()) << "no tag data in the tagging layer's reference file";
    ReplaceFirst(file, "</Korvel>", tags + "</Korvel>");
    return file;
}

class KMNativeFileRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override { mPath = mFolder.File("Night Shift.kvx"); }

    // The test's file opened in a window, once the open has settled.
    KMNSDocument* OpenSavedFile() const {
        KMNSDocument* opened = KMDocumentController::GetShared().OpenDocumentWithContentsOfURL(
            mPath, KMDocumentController::Display::kShown);
        Settle();
        return opened;
    }

    apptest::DocumentEnvironment mEnvironment;
    kvtest::TempDir mFolder;
    std::string mPath;
};

TEST_F(KMNativeFileRoundTripTest, AnOpenedFileShowsTheSavedScriptAndIsNotModified) {
    const std::vector<SCParagraph> script{
        {"INT. DINER - NIGHT", SH},
        {"Rain on the window.", A},
        {"MAYA", C},
        {"Coffee. Black.", D},
        {"CUT TO:", T},
    };
    KMKorvelDocument* made = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
    ASSERT_NE(nullptr, made);
    ScriptTesting::FillParagraphs(*CoreScript(*made).GetScript(), script);
    Settle();
    ASSERT_TRUE(made->IsModified());
    made->SetFileURL(mPath);
    ASSERT_TRUE(made->SaveDocument());
    EXPECT_FALSE(made->IsModified());
    const std::string saved = BytesBesideTheWindow(mPath);
    const int pages = CoreScript(*made).GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut);
    made->Close();
    Settle();

    KMNSDocument* opened = OpenSavedFile();
    ASSERT_NE(nullptr, opened);
    EXPECT_EQ("Night Shift.kvx", opened->GetDisplayName());
    EXPECT_EQ(script, ScriptTesting::ParagraphsOf(*CoreScript(*opened).GetScript()));
    EXPECT_EQ(pages, CoreScript(*opened).GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut));
    EXPECT_FALSE(opened->IsModified());
    EXPECT_FALSE(opened->GetFirstWindowController()->GetWindow()->isWindowModified());

    // Saved again without an edit: the same bytes.
    ASSERT_TRUE(opened->SaveDocument());
    EXPECT_EQ(saved, BytesBesideTheWindow(mPath));
}

// Automatic saving saves a document through its save command (SaveWithCommand): an edit to an
// opened file reaches the file on disk, and the document is no longer modified.
TEST_F(KMNativeFileRoundTripTest, TheSaveCommandOfAnOpenedFileWritesTheEditToTheFile) {
    KMKorvelDocument* made = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
    ASSERT_NE(nullptr, made);
    ScriptTesting::FillParagraphs(*CoreScript(*made).GetScript(), {{"INT. DINER - NIGHT", SH}});
    made->SetFileURL(mPath);
    ASSERT_TRUE(made->SaveDocument());
    made->Close();
    Settle();

    KMNSDocument* opened = OpenSavedFile();
    ASSERT_NE(nullptr, opened);
    const std::vector<SCParagraph> edited{{"INT. DINER - NIGHT", SH}, {"The lights go out.", A}};
    ScriptTesting::FillParagraphs(*CoreScript(*opened).GetScript(), edited);
    Settle();
    ASSERT_TRUE(opened->IsModified());
    CoreScript(*opened).SaveWithCommand();
    EXPECT_FALSE(opened->IsModified());
    opened->Close();
    Settle();

    KMNSDocument* again = KMDocumentController::GetShared().OpenDocumentWithContentsOfURL(
        mPath, KMDocumentController::Display::kHidden);
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(edited, ScriptTesting::ParagraphsOf(*CoreScript(*again).GetScript()));
}

// Reading a note posted "Script Note Data Updated", which marked the document modified: closing
// an untouched script asked to save it, and automatic saving and backups wrote it unchanged.
TEST_F(KMNativeFileRoundTripTest, AFileWithNotesAndEveryOtherFeatureOpensUnmodifiedUntilANoteIsEdited) {
    {
        std::ofstream out(mPath, std::ios::binary);
        out << FileWithEveryFeature();
    }
    ASSERT_FALSE(HasFailure());
    KMNSDocument* opened = OpenSavedFile();
    ASSERT_NE(nullptr, opened);
    KVSPText& text = *CoreScript(*opened).GetText();
    KVScriptNoteMgr& notes = text.GetScriptNoteMgr();
    ASSERT_EQ(3, notes.GetNoteCount());
    ASSERT_EQ(1u, KVSPTextData::Of(text).GetLockedPageMgr().GetPageRuns().size());
    EXPECT_FALSE(opened->IsModified());
    EXPECT_FALSE(opened->GetFirstWindowController()->GetWindow()->isWindowModified());

    notes.DeleteNote(*notes.GetNoteAt(0));
    Settle();
    EXPECT_TRUE(opened->IsModified());
    EXPECT_TRUE(opened->GetFirstWindowController()->GetWindow()->isWindowModified());
}

// A file's written title page waits unread while the window shows the script; opening the title
// page window reads it into the text the window edits, and the read marks nothing modified.
TEST_F(KMNativeFileRoundTripTest, AWrittenTitlePageIsReadWhenItsWindowOpensAndLeavesTheScriptUnmodified) {
    KMKorvelDocument* made = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
    ASSERT_NE(nullptr, made);
    ScriptTesting::FillParagraphs(*CoreScript(*made).GetScript(), {{"INT. DINER - NIGHT", SH}});
    KVRTText& written = *CoreScript(*made).GetTitlePage();
    written.RemoveRange(KVRangeSpec(0, written.GetTextLength()));
    written.InsertTextAt(KVString("NIGHT SHIFT\rby\rAnn Writer"), KVRangeSpec(0));
    made->SetFileURL(mPath);
    ASSERT_TRUE(made->SaveDocument());
    made->Close();
    Settle();

    KMNSDocument* opened = OpenSavedFile();
    ASSERT_NE(nullptr, opened);
    KVSPDocument& core = CoreScript(*opened);
    EXPECT_TRUE(core.IsTitlePageWaiting());
    auto& platform = dynamic_cast<KMSPDocument&>(*opened->GetMacDocument());
    platform.OpenTitlePage();
    Settle();
    EXPECT_FALSE(core.IsTitlePageWaiting());
    ASSERT_NE(nullptr, platform.GetTitlePageDlg());
    const std::shared_ptr<KVRTText> shown = platform.GetTitlePageDlg()->GetTitlePageText();
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(core.GetTitlePage().get(), shown.get());
    EXPECT_EQ(u"NIGHT SHIFT\rby\rAnn Writer",
              shown->GetUnicodeText(KVRangeSpec(0, shown->GetTextLength()),
                                    KVFolioText::CaseMapping::kAsStored, KVFolioText::EmbeddedMarks::kKeep));
    EXPECT_FALSE(opened->IsModified());
    platform.ReleaseTitlePage();
}

}  // namespace
