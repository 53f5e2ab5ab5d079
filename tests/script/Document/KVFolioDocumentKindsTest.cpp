// The screenplay and rich-text documents as text documents: their commands and the states of
// their items, automatic saving through the save command, their texts' change events, pages shown
// for a scope in speed view, and their data files written and read through the file operations.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Common/Core/KVClock.h"
#include "Common/Core/KVException.h"
#include "Common/Document/KVAutoSaveDialogFactory.h"
#include "Common/Document/KVAutoSaveHost.h"
#include "Common/Document/KVAutoSaveMgr.h"
#include "Common/Events/KVEvent.h"
#include "Common/Prefs/KVPrefsDataStore.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Spelling/KVSpellCheckDocData.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVCommandUIObject.h"
#include "FolioText/Display/KVTextEventPosting.h"
#include "FolioText/Display/StShowPagesInSpeedView.h"
#include "FolioText/Rich/KVRTText.h"
#include "platform/App/KMPlatform.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/Common/Document/KVAutoSaveTestSupport.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/script/Document/SCCommandDoubles.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "tests/support/KVTestSupport.h"

namespace {

using SavingPlatform = kvtest::SavingPlatformDocument;

// A rich-text document whose writing fails once its text was written.
class FailingRichText : public KVRTDocument {
public:
    using KVRTDocument::KVRTDocument;
    // The base class writes everything before the throw, so the failure comes when the stream has
    // already taken a full document.
    void Write(KVOStream& stream) override {
        KVRTDocument::Write(stream);
        throw KVException("The disk is full", 0);
    }
};

// The enabled state the document's validation gives the item; none when it left it alone.
std::optional<bool> EnabledState(KVFolioDocument& document, int commandID) {
    // The test keeps its own share of the fake item to read what validation did to it. The touched
    // flag tells an item that was disabled from one that was not handled.
    auto imp = std::make_shared<ScriptTesting::SCFakeItem>(commandID);
    KVCommandUIObject item(imp);
    document.UpdateCommandUI(item);
    return imp->touched ? std::optional<bool>(imp->enabled) : std::nullopt;
}

std::string AllText(KVFolioText& text) {
    // Reads the text as stored and keeps the marks of embedded objects, so neither display
    // capitals nor a dropped mark can hide a difference.
    return text
        .GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                 KVFolioText::EmbeddedMarks::kKeep)
        .ToStdString();
}

std::string FileText(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives the tests one saving platform document, which records saves, the modified flag and a log
// for whichever document was made on it. The platform's file system and streams are installed
// because some tests write real files.
class FolioDocumentKindsTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        KMPlatform::InstallFileSystem();
        KMPlatform::InstallStreams();
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
    }
    void TearDown() override {
        // The platform document holds the rich-text document it saves for automatic saving.
        mPlatform.SetDocument(nullptr);
        // The platform document has let go of the rich-text document by now, so this can destroy
        // it while the print factory is still there.
        mRichText.reset();
        mScreenplay.reset();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
        SCScriptFixture::TearDown();
    }

    // The link goes both ways: the document gets a pointer to the platform document, which is then
    // given the document to save. The screenplay below gets just the first half.
    KVRTDocument& MakeRichText() {
        mRichText = std::make_shared<KVRTDocument>(&mPlatform);
        mPlatform.SetDocument(mRichText);
        return *mRichText;
    }
    KVSPDocument& MakeScreenplay() {
        mScreenplay = std::make_shared<KVSPDocument>(&mPlatform);
        return *mScreenplay;
    }

    // Declared first so that it is destroyed last, as both documents point to it.
    SavingPlatform mPlatform;
    std::shared_ptr<KVRTDocument> mRichText;
    std::shared_ptr<KVSPDocument> mScreenplay;
};

TEST_F(FolioDocumentKindsTest, RichTextDocumentMakesTheDocumentCommandsAndNoOthers) {
    KVRTDocument& document = MakeRichText();
    for (int id : {5, 6, 1313}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(document.CreateCommand(id).IsEmpty());
    }
    // An empty command is the answer for an id the document does not make.
    EXPECT_TRUE(document.CreateCommand(7).IsEmpty());
}

TEST_F(FolioDocumentKindsTest, ScreenplaySavesThroughItsPlatformDocument) {
    KVSPDocument& document = MakeScreenplay();
    EXPECT_TRUE(document.ExecuteCommand(KVDocument::kSaveCommand));
    EXPECT_EQ(1, mPlatform.saves);
}

TEST_F(FolioDocumentKindsTest, NewDocumentsStartUnmodified) {
    MakeRichText();
    // Both documents report to the same platform document, so one empty log clears them both.
    MakeScreenplay().GetText();
    EXPECT_EQ(std::vector<std::string>{}, mPlatform.log);
}

TEST_F(FolioDocumentKindsTest, ScreenplayTextEventsMarkItModifiedOnlyForContent) {
    KVSPDocument& document = MakeScreenplay();
    KVSPText& text = *document.GetText();
    // The flags that must not count as changes come first. Once the event with flag 1 has set the
    // modified flag, these checks could no longer tell anything.
    for (int flags : {4, 8}) {
        text.PostTextEvent(flags, KVFolioText::EventPosting::kFlush);
        EXPECT_FALSE(mPlatform.modified) << flags;
    }
    text.PostTextEvent(1, KVFolioText::EventPosting::kFlush);
    EXPECT_TRUE(mPlatform.modified);
}

TEST_F(FolioDocumentKindsTest, ScreenplayIgnoresItsOwnSpellingWords) {
    KVSPDocument& document = MakeScreenplay();
    document.GetText()->GetMarkedRanges().AddIgnoredWord("Zed");
    const std::set<std::string> words = document.GetIgnoredWords();
    EXPECT_EQ(document.GetSpellingIgnoreWords(document), words);
    // Without this, two empty sets would pass the comparison above.
    EXPECT_EQ(1u, words.count("Zed"));
}

// Asked through the paged text, the view switch used to skip the screenplay text's own: its page
// gap stayed that of speed view while its pages were shown.
TEST_F(FolioDocumentKindsTest, ScreenplayPagesShownForAScopeHaveTheirGap) {
    KVSPDocument& document = MakeScreenplay();
    KVSPText& text = *document.GetText();
    text.SetSpeedView();
    // Kept to show that the scope's end restores the gap speed view had before.
    const int speedGap = text.GetDocumentOption();
    {
        StShowPagesInSpeedView pages(&text);
        EXPECT_TRUE(text.IsPageView());
        EXPECT_EQ(KVMultiPageText::kTwoTenthsInch, text.GetDocumentOption());
    }
    EXPECT_TRUE(text.IsSpeedView());
    EXPECT_EQ(speedGap, text.GetDocumentOption());
    // If the two gaps were equal, the checks inside and after the scope would pass without any
    // switch.
    EXPECT_NE(KVMultiPageText::kTwoTenthsInch, speedGap);
}

// Automatic saving ran the document's save command, which was empty: nothing was saved.
TEST_F(FolioDocumentKindsTest, AutomaticSavingSavesAModifiedDocumentWithAFile) {
    std::map<std::string, KVPrefsDataStore::Bytes> records;
    auto clock = std::make_unique<KVManualClock>();
    // The clock is handed over to KVClock in the next line; this reference is how the test still
    // moves time, and it holds until the reset at the end.
    KVManualClock& time = *clock;
    KVClock::SetInstance(std::move(clock));
    // The store is given the local map, so it has to be reset before the map goes out of scope.
    KVPrefsDataStore::SetInstance(std::make_unique<kvautosavetest::MemoryPrefs>(records));
    kvautosavetest::DialogScript script;
    KVAutoSaveDialogFactory::SetInstance(std::make_unique<kvautosavetest::FakeDialogFactory>(script));
    KVAutoSaveHost::Reset();

    kvtest::TempDir folder;
    const std::string path = folder.File("Letter.kvx");
    std::ofstream(path) << "saved before";
    KVRTDocument& document = MakeRichText();
    mPlatform.fileSpec = KVFileSpec(path);
    mPlatform.modified = true;
    {
        KVEvent typed;  // the last input event: now
        // Puts a minute without input between the typing and the first pass of the manager.
        time.Advance(60 * KVClock::kTicksPerSecond);
        KVAutoSaveMgr manager;
        manager.SetAskBeforeSaving(false);
        manager.SetInterval(3);
        // One pass for each second from 0 to 180, so the last comes a full three minutes after the
        // first, matching the interval of 3.
        for (int second = 0; second <= 3 * 60; ++second) {
            manager.Perform();
            time.Advance(KVClock::kTicksPerSecond);
        }
    }
    // Exactly one: the save clears the modified flag, so later passes find nothing to do.
    EXPECT_EQ(1, mPlatform.saves);
    EXPECT_FALSE(document.IsModified());

    // The manager's scope has ended, so nothing in the test still uses these services, while the
    // script and records they refer to are still alive.
    KVAutoSaveDialogFactory::Reset();
    KVPrefsDataStore::Reset();
    KVClock::Reset();
}

TEST_F(FolioDocumentKindsTest, SaveItemIsEnabledForChangesOrAFileNotOnDisk) {
    kvtest::TempDir folder;
    const std::string existing = folder.File("Draft.kvx");
    std::ofstream(existing) << "x";
    struct Case {
        bool secured;
        bool modified;
        std::string file;
        bool enabled;
    };
    // A secured document has saving off in both its rows. Otherwise a change is enough, and so is
    // a missing file: "Moved.kvx" is never created, so its row is enabled although nothing was
    // modified, while the unmodified "Draft.kvx" on disk is not.
    const std::vector<Case> cases = {
        {false, true, existing, true}, {false, false, existing, false},
        {false, false, "", true},      {false, false, folder.File("Moved.kvx"), true},
        {true, true, existing, false}, {true, false, "", false},
    };
    KVRTDocument& document = MakeRichText();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.secured << c.modified << c.file);
        // One document serves every row, so all three inputs are set each time and nothing carries
        // over from the row before.
        document.SetSecured(c.secured);
        mPlatform.modified = c.modified;
        mPlatform.fileSpec = c.file.empty() ? KVFileSpec() : KVFileSpec(c.file);
        // The comparison is with a filled optional, so an item that validation left alone fails
        // here even where disabled is expected.
        EXPECT_EQ(std::optional<bool>(c.enabled), EnabledState(document, KVDocument::kSaveCommand));
        EXPECT_EQ(std::optional<bool>(!c.secured), EnabledState(document, KVDocument::kSaveAsCommand));
    }
}

TEST_F(FolioDocumentKindsTest, DataFileWrittenReadsBack) {
    kvtest::TempDir folder;
    const KVFileSpec spec(folder.File("Notes.kvr"));
    KVRTDocument& source = MakeRichText();
    source.GetText()->InsertTextAt(KVString("Round trip"), KVRangeSpec(0));
    source.WriteToFile(spec);

    // Reading from a file is done here without a platform document.
    KVRTDocument copy(nullptr);
    copy.ReadFromFile(spec);
    EXPECT_EQ("Round trip", AllText(*copy.GetText()));
    EXPECT_THROW(copy.ReadFromFile(KVFileSpec(folder.File("Missing.kvr"))), KVException);
    // The failed read must leave the text that was there before.
    EXPECT_EQ("Round trip", AllText(*copy.GetText()));
}

// Writing straight into the file left a half-written file in place of the good one.
TEST_F(FolioDocumentKindsTest, AFailedWriteLeavesTheOldFileWhole) {
    kvtest::TempDir folder;
    const std::string path = folder.File("Notes.kvr");
    std::ofstream(path, std::ios::binary) << "the good file";
    // Its write throws after the whole text has gone to the stream, so writing straight into the
    // file would already have replaced the old contents.
    FailingRichText document(nullptr);
    EXPECT_THROW(document.WriteToFile(KVFileSpec(path)), KVException);
    EXPECT_EQ("the good file", FileText(path));
    // The old file must be the sole entry in the folder, so a failed write may not leave a
    // temporary file beside it.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(folder.Path()), {}));
}

}  // namespace
