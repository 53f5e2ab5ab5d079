// A script as a writer dresses it (beats with bodies, story map markers, notes, every speaker
// tagged) saved again after seeded edits of its text, its beats, its tags, its notes and its
// boards: every save through what the save before kept is byte for byte the document written
// afresh as a tree, with the program's parts installed and nothing the text keeps between saves;
// also a save whose writes are left to the save thread and made only after the next edits (and
// undos) ran, which writes the bytes of its call.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Files/KVPendingSave.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/Documents/KVAppDocumentParts.h"
#include "app/Documents/KVAppScriptPartsFactory.h"
#include "bench/BenchFeatureScript.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "platform/App/KMPlatform.h"
#include "script/Document/KVSPDocument.h"
#include "script/Lists/KVAttributeValueContent.h"
#include "script/Lists/KVAttributeValueText.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListMgr.h"
#include "script/Notes/KVScriptNote.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Script/KVScript.h"
#include "script/Tags/KVTagNumbersMemo.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tagging/Manager/KVTagManager.h"
#include "tests/FolioText/support/FTAppPreferencesStore.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/support/KVHeldSaveThread.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "tests/support/KVTestSupport.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class KVWriterDressSaveTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        KMPlatform::InstallFileSystem();
        KMPlatform::InstallStreams();
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
        KVAppDocumentParts::Install();
        KVAppScriptPartsFactory::Install();
        mDocument = std::make_shared<KVSPDocument>(nullptr);
        ScriptTesting::FillParagraphs(*mDocument->GetScript(), ScriptTesting::ReferenceScriptParagraphs(12));
        KVNotificationCenter::GetInstance().Perform();
        KorvelBench::DressAsWriter(*mDocument, true);
        KVNotificationCenter::GetInstance().Perform();
    }
    void TearDown() override {
        mBeats.clear();
        mDocument.reset();
        KVNotificationCenter::GetInstance().Perform();
        KVAppScriptPartsFactory::Uninstall();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
        FTTextFixture::TearDown();
    }

    KVSPText& Text() { return *mDocument->GetText(); }
    KVScript& Script() { return *mDocument->GetScript(); }
    int Below(int bound) { return std::uniform_int_distribution<int>(0, std::max(bound, 1) - 1)(mRandom); }

    // The save as the program makes it, through what the last one kept.
    std::string Saved() {
        const std::string path = mFolder.File("dressed.kvx");
        KVFolioXMLFile::WriteXMLFile(*mDocument, KVFileSpec(path));
        KVNotificationCenter::GetInstance().Perform();
        return ReadWhole(path);
    }
    // The whole document written afresh, as a tree keeps nothing, its tag numbers walked afresh.
    std::string Fresh() {
        KVSPTextData::Of(Text()).GetTagNumbersMemo().Clear();
        return KVFolioXMLFile::GetXMLString(*mDocument);
    }

    void TypeKey() {
        Text().SetSelection(KVRangeSpec(Below(Text().GetTextLength())), KVFolioText::CaretDisplay::kHidden);
        KVKeyEvent key(false, false, false, 0, KVKey(Below(3) == 0 ? U'\r' : U'k', 0));
        Text().CharTyped(key);
    }
    // A beat of the dress: its title, its body or its colour changed.
    void EditBeat() {
        const int kind = Below(4);
        int result = 0;
        const std::shared_ptr<KVListItem> item = Script().GetListMgr().CreateItem(0, result);
        if (kind == 0 && item) {
            item->FindValue(kTitleAttributeKey)->SetValue(KVString("New beat " + std::to_string(Below(99))));
            Script().GetListMgr().AddItemToList(item);
            mBeats.push_back(item);
            return;
        }
        if (mBeats.empty()) return;
        KVListItem& beat = *mBeats[static_cast<std::size_t>(Below(static_cast<int>(mBeats.size())))];
        if (kind == 1) {
            beat.FindValue(kTitleAttributeKey)->SetValue(KVString("Retitled " + std::to_string(Below(99))));
        } else if (kind == 2) {
            auto* content = beat.FindValue(kContentAttributeKey);
            auto body = std::make_shared<KVFolioText>();
            body->InsertTextAt(KVString("A body of " + std::to_string(Below(99)) + "."), KVRangeSpec(0));
            content->SetValue(body);
        } else {
            beat.SetColor(Below(2) == 0 ? KVColor::Red : KVColor::Green);
        }
    }
    // A tag added over a stretch, or a tagged stretch untagged: a few characters, or a third of
    // the text, which takes some numbers off the text altogether.
    void EditTag() {
        KVTagManager& tags = *Script().GetTagManager();
        const int length = Below(3) == 0 ? Text().GetTextLength() / 3 : 1 + Below(7);
        const int from = Below(Text().GetTextLength() - length);
        const KVGenericRange<int> range(from, from + length);
        if (Below(2) == 0 && !tags.GetDefinitions().empty()) {
            const auto& definitions = tags.GetDefinitions();
            const KVUUID id =
                std::next(definitions.begin(), Below(static_cast<int>(definitions.size())))->first;
            tags.AddTag(id, range, false);
        } else {
            Text().ApplyFontDesc(KVFontDesc::MakeTagNumber(0), KVRangeSpec(range.start, range.end),
                                 KVFolioText::UndoRecording::kNone);
        }
    }
    // A board scrolled or zoomed.
    void EditBoard() {
        const KVScript::DisplayBoards& boards = Script().GetDisplayBoards();
        if (boards.empty()) return;
        KVDisplayBoard& board =
            *std::next(boards.begin(), Below(static_cast<int>(boards.size())))->second.board;
        if (Below(2) == 0)
            board.SetSavedScrollPosition({Below(400), Below(900)});
        else
            board.SetZoomLevelValue(0.5 + Below(4) * 0.25);
    }
    // One to three edits of any kind (each told to the document's observers); answers their kinds.
    std::string EditAtRandom() {
        std::string done;
        for (int edit = 0, edits = 1 + Below(3); edit < edits; ++edit) {
            const int kind = Below(6);
            done += std::to_string(kind);
            if (kind == 0) TypeKey();
            if (kind == 1) EditBeat();
            if (kind == 2) EditTag();
            if (kind == 3) EditNote();
            if (kind == 4) EditBoard();
            if (kind == 5 && mDocument->CanUndo()) mDocument->Undo();
            KVNotificationCenter::GetInstance().Perform();
        }
        return done;
    }
    // A note added, or a note's text changed.
    void EditNote() {
        KVScriptNoteMgr& notes = Text().GetScriptNoteMgr();
        const std::vector<KVScriptNote*> all = notes.GetNotesInIDOrder();
        if (Below(3) == 0 || all.empty()) {
            const std::int32_t id = notes.CreateNote(KVScriptNoteMgr::Anchoring::kAnchored,
                                                     KVScriptNoteMgr::kNewID, Below(Text().GetTextLength()));
            if (KVScriptNote* note = notes.GetNote(id)) note->text = "Added " + std::to_string(Below(99));
            return;
        }
        all[static_cast<std::size_t>(Below(static_cast<int>(all.size())))]->text =
            "Changed " + std::to_string(Below(99));
    }

    const FolioTesting::FTAppPreferencesStore mPreferences;
    kvtest::TempDir mFolder;
    std::shared_ptr<KVSPDocument> mDocument;
    std::vector<std::shared_ptr<KVListItem>> mBeats;
    std::mt19937 mRandom{1};
};

TEST_F(KVWriterDressSaveTest, SavesBetweenSeededEditsOfTextBeatsTagsNotesAndBoardsWriteTheFreshBytes) {
    ASSERT_EQ(Fresh(), Saved());
    ASSERT_EQ(Fresh(), Saved()) << "saved again unchanged";
    for (const unsigned seed : {1u, 2u, 3u}) {
        mRandom.seed(seed);
        for (int round = 0; round < 12; ++round) {
            const std::string done = EditAtRandom();
            const std::string saved = Saved();
            ASSERT_EQ(Fresh(), saved) << "seed " << seed << " round " << round << " edits " << done;
        }
    }
}

// The save thread is held while the next edits run, so that it writes what the call handed it
// (kept bytes by reference) after the edits made new ones: the file is the document as it was at
// the call, written afresh.
TEST_F(KVWriterDressSaveTest, ALaterSaveWrittenAfterTheNextEditsWritesTheBytesOfItsCall) {
    const std::string path = mFolder.File("later.kvx");
    Saved();
    for (const unsigned seed : {4u, 5u, 6u}) {
        mRandom.seed(seed);
        std::string done = EditAtRandom();
        for (int round = 0; round < 12; ++round) {
            kvtest::HeldSaveThread held;
            const std::shared_ptr<KVPendingSave> pending =
                KVFolioXMLFile::WriteXMLFileLater(*mDocument, KVFileSpec(path));
            KVNotificationCenter::GetInstance().Perform();
            const std::string fresh = Fresh();
            const std::string next = EditAtRandom();
            held.Release();
            pending->Wait();
            ASSERT_EQ(fresh, ReadWhole(path))
                << "seed " << seed << " round " << round << " edits " << done << " then " << next;
            done = next;
        }
    }
}

}  // namespace
