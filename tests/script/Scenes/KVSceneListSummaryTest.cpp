// The scene summary a screenplay text writes after its data: the length of the text before the
// first heading and of every scene, and the page label of every heading, over several pages, with
// and without locked pages; read in one walk over the layout, it says what every scene asked on
// its own says, over the reference screenplay and seeded random scripts; so do the scene ranges,
// omissions and casts a save reads from that walk.

#include "script/Scenes/KVSceneList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Events/KVEvent.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Paragraphs/KVLaidOutParagraphs.h"
#include "engine/document/TEDocument.h"
#include "engine/layout/TEKeptPageStarts.h"
#include "engine/layout/TELineQueries.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Elements/KVElementList.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVPageLengthUtils.h"
#include "script/Pages/KVTextPageIndex.h"
#include "script/Scenes/KVScene.h"
#include "script/Scenes/KVSceneRangeSpec.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "script/Undo/KVScriptActions.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "tests/support/KVManualClockScope.h"

namespace {

using ScriptTesting::SCParagraph;
namespace Types = KVElementTypes;
using Strings = std::vector<std::string>;

constexpr int kScenes = 24;

// A title line, then scenes of growing length: a heading, a few one-line action paragraphs (the
// action column holds 60 characters), every third scene a short exchange and every fourth blank
// lines at its end; about five pages in all.
std::vector<SCParagraph> SceneParagraphs() {
    std::vector<SCParagraph> paragraphs{{"Written by nobody", Types::kAction}};
    for (int scene = 0; scene < kScenes; ++scene) {
        paragraphs.push_back({"INT. ROOM " + std::to_string(scene) + " - DAY", Types::kSceneHeading});
        for (int line = 0; line <= scene % 5; ++line)
            paragraphs.push_back({"Someone crosses the room and looks out at the rain.", Types::kAction});
        if (scene % 3 == 0) {
            paragraphs.push_back({"BOB", Types::kCharacter});
            paragraphs.push_back({"Not again.", Types::kDialogue});
        }
        if (scene % 4 == 1) {
            // Trailing blanks and blank lines, which a trimmed scene leaves out.
            paragraphs.push_back({"Silence. \t", Types::kAction});
            paragraphs.push_back({"", Types::kAction});
            paragraphs.push_back({"", Types::kAction});
        }
    }
    return paragraphs;
}

class KVSceneListSummaryTest : public ScriptTesting::SCScriptFixture {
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
    }
    void TearDown() override {
        mScript.reset();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
        SCScriptFixture::TearDown();
    }

    // The summary as every scene answers it asked alone, each range located on the lines.
    KVScriptScenes::Summary SummaryOfEachScene() const {
        KVScriptScenes::Summary summary{{"0"}, LabelsOfEachScene()};
        const std::vector<KVScene>& scenes = mScript->GetSceneList().GetScenes();
        if (!scenes.empty()) {
            const KVGenericRange<int> first = scenes.front().GetRange();
            if (!first.IsUnresolved() && first.start != 0)
                summary.lengths.front() = KVPageLengthUtils::GetRangeEighthsText({0, first.start}, *mText);
        }
        const Strings lengths = LengthsOfEachScene();
        summary.lengths.insert(summary.lengths.end(), lengths.begin(), lengths.end());
        return summary;
    }
    // What each scene answers of itself, asked one by one.
    Strings LabelsOfEachScene() const {
        Strings labels;
        for (const KVScene& scene : mScript->GetSceneList().GetScenes())
            labels.push_back(scene.GetPageLabel(KVFolioText::PageLayout::kAsLaidOut));
        return labels;
    }
    Strings LengthsOfEachScene() const {
        Strings lengths;
        for (const KVScene& scene : mScript->GetSceneList().GetScenes())
            lengths.push_back(scene.GetLengthText());
        return lengths;
    }
    // The summary's lengths without the text before the first heading.
    Strings SummarySceneLengths() const {
        const Strings lengths = mScript->GetSceneList().GetSummaryLengths();
        return Strings(lengths.begin() + 1, lengths.end());
    }

    // Laid out, then read in one walk and asked scene by scene.
    void ExpectTheSummaryOfEachScene(const std::string& what) {
        mScript->ScriptChanged();
        mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
        const KVScriptScenes::Summary summary = mScript->GetSceneList().GetSummary();
        const KVScriptScenes::Summary alone = SummaryOfEachScene();
        EXPECT_EQ(alone.lengths, summary.lengths) << what;
        EXPECT_EQ(alone.pageLabels, summary.pageLabels) << what;
        ExpectTheElementsOfEveryParagraph(what);
    }
    void ExpectTheElementsOfEveryParagraph(const std::string& what) {
        const KVLaidOutParagraphs paragraphs(*mText);
        for (const KVLaidOutParagraphs::Paragraph& paragraph : paragraphs.GetParagraphs()) {
            const KVStyleSheetID styleSheet(0, paragraph.paragraphStyleID, true);
            EXPECT_EQ(mText->GetElementAt(KVRangeSpec(paragraph.range.start)),
                      mScript->GetElements().FindByStyleSheetID(styleSheet))
                << what << " at " << paragraph.range.start;
        }
    }

    // A save reads every scene's range and cues from one walk over the paragraphs: each scene,
    // and the scene around every paragraph's start, middle and end, is the one its own query
    // gives, and so is every scene's cast.
    void ExpectTheScenesAndCastsOfOneWalk(const std::string& what) {
        const KVCastListUtils utils(*mScript);
        std::vector<KVCastMemberList> casts;
        for (const KVScene& scene : mScript->GetSceneList().GetScenes())
            casts.push_back(utils.GetSceneCastList(scene));
        // An edit undone: the kept speakers of the scenes are gathered afresh.
        mText->InsertTextAt(KVString("x"), KVRangeSpec(0));
        mText->SetText(KVString(""), KVRangeSpec(0, 1));
        const KVLaidOutParagraphs paragraphs(*mText);
        std::size_t index = 0;
        for (const KVScene& scene : mScript->GetSceneList().GetScenes()) {
            EXPECT_EQ(scene.GetRange(), scene.GetRange(paragraphs))
                << what << ", scene at " << scene.GetOffset();
            EXPECT_EQ(scene.IsOmitted(), scene.IsOmitted(paragraphs))
                << what << ", scene at " << scene.GetOffset();
            const KVGenericRange<int> range = scene.GetRange();
            EXPECT_EQ(KVSceneRangeSpec::TrimEnd(*mText, range.start, range.end),
                      KVSceneRangeSpec::TrimEnd(*mText, range.start, range.end, paragraphs))
                << what << ", trimmed end of the scene at " << scene.GetOffset();
            EXPECT_EQ(casts[index++].GetMembers(), utils.GetSceneCastList(scene, &paragraphs).GetMembers())
                << what << ", cast of the scene at " << scene.GetOffset();
        }
        EXPECT_EQ(utils.GetScriptCastList().GetMembers(), utils.GetScriptCastList(&paragraphs).GetMembers())
            << what;
        std::vector<int> offsets{mText->GetTextLength()};
        for (const KVLaidOutParagraphs::Paragraph& paragraph : paragraphs.GetParagraphs())
            offsets.insert(offsets.end(),
                           {paragraph.range.start, (paragraph.range.start + paragraph.range.end) / 2,
                            std::max(paragraph.range.end - 1, paragraph.range.start)});
        for (const int offset : offsets) {
            const KVSceneRangeSpec spec(KVPositionSpec(offset), KVSceneRangeSpec::Trim::kNo);
            ASSERT_EQ(mText->ResolveRange(spec), KVSceneRangeSpec::FindScene(*mText, offset, paragraphs))
                << what << ", offset " << offset;
            ASSERT_EQ(mText->ResolveRange(spec).start, KVSceneRangeSpec::FindSceneStart(*mText, offset))
                << what << ", offset " << offset;
        }
    }

    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
};

// A random script: sometimes text before the first heading, scenes of random paragraphs (long
// action that wraps and splits over pages, speeches, blank paragraphs, blanks at paragraph ends,
// an End of Act that ends a scene early), sometimes an empty heading that ends the text.
std::vector<SCParagraph> RandomScript(std::mt19937& random) {
    const std::vector<KVElementTypeID> kinds = {Types::kAction,   Types::kAction,        Types::kCharacter,
                                                Types::kDialogue, Types::kParenthetical, Types::kTransition,
                                                Types::kGeneral,  Types::kEndOfAct,      Types::kAction};
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> kind(0, static_cast<int>(kinds.size()) - 1);
    std::uniform_int_distribution<int> words(0, 90);
    std::vector<SCParagraph> paragraphs;
    if (percent(random) < 50) paragraphs.push_back({"Written by nobody", Types::kAction});
    const int scenes = 8 + percent(random) % 20;
    for (int scene = 0; scene < scenes; ++scene) {
        paragraphs.push_back({"INT. ROOM " + std::to_string(scene) + " - DAY", Types::kSceneHeading});
        const int count = percent(random) % 12;
        for (int p = 0; p < count; ++p) {
            const KVElementTypeID type = kinds[static_cast<std::size_t>(kind(random))];
            std::string text;
            if (percent(random) >= 10) {
                const int n = 1 + words(random) % (type == Types::kAction ? 90 : 14);
                for (int w = 0; w < n; ++w)
                    text += (w == 0 ? "" : " ") + std::string(w % 3 ? "rain" : "window");
            }
            if (percent(random) < 15) text += percent(random) < 50 ? " \t " : "  ";
            paragraphs.push_back({text, type});
        }
    }
    if (percent(random) < 20) paragraphs.push_back({"", Types::kSceneHeading});
    return paragraphs;
}

TEST_F(KVSceneListSummaryTest, LabelsAndLengthsOfEveryScene) {
    KVScriptScenes& scenes = mScript->GetSceneList();
    ASSERT_EQ(scenes.GetScenes().size(), static_cast<std::size_t>(kScenes));
    EXPECT_EQ(scenes.GetSummaryPageLabels(),
              (Strings{"1", "1", "1", "1", "1", "2", "2", "2", "2", "2", "3", "3",
                       "3", "3", "4", "4", "4", "4", "4", "5", "5", "5", "5", "5"}));
    EXPECT_EQ(
        scenes.GetSummaryLengths(),
        (Strings{"1/8", "2/8", "2/8", "2/8", "3/8", "2/8", "2/8", "2/8", "2/8", "2/8", "3/8", "1/8", "2/8",
                 "2/8", "2/8", "2/8", "2/8", "2/8", "2/8", "2/8", "2/8", "1/8", "2/8", "2/8", "2/8"}));
    EXPECT_EQ(scenes.GetSummaryPageLabels(), LabelsOfEachScene());
    EXPECT_EQ(SummarySceneLengths(), LengthsOfEachScene());
}

TEST_F(KVSceneListSummaryTest, ATextNotYetLaidOutGivesTheLabelsOfItsLayout) {
    KVScriptScenes& scenes = mScript->GetSceneList();
    const Strings labels = scenes.GetSummaryPageLabels();
    // Fresh lines for every block: the summary lays out what it reads.
    mText->InsertTextAt(KVString("More rain.\r"), KVRangeSpec(1));
    mText->InsertTextAt(KVString("More rain.\r"), KVRangeSpec(mText->GetTextLength() - 1));
    mScript->ScriptChanged();
    EXPECT_EQ(scenes.GetSummaryPageLabels(), LabelsOfEachScene());
    EXPECT_EQ(SummarySceneLengths(), LengthsOfEachScene());
    EXPECT_NE(scenes.GetSummaryPageLabels(), Strings());
    EXPECT_EQ(labels.size(), scenes.GetSummaryPageLabels().size());
}

TEST_F(KVSceneListSummaryTest, LockedPagesGiveTheirLabels) {
    KVLockedPageMgr& locked = mText->GetTextData().GetLockedPageMgr();
    ASSERT_TRUE(locked.LockPages());
    // Lines added early push later headings onto A-pages.
    std::string more;
    for (int i = 0; i < 30; ++i) more += "More rain.\r";
    mText->InsertTextAt(KVString(more), KVRangeSpec(1));
    mScript->ScriptChanged();
    const Strings labels = mScript->GetSceneList().GetSummaryPageLabels();
    EXPECT_EQ(labels, LabelsOfEachScene());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "1A"), labels.end());
}

TEST_F(KVSceneListSummaryTest, OneWalkGivesWhatEverySceneAskedAloneGivesOverRandomScripts) {
    int aPageLabels = 0;
    int omitted = 0;
    for (unsigned seed = 1; seed <= 16; ++seed) {
        std::mt19937 random(seed);
        ScriptTesting::FillParagraphs(*mScript, RandomScript(random));
        ExpectTheSummaryOfEachScene("seed " + std::to_string(seed));
        ExpectTheScenesAndCastsOfOneWalk("seed " + std::to_string(seed));
        if (seed % 3 == 0 && mScript->GetSceneList().GetScenes().size() > 2) {
            // An omitted scene keeps its stored cast; the walk must find its marker too.
            ASSERT_EQ(KVScene::EditResult::kDone, mScript->GetSceneList().GetScenes()[1].Omit());
            omitted += mScript->GetSceneList().GetScenes()[1].IsOmitted() ? 1 : 0;
            ExpectTheScenesAndCastsOfOneWalk("omitted, seed " + std::to_string(seed));
        }
        if (seed % 2 != 0) continue;
        // Locked pages, then lines added early and late: A-pages and pages folded together.
        ASSERT_TRUE(mText->GetTextData().GetLockedPageMgr().LockPages());
        std::string more;
        for (int i = 0; i < 40; ++i) more += "More rain.\r";
        mText->InsertTextAt(KVString(more), KVRangeSpec(1));
        mText->InsertTextAt(KVString(more), KVRangeSpec(mText->GetTextLength() / 2));
        mText->SetText(KVString(""),
                       KVRangeSpec(mText->GetTextLength() / 3, mText->GetTextLength() / 3 + 200));
        ExpectTheSummaryOfEachScene("locked, seed " + std::to_string(seed));
        ExpectTheScenesAndCastsOfOneWalk("locked, seed " + std::to_string(seed));
        for (const std::string& label : mScript->GetSceneList().GetSummaryPageLabels())
            aPageLabels += label.find('A') != std::string::npos ? 1 : 0;
        mText->GetTextData().GetLockedPageMgr().Unlock(true);
    }
    EXPECT_GT(aPageLabels, 0);
    EXPECT_GT(omitted, 0);
}

TEST_F(KVSceneListSummaryTest, OneWalkGivesWhatEverySceneAskedAloneGivesOverTheReferenceScreenplay) {
    mText->SetPaperSize(8.5, 11.0);
    ScriptTesting::FillParagraphs(*mScript, ScriptTesting::ReferenceScriptParagraphs(124));
    ExpectTheSummaryOfEachScene("reference");
    ExpectTheScenesAndCastsOfOneWalk("reference");
    ASSERT_EQ(124u, mScript->GetSceneList().GetScenes().size());
    EXPECT_GT(mText->GetPageCount(KVFolioText::PageLayout::kAsLaidOut), 100);
}

}  // namespace

// A summary asked again of an unchanged laid-out script keeps the lengths and pages it read; after
// a change of the text, the elements, the page or its labels it says what every scene asked alone
// says.
TEST_F(KVSceneListSummaryTest, ASummaryOfAnUnchangedLayoutIsNotReadAgain) {
    auto& list = dynamic_cast<KVSceneList&>(mScript->GetSceneList());
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"nothing", [] {}},
        {"a line added", [this] { mText->InsertTextAt(KVString("More rain.\r"), KVRangeSpec(1)); }},
        {"a taller page", [this] { mText->SetPaperSize(8.5, 14.0); }},
        // The labels change while every heading keeps its page.
        {"pages numbered from 5", [this] { mText->GetMultiPageData().headerMgr.startingPage = 4; }},
        {"pages labelled otherwise",
         [this] {
             mText->SetPageLabelProcs([](int number) { return "p" + std::to_string(number); },
                                      [](const std::string& label) { return std::stoi(label.substr(1)); });
         }},
        {"an action made the end of an act",
         [this] {
             mScript->ApplyElementOfType(Types::kEndOfAct, KVRangeSpec(36), KVScript::ElementFixups::kApply,
                                         KVScript::Restyle::kYes);
         }},
        {"pages locked, then lines added",
         [this] {
             ASSERT_TRUE(mText->GetTextData().GetLockedPageMgr().LockPages());
             std::string more;
             for (int i = 0; i < 30; ++i) more += "More rain.\r";
             mText->InsertTextAt(KVString(more), KVRangeSpec(1));
         }},
        {"pages unlocked", [this] { mText->GetTextData().GetLockedPageMgr().Unlock(true); }},
    };
    for (const auto& c : cases) {
        c.change();
        ExpectTheSummaryOfEachScene(c.name);
        const int reads = list.GetLayoutReadCount();
        ExpectTheSummaryOfEachScene(std::string(c.name) + ", asked again");
        EXPECT_EQ(reads, list.GetLayoutReadCount()) << c.name;
    }
}

namespace {

// The summary kept from before an edit and read again only where the edit changed the text or
// moved lines says what every scene asked alone says.
class KVSceneListKeptSummaryTest : public KVSceneListSummaryTest {
protected:
    // The keys typed here leave the last event as the test found it for the tests after.
    kvtest::LastEventScope mLastEvent;

    int RandomOffset(std::mt19937& random) const {
        return std::uniform_int_distribution<int>(0, mText->GetTextLength())(random);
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
    void RandomStep(std::mt19937& random) {
        std::uniform_int_distribution<int> percent(0, 99);
        switch (percent(random) % 8) {
            case 0:
                PressAt(RandomOffset(random), KVKey(U'x', 0));
                break;
            case 1: {
                PressAt(RandomOffset(random), KVKey(U'x', 0));
                for (int key = percent(random) % 30; key > 0; --key) {
                    KVKeyEvent event(KVKey(key % 5 ? U'a' : U' ', 0));
                    mText->CharTyped(event);
                }
                break;
            }
            case 2:
                PressAt(RandomOffset(random), KVKey(KVKey::kEnter));
                break;
            case 3:
                if (mText->GetTextLength() > 0)
                    PressAt(std::max(1, RandomOffset(random)), KVKey(KVKey::kDelete));
                break;
            case 4: {
                // A heading deleted whole.
                const std::vector<KVScene>& scenes = mScript->GetSceneList().GetScenes();
                if (scenes.size() < 2) break;
                const KVScene& scene = scenes[static_cast<std::size_t>(percent(random)) % scenes.size()];
                const KVGenericRange<int> heading = mText->GetParagraphRange(scene.GetOffset());
                mText->DeleteText(KVRangeSpec(heading.start, heading.end));
                TellScriptOfChange();
                break;
            }
            case 5: {
                const KVElementTypeID types[] = {Types::kSceneHeading, Types::kAction, Types::kEndOfAct};
                const KVUndoScope group(mText->GetUndoable(), KVScriptAction::kElementChange);
                mScript->ApplyElementOfType(types[percent(random) % 3], KVRangeSpec(RandomOffset(random)),
                                            KVScript::ElementFixups::kApply, KVScript::Restyle::kYes);
                break;
            }
            case 6: {
                const int start = mText->GetParagraphRange(RandomOffset(random)).start;
                const int end = std::min(mText->GetTextLength(), start + 400);
                if (end <= start || mText->GetTextLength() > 20000) break;
                std::unique_ptr<KVFolioScrapText> scrap = mText->CopyToNewScrap(KVRangeSpec(start, end));
                KVMemObject block;
                {
                    KVOStream out(block);
                    out.WriteObject(*scrap);
                }
                mText->PasteScrapMemory(block,
                                        KVRangeSpec(mText->GetParagraphRange(RandomOffset(random)).start));
                TellScriptOfChange();
                break;
            }
            default:
                if (mDocument->GetUndoCount() == 0) break;
                mDocument->Undo();
                TellScriptOfChange();
                break;
        }
    }
};

TEST_F(KVSceneListKeptSummaryTest, AKeptSummaryAfterRandomEditsSaysWhatEverySceneAskedAloneSays) {
    auto& list = dynamic_cast<KVSceneList&>(mScript->GetSceneList());
    mDocument->ClearAll();
    int steps = 0;
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random(seed);
        for (int step = 0; step < 50; ++step, ++steps) {
            RandomStep(random);
            FlushDeferred();
            mScript->MarkScenesStale();
            mScript->UpdateSceneList();
            const KVScriptScenes::Summary summary = list.GetSummary();
            const KVScriptScenes::Summary alone = SummaryOfEachScene();
            const std::string what = "seed " + std::to_string(seed) + ", step " + std::to_string(step);
            ASSERT_EQ(alone.lengths, summary.lengths) << what;
            ASSERT_EQ(alone.pageLabels, summary.pageLabels) << what;
        }
    }
    // Keys that kept their lines read their scene again alone; a line more or less moves every
    // line below it, and a whole gathering of the text starts the summary afresh.
    EXPECT_GT(list.GetEntryReadCount(), 0);
    EXPECT_LT(list.GetLayoutReadCount(), steps);
}

// A reader that copied a summary out once and since copies only the entries the list records as
// changed holds, after every edit, the summary the list answers: no changed entry goes
// unrecorded. Over the reference screenplay, keys, Returns and Backspaces in its later half (whose
// lines move few others) change single entries; edits anywhere now and then read it whole, which
// tells the reader to copy all.
TEST_F(KVSceneListKeptSummaryTest, ACopyKeptFromTheRecordedEntriesEqualsTheSummaryAfterRandomEdits) {
    mText->SetPaperSize(8.5, 11.0);
    ScriptTesting::FillParagraphs(*mScript, ScriptTesting::ReferenceScriptParagraphs(124));
    mScript->ScriptChanged();
    auto& list = dynamic_cast<KVSceneList&>(mScript->GetSceneList());
    mDocument->ClearAll();
    KVScriptScenes::Summary copy = list.ReadSummary();
    std::uint64_t serial = list.GetSummarySerial();
    int recorded = 0;
    for (const unsigned seed : {11u, 12u}) {
        std::mt19937 random(seed);
        for (int step = 0; step < 40; ++step) {
            const int length = mText->GetTextLength();
            const int at = length - static_cast<int>(random() % static_cast<unsigned>(length / 3 + 1));
            switch (random() % 6) {
                case 0:
                    RandomStep(random);
                    break;
                case 1:
                case 2:
                    PressAt(at, KVKey(KVKey::kEnter));
                    break;
                case 3:
                    PressAt(std::max(1, at), KVKey(KVKey::kDelete));
                    break;
                default:
                    PressAt(at, KVKey(U'x', 0));
                    break;
            }
            FlushDeferred();
            mScript->UpdateSceneList();
            const KVScriptScenes::Summary& now = list.ReadSummary();
            std::vector<int> entries;
            if (copy.lengths.size() == now.lengths.size() &&
                copy.pageLabels.size() == now.pageLabels.size() &&
                list.GetSummaryEntriesChangedSince(serial, entries)) {
                recorded += static_cast<int>(entries.size());
                for (const int entry : entries) {
                    const auto entryAt = static_cast<std::size_t>(entry);
                    copy.lengths[entryAt] = now.lengths[entryAt];
                    if (entryAt >= 1) copy.pageLabels[entryAt - 1] = now.pageLabels[entryAt - 1];
                }
            } else {
                copy = now;
            }
            serial = list.GetSummarySerial();
            const std::string what = "seed " + std::to_string(seed) + ", step " + std::to_string(step);
            ASSERT_EQ(now.lengths, copy.lengths) << what;
            ASSERT_EQ(now.pageLabels, copy.pageLabels) << what;
            if (step % 10 == 9) {
                ASSERT_EQ(SummaryOfEachScene().lengths, now.lengths) << what;
            }
        }
    }
    EXPECT_GT(recorded, 5);
}

// Where every page starts, read line by line over every block: the first line of each page, a
// page without a line of its own starting where the next line does.
std::vector<int> PageStartsOfEveryLine(KVSPText& text) {
    text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    std::vector<int> starts;
    const TextEngine::MemoryLock docLock(text.GetEngineRef());
    const TextEngine::Document* doc = docLock.As<TextEngine::Document>();
    if (doc->blocks) {
        const TextEngine::MemoryLock blocksLock(doc->blocks);
        const auto* blocks = blocksLock.As<TextEngine::TextBlock>();
        for (std::int64_t i = 0; i < TextEngine::GetRecordCount(doc->blocks); ++i) {
            const TextEngine::BlockLineView lines(blocks[i]);
            for (std::int64_t k = 0; k < lines.Count(); ++k) {
                const TextEngine::LineInfo line = lines.Info(k);
                while (line.page >= static_cast<std::int64_t>(starts.size()))
                    starts.push_back(static_cast<int>(line.start));
            }
        }
    }
    if (starts.empty()) starts.push_back(0);
    return starts;
}

// The page starts found by halving over each block's lines are those every line gives, after
// each of the random edits.
TEST_F(KVSceneListKeptSummaryTest, PageStartsAfterRandomEditsAreThoseOfEveryLine) {
    mDocument->ClearAll();
    for (const unsigned seed : {5u, 6u}) {
        std::mt19937 random(seed);
        for (int step = 0; step < 40; ++step) {
            RandomStep(random);
            FlushDeferred();
            const std::vector<int> fresh = PageStartsOfEveryLine(*mText);
            ASSERT_GT(fresh.size(), 1u);
            ASSERT_EQ(fresh, KVTextPageIndex(*mText).GetPageStarts()) << "seed " << seed << ", step " << step;
        }
    }
    // Over the reference screenplay's hundred pages, too.
    ScriptTesting::FillParagraphs(*mScript, ScriptTesting::ReferenceScriptParagraphs(124));
    mScript->ScriptChanged();
    mDocument->ClearAll();
    std::mt19937 random(7);
    for (int step = 0; step < 12; ++step) {
        RandomStep(random);
        FlushDeferred();
        const std::vector<int> fresh = PageStartsOfEveryLine(*mText);
        ASSERT_GT(fresh.size(), 100u);
        ASSERT_EQ(fresh, KVTextPageIndex(*mText).GetPageStarts()) << "reference, step " << step;
    }
}

// Page starts kept from step to step and read again only where the page-break report says the
// breaks may have moved are those a fresh walk over every line gives, after each random edit
// (typing, Returns, deletions, headings removed, elements changed, pastes, undo) and after a
// change of the page size, which says nothing of where; most readings read only the pages of the
// changed blocks.
TEST_F(KVSceneListKeptSummaryTest, KeptPageStartsAfterRandomEditsAreThoseOfAFreshWalk) {
    using Reading = TextEngine::PageStartsKeeper::Reading;
    mDocument->ClearAll();
    TextEngine::PageStartsKeeper keeper;
    std::map<Reading, int> readings;
    const auto expectFresh = [&](const std::string& what) {
        const std::vector<int> kept = KVTextPageIndex(*mText, &keeper).GetPageStarts();
        const std::vector<int> fresh = PageStartsOfEveryLine(*mText);
        ++readings[keeper.LastReading()];
        ASSERT_EQ(fresh, kept) << what;
    };
    for (const unsigned seed : {11u, 12u, 13u}) {
        std::mt19937 random(seed);
        for (int step = 0; step < 60; ++step) {
            RandomStep(random);
            FlushDeferred();
            expectFresh("seed " + std::to_string(seed) + ", step " + std::to_string(step));
        }
    }
    mText->SetPaperSize(8.5, 14.0);
    expectFresh("a taller page");
    mText->SetPaperSize(8.5, 11.0);
    expectFresh("the page back");
    // Over the reference screenplay's hundred pages: letters typed and taken back in a long
    // speech, and random edits.
    ScriptTesting::FillParagraphs(*mScript, ScriptTesting::ReferenceScriptParagraphs(124));
    mScript->ScriptChanged();
    mDocument->ClearAll();
    expectFresh("reference");
    const std::map<Reading, int> before = readings;
    std::mt19937 random(14);
    for (int step = 0; step < 40; ++step) {
        if (step % 4 == 3) {
            RandomStep(random);
        } else {
            PressAt(RandomOffset(random), KVKey(U'x', 0));
            if (step % 2 == 1) {
                KVKeyEvent back{KVKey(KVKey::kDelete)};
                mText->CharTyped(back);
            }
        }
        FlushDeferred();
        expectFresh("reference, step " + std::to_string(step));
    }
    EXPECT_GT(readings[Reading::kPatched] - before.at(Reading::kPatched), 25);
    EXPECT_GT(readings[Reading::kPatched], 3 * readings[Reading::kWhole]);
}

}  // namespace
