// The scenes table keeps its rows between rebuilds and remakes only the rows of the scenes that
// changed: over seeded random edits of a script of several pages (keys, returns, deleted
// headings, pasted scenes, element changes, undo, scene data, the sort), every rebuild gives the
// rows a fresh table builds, in its order and with its selection, and every length and page is
// the one its scene answers asked alone. The same holds of the Scenes tab's table, with and
// without a character column; and a view told only the changes each rebuild reports shows the
// rows as they are.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Events/KVEvent.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Text/KVFolioText.h"
#include "navigator/Scenes/KVCastListDynamicTableDelegate.h"
#include "navigator/Scenes/KVSceneDynamicTableDelegate.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Scenes/KVSceneList.h"
#include "script/Script/KVNavigatorTablePrefs.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Undo/KVScriptActions.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/navigator/support/NVTestSupport.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "tests/support/KVManualClockScope.h"

using namespace NavigatorTesting;
namespace Types = KVElementTypes;

namespace {

class SceneDelegate : public KVSceneDynamicTableDelegate {
public:
    explicit SceneDelegate(std::shared_ptr<NVMemoryPreferences> store)
        : KVSceneDynamicTableDelegate(std::make_unique<KVDynamicTableDelegatePrefsScene>(std::move(store))) {}
};

// Scenes of growing length over about seven pages: action that wraps, speeches, a time of day
// the headings share.
std::vector<ScriptTesting::SCParagraph> SceneParagraphs() {
    std::vector<ScriptTesting::SCParagraph> paragraphs{{"Written by nobody", Types::kAction}};
    const char* times[] = {"DAY", "NIGHT", "LATER"};
    for (int scene = 0; scene < 30; ++scene) {
        paragraphs.push_back({std::string(scene % 2 ? "EXT. " : "INT. ") + "ROOM " +
                                  std::to_string(scene % 7) + " - " + times[scene % 3],
                              Types::kSceneHeading});
        for (int line = 0; line <= scene % 6; ++line)
            paragraphs.push_back(
                {"Someone crosses the room and looks out at the rain for a while.", Types::kAction});
        if (scene % 3 == 0) {
            paragraphs.push_back({"BOB", Types::kCharacter});
            paragraphs.push_back({"Not again, not tonight, not in this weather.", Types::kDialogue});
        }
    }
    return paragraphs;
}

// Every cell of every row in display order, as one text a failure prints.
std::string Dump(const KVDynamicTable& table) {
    std::ostringstream out;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        for (const KVTableTypes::Cell& cell : table.GetRow(row))
            out << cell.key << '=' << cell.text << '#' << cell.number << ' ';
        out << '\n';
    }
    return out.str();
}

// The table under test: the scenes table, or the Scenes tab's with or without a character column.
enum class Kind { kScenes, kSceneTab, kSceneTabWithCharacter };

class SceneTableKeptRowsTest : public ScriptTesting::SCScriptFixture,
                               public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
        mScript = MakeScriptWithSceneList();
        mText = mScript->GetText();
        mText->SetPageView();
        ScriptTesting::FillParagraphs(*mScript, SceneParagraphs());
        mScript->ScriptChanged();
        FlushDeferred();
        mDocument->ClearAll();
        mPane = std::make_unique<NVScriptPane>(mScript.get());
        mActive = std::make_unique<NVActivePaneScope>(mPane.get());
        if (GetParam() == Kind::kSceneTabWithCharacter) {
            KVNavigatorTablePrefs::Columns columns;
            columns.emplace_back("Page", 40, "");
            columns.emplace_back("BOB", 40, KVCastListDynamicTableDelegate::kCharacterColumnType);
            mScript->GetCharacterTablePrefs().SetColumns(columns);
        }
        mDelegate = MakeDelegate();
        mTable = std::make_unique<NVShadowTable>("Sc", mDelegate);
        mTable->LoadColumns();
        mTable->ApplySavedSort();
        mTable->Rebuild();
    }
    void TearDown() override {
        mTable.reset();
        mActive.reset();
        mPane.reset();
        mScript.reset();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
        SCScriptFixture::TearDown();
    }

    std::shared_ptr<KVSceneDynamicTableDelegate> MakeDelegate() const {
        if (GetParam() == Kind::kScenes) return std::make_shared<SceneDelegate>(mPrefs);
        return std::make_shared<KVCastListDynamicTableDelegate>();
    }
    bool KeepsRows() const { return GetParam() != Kind::kSceneTabWithCharacter; }

    int Length() const { return mText->GetTextLength(); }
    int RandomOffset(std::mt19937& random) const {
        return std::uniform_int_distribution<int>(0, Length())(random);
    }
    int RandomScene(std::mt19937& random) const {
        return std::uniform_int_distribution<int>(0, std::max(0, mScript->GetSceneCount() - 1))(random);
    }
    void PressAt(int offset, const KVKey& key) {
        mText->SetSelection(KVRangeSpec(offset), KVFolioText::CaretDisplay::kHidden);
        KVKeyEvent event(key);
        mText->CharTyped(event);
    }
    void TellScriptOfChange() {
        KVNotificationCenter::GetInstance().PostNotification(KVFolioText::kTextChanged,
                                                             mText->GetSubjectSender());
    }
    void PasteScene(int scene, int offset) {
        const KVGenericRange<int> range = mScript->GetSceneRange(scene);
        if (range.IsUnresolved() || range.end <= range.start) return;
        std::unique_ptr<KVFolioScrapText> scrap = mText->CopyToNewScrap(KVRangeSpec(range.start, range.end));
        KVMemObject block;
        {
            KVOStream out(block);
            out.WriteObject(*scrap);
        }
        mText->PasteScrapMemory(block, KVRangeSpec(mText->GetParagraphRange(offset).start));
        TellScriptOfChange();
    }

    void RandomStep(std::mt19937& random) {
        std::uniform_int_distribution<int> percent(0, 99);
        switch (std::uniform_int_distribution<int>(0, 10)(random)) {
            case 0:
                PressAt(RandomOffset(random), KVKey(U'x', 0));
                break;
            case 1: {
                // A run of typing at one place, enough to wrap its line now and then.
                const int offset = RandomOffset(random);
                PressAt(offset, KVKey(U'w', 0));
                for (int key = percent(random) % 40; key > 0; --key) {
                    KVKeyEvent event(KVKey(key % 6 ? U'a' : U' ', 0));
                    mText->CharTyped(event);
                }
                break;
            }
            case 2:
                if (Length() > 0) PressAt(std::max(1, RandomOffset(random)), KVKey(KVKey::kDelete));
                break;
            case 3:
                PressAt(RandomOffset(random), KVKey(KVKey::kEnter));
                break;
            case 4: {
                // A whole heading paragraph deleted: its scene joins the one before.
                if (mScript->GetSceneCount() < 2) break;
                const KVGenericRange<int> heading =
                    mText->GetParagraphRange(mScript->GetScene(RandomScene(random)).GetOffset());
                mText->DeleteText(KVRangeSpec(heading.start, heading.end));
                TellScriptOfChange();
                break;
            }
            case 5: {
                const KVElementTypeID types[] = {Types::kSceneHeading, Types::kAction, Types::kDialogue};
                const KVUndoScope group(mText->GetUndoable(), KVScriptAction::kElementChange);
                mScript->ApplyElementOfType(types[percent(random) % 3], KVRangeSpec(RandomOffset(random)),
                                            KVScript::ElementFixups::kApply, KVScript::Restyle::kYes);
                break;
            }
            case 6:
                if (mScript->GetSceneCount() > 0 && Length() < 30000)
                    PasteScene(RandomScene(random), RandomOffset(random));
                break;
            case 7:
                if (mDocument->GetUndoCount() == 0) break;
                mDocument->Undo();
                TellScriptOfChange();
                break;
            case 8: {
                // The scene's own data, which no text edit reports.
                if (mScript->GetSceneCount() == 0) break;
                const KVScene scene = mScript->GetScene(RandomScene(random));
                const int what = percent(random) % 3;
                if (what == 0) scene.SetTitle(percent(random) < 50 ? "Alpha" : "beta");
                if (what == 1) scene.SetColor(KVColor(percent(random) * 600, 0, 65535));
                if (what == 2)
                    scene.GetParagraphRunForEdit()->SetSceneNumber(std::to_string(percent(random)));
                break;
            }
            case 9: {
                const std::vector<std::string>& columns = KVSceneDynamicTableDelegate::GetSceneColumnNames();
                mTable->SetSort(columns[static_cast<std::size_t>(percent(random)) % columns.size()],
                                percent(random) < 50);
                break;
            }
            default:
                // A rebuild nothing caused.
                break;
        }
    }

    // The buffered update: the idle pass, the scene list brought up to date, the table rebuilt;
    // then a fresh table under the same sort, and each scene asked alone.
    void ExpectTheRowsOfAFreshTable(const std::string& what) {
        FlushDeferred();
        mScript->MarkScenesStale();
        mScript->UpdateSceneList();
        mTable->Rebuild();
        NVRecordingTable fresh("Sc", MakeDelegate());
        fresh.LoadColumns();
        fresh.SetSort(mTable->GetSortColumn(), mTable->IsSortAscending());
        fresh.Rebuild();
        ASSERT_EQ(Dump(fresh), Dump(*mTable)) << what;
        ASSERT_EQ(Dump(*mTable), mTable->DumpShown()) << what << ": the view was not told of a change";
        // The scene at the pane's selection, as a change of selection asks.
        const KVNotification notification(nullptr, nullptr);
        mTable->SelectRowForNotification(notification, mPane.get());
        fresh.SelectRowForNotification(notification, mPane.get());
        EXPECT_EQ(fresh.GetSelectedRow(), mTable->GetSelectedRow()) << what;
        for (int row = 0; row < mTable->GetRowCount(); ++row) {
            const int index = std::stoi(mTable->GetCell(row, "Order").text) - 1;
            const KVScene scene = mScript->GetScene(index);
            ASSERT_EQ(scene.GetLengthText(), mTable->GetCell(row, "Length").text)
                << what << ", scene " << index;
            ASSERT_EQ(scene.GetPageLabel(KVFolioText::PageLayout::kAsLaidOut),
                      mTable->GetCell(row, "Page").text)
                << what << ", scene " << index;
        }
    }

    std::shared_ptr<NVMemoryPreferences> mPrefs = std::make_shared<NVMemoryPreferences>();
    // The keys typed here leave the last event as the test found it for the tests after.
    kvtest::LastEventScope mLastEvent;
    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
    std::unique_ptr<NVScriptPane> mPane;
    std::unique_ptr<NVActivePaneScope> mActive;
    std::shared_ptr<KVSceneDynamicTableDelegate> mDelegate;
    std::unique_ptr<NVShadowTable> mTable;
};

TEST_P(SceneTableKeptRowsTest, EveryRebuildAfterRandomEditsGivesTheRowsOfAFreshTable) {
    auto& list = dynamic_cast<KVSceneList&>(mScript->GetSceneList());
    int steps = 0;
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::mt19937 random(seed);
        for (int step = 0; step < 60; ++step, ++steps) {
            RandomStep(random);
            ExpectTheRowsOfAFreshTable("seed " + std::to_string(seed) + ", step " + std::to_string(step));
            if (HasFatalFailure()) return;
        }
    }
    // The rebuilds kept rows and read few scenes again: most summaries were not read whole.
    if (!KeepsRows()) {
        EXPECT_EQ(0, mDelegate->GetKeptRebuildCount());
        return;
    }
    EXPECT_GT(mDelegate->GetKeptRebuildCount(), steps / 3);
    EXPECT_GT(list.GetEntryReadCount(), 0);
    EXPECT_LT(list.GetLayoutReadCount(), steps);
}

// A rebuild that follows a key in one scene remakes that scene's row alone and reads that scene's
// length and page alone.
TEST_P(SceneTableKeptRowsTest, AKeyInOneSceneRemakesItsRowAlone) {
    if (!KeepsRows()) GTEST_SKIP() << "a table that shows the cast makes every row";
    auto& list = dynamic_cast<KVSceneList&>(mScript->GetSceneList());
    const int kept = mDelegate->GetKeptRebuildCount();
    const int entries = list.GetEntryReadCount();
    PressAt(mScript->GetScene(12).GetOffset() + 3, KVKey(U'x', 0));
    ExpectTheRowsOfAFreshTable("a key");
    EXPECT_EQ(kept + 1, mDelegate->GetKeptRebuildCount());
    EXPECT_EQ(entries + 1, list.GetEntryReadCount());
    EXPECT_EQ("INTX. ROOM 5 - DAY", mScript->GetScene(12).GetHeading());
    // The view was told of that row alone, with no reset.
    EXPECT_EQ(0, mTable->resets);
    EXPECT_EQ(1, mTable->reloaded);
}

INSTANTIATE_TEST_SUITE_P(Tables, SceneTableKeptRowsTest,
                         ::testing::Values(Kind::kScenes, Kind::kSceneTab, Kind::kSceneTabWithCharacter),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             switch (info.param) {
                                 case Kind::kScenes:
                                     return "Scenes";
                                 case Kind::kSceneTab:
                                     return "SceneTab";
                                 default:
                                     return "SceneTabWithCharacter";
                             }
                         });

}  // namespace
