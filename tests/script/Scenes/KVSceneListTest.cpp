#include "script/Scenes/KVSceneList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/edit/TEInsertText.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Scenes/KVSceneCopyScrap.h"
#include "script/Scenes/KVSceneRangeSpec.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "script/Undo/KVScriptActions.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCNotificationRecorder;
using ScriptTesting::SCScriptFixture;
using Range = KVGenericRange<int>;
namespace Types = KVElementTypes;

// The element name of the lower-case end-of-scene marker the fixture defines.
constexpr const char* kEndOfSceneName = "end of scene";

struct Paragraph {
    const char* element;  // an element name
    const char* text;
};

// Text before the first heading, five scenes (one closed by an end-of-scene marker, one with
// trailing blanks and blank lines) and an empty heading that ends the text. The text engine gives
// an empty last paragraph the format of the paragraph before it, so a heading comes before it.
const std::vector<Paragraph> kFixture = {
    {"Action", "Written by"},         // 0
    {"Scene Heading", "INT. HOUSE"},  // 1: scene 0
    {"Action", "She waits."},         // 2
    {"Scene Heading", "EXT. ROAD"},   // 3: scene 1
    {"Action", "Bob walks."},         // 4
    {kEndOfSceneName, "the end"},     // 5
    {"Action", "Later."},             // 6
    {"Scene Heading", "INT. CAR"},    // 7: scene 2
    {"Action", "Driving. \t"},        // 8
    {"Action", ""},                   // 9
    {"Action", ""},                   // 10
    {"Scene Heading", "EXT. FIELD"},  // 11: scene 3
    {"Character", "BOB"},             // 12
    {"Dialogue", "Hello."},           // 13
    {"Scene Heading", "INT. BARN"},   // 14: scene 4, a heading alone
    {"Scene Heading", ""},            // 15: scene 5, empty, at the end
};

class KVSceneListTest : public SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScriptWithSceneList();
        mText = mScript->GetText();
        AddEndOfSceneElement();
    }
    void TearDown() override {
        mScript.reset();
        SCScriptFixture::TearDown();
    }

    void AddEndOfSceneElement() {
        KVElement marker = *mScript->GetElements().FindByType(Types::kAction);
        marker.SetName(kEndOfSceneName);
        marker.GetParagraphSpec().SetStyleSheetID(KVStyleSheetID());
        mText->DefineStyleSheet(marker.GetFontSpec(), marker.GetParagraphSpec(),
                                KVFolioText::Redefinition::kKeep);
        mScript->GetElements().GetElements().push_back(marker);
    }

    // Fills the text with the paragraphs, each with its element, and rebuilds the list.
    void Build(const std::vector<Paragraph>& paragraphs) {
        std::string text;
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            if (i > 0) text += "\r";
            mStarts.push_back(static_cast<int>(text.size()));
            text += paragraphs[i].text;
        }
        mText->SetText(KVString(text), KVRangeSpec(0, 0));
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            const KVElement* element = mScript->GetElements().FindByName(paragraphs[i].element);
            ASSERT_NE(nullptr, element) << paragraphs[i].element;
            mText->ApplyStyleSheetToParagraph(element->GetParagraphSpec().GetStyleSheetID(),
                                              KVRangeSpec(mStarts[i]), KVFolioText::LineBreaks::kKeep);
        }
        mScript->ScriptChanged();
    }
    void BuildFixture() { Build(kFixture); }

    int Start(int paragraph) const { return mStarts[static_cast<std::size_t>(paragraph)]; }
    int Length() const { return mText->GetTextLength(); }
    Range Resolve(int offset, KVSceneRangeSpec::Trim trim) {
        return mText->ResolveRange(KVSceneRangeSpec(KVPositionSpec(offset), trim));
    }
    std::vector<int> Offsets() const {
        std::vector<int> offsets;
        for (auto scene = mScript->ScenesBegin(); scene != mScript->ScenesEnd(); ++scene)
            offsets.push_back(scene->GetOffset());
        return offsets;
    }
    std::vector<std::string> Headings() {
        std::vector<std::string> headings;
        for (int i = 0; i < mScript->GetSceneCount(); ++i) {
            const Range range = mText->GetParagraphRange(mScript->GetScene(i).GetOffset());
            headings.push_back(mText
                                   ->KVFolioText::GetText(KVRangeSpec(range.start, range.end),
                                                          KVFolioText::CaseMapping::kAsStored,
                                                          KVFolioText::EmbeddedMarks::kKeep)
                                   .StdString());
        }
        return headings;
    }
    static KVCastMemberList Cast(const std::vector<std::pair<std::string, std::string>>& members) {
        KVCastMemberList list;
        for (const auto& [name, arc] : members) list.Add(name, KVAttributedString(arc, {}), true);
        return list;
    }
    static std::vector<std::string> ArcsOf(const KVCastMemberList& list) {
        std::vector<std::string> arcs;
        for (const KVCastMember& member : list.GetMembers())
            arcs.push_back(member.name + ":" + member.arc.GetText());
        return arcs;
    }

    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
    std::vector<int> mStarts;
};

TEST_F(KVSceneListTest, EveryHeadingIsAnEntryTheEmptyLastOneIncluded) {
    BuildFixture();
    EXPECT_EQ((std::vector<int>{Start(1), Start(3), Start(7), Start(11), Start(14), Length()}), Offsets());
    EXPECT_EQ(Length(), Start(15));
}

// Offset (as paragraph and distance into it) → scene index, untrimmed and trimmed range.
struct OffsetCase {
    int paragraph;
    int into;
    int index;
    int startParagraph;
    int endParagraph;  // -1: the end of the text
    int trimmedEnd;    // as an offset from the start of the paragraph below
    int trimmedEndParagraph;
};

TEST_F(KVSceneListTest, OffsetsFindTheirSceneAndRanges) {
    BuildFixture();
    const std::vector<OffsetCase> cases = {
        // Before the first heading: no scene (the count), the range up to the first heading.
        {0, 3, 6, 0, 1, -1, 1},
        {1, 0, 0, 1, 3, -1, 3},
        {2, 4, 0, 1, 3, -1, 3},
        // Trim stops before the end-of-scene marker written in lower case.
        {3, 2, 1, 3, 7, -1, 5},
        {6, 1, 1, 3, 7, -1, 5},
        // Trim drops the trailing blanks, tab and blank lines.
        {8, 0, 2, 7, 11, 8, 8},
        {10, 0, 2, 7, 11, 8, 8},
        {13, 2, 3, 11, 14, -1, 14},
        {14, 1, 4, 14, -1, -1, 15},
    };
    for (const OffsetCase& c : cases) {
        SCOPED_TRACE("paragraph " + std::to_string(c.paragraph) + " + " + std::to_string(c.into));
        const int offset = Start(c.paragraph) + c.into;
        EXPECT_EQ(c.index, mScript->FindSceneIndex(offset));
        const int end = c.endParagraph < 0 ? Length() : Start(c.endParagraph);
        const Range untrimmed{Start(c.startParagraph), end};
        EXPECT_EQ(untrimmed, Resolve(offset, KVSceneRangeSpec::Trim::kNo));
        const Range trimmed{Start(c.startParagraph), Start(c.trimmedEndParagraph) + c.trimmedEnd};
        EXPECT_EQ(trimmed, Resolve(offset, KVSceneRangeSpec::Trim::kYes));
        if (c.index < mScript->GetSceneCount()) {
            EXPECT_EQ(untrimmed, mScript->GetSceneRange(c.index));
        }
    }
}

// The scene found at every offset and the range of every index (one beyond each end included).
struct SceneAnswers {
    std::vector<int> indices;
    std::vector<Range> ranges;
    bool operator==(const SceneAnswers& other) const = default;
};

SceneAnswers AnswersOf(KVScript& script) {
    SceneAnswers answers;
    for (int offset = 0; offset <= script.GetText()->GetTextLength(); ++offset)
        answers.indices.push_back(script.FindSceneIndex(offset));
    for (int index = -1; index <= script.GetSceneCount(); ++index)
        answers.ranges.push_back(script.GetSceneRange(index));
    return answers;
}

// Marking the list stale keeps its entries but makes every range be resolved from the text.
SceneAnswers ResolvedAnswersOf(KVScript& script) {
    script.MarkScenesStale();
    return AnswersOf(script);
}

TEST_F(KVSceneListTest, RangesFromTheCurrentListAreTheResolvedOnes) {
    BuildFixture();
    ASSERT_FALSE(mScript->AreScenesStale());
    const SceneAnswers listed = AnswersOf(*mScript);
    EXPECT_EQ(ResolvedAnswersOf(*mScript), listed);
}

// An edit the script has not been told of yet (as inside a batched update) moves the headings
// away from the entries.
TEST_F(KVSceneListTest, AfterAnEditNotYetRebuiltRangesAreStillResolved) {
    BuildFixture();
    const std::u16string inserted = u"New line\r";
    TextEngine::InsertText(mText->GetEngineRef(), inserted.data(), static_cast<std::int64_t>(inserted.size()),
                           Start(2), 2, 0, 0);
    ASSERT_FALSE(mScript->AreScenesStale());
    const SceneAnswers afterEdit = AnswersOf(*mScript);
    EXPECT_EQ(ResolvedAnswersOf(*mScript), afterEdit);
    EXPECT_NE(Start(3), mScript->GetSceneRange(0).end);
}

// Two edits the script was not told of, the second as long as the first is short, with the
// engine's change count set back (as an undo lowers it): only the text's own generation shows the
// headings have moved.
TEST_F(KVSceneListTest, AfterEditsThatRestoreTheChangeCountRangesAreStillResolved) {
    BuildFixture();
    const std::int64_t changes = TextEngine::GetChangeCount(mText->GetEngineRef());
    const std::u16string inserted = u"New line\r";
    TextEngine::InsertText(mText->GetEngineRef(), inserted.data(), static_cast<std::int64_t>(inserted.size()),
                           Start(2), 2, 0, 0);
    const TextEngine::OffsetRange removed{mText->GetTextLength() - static_cast<std::int64_t>(inserted.size()),
                                          mText->GetTextLength()};
    TextEngine::DeleteRanges(mText->GetEngineRef(), &removed, 0);
    TextEngine::SetChangeCount(mText->GetEngineRef(), changes);
    ASSERT_FALSE(mScript->AreScenesStale());
    const SceneAnswers afterEdits = AnswersOf(*mScript);
    EXPECT_EQ(ResolvedAnswersOf(*mScript), afterEdits);
}

TEST_F(KVSceneListTest, AfterTheElementsChangeRangesAreStillResolved) {
    BuildFixture();
    // Headings and action paragraphs trade places: the text itself is untouched.
    std::vector<KVElement>& elements = mScript->GetElements().GetElements();
    auto kind = [&elements](KVElementTypeID type) {
        return std::find_if(elements.begin(), elements.end(),
                            [type](const KVElement& element) { return element.GetTypeID() == type; });
    };
    const auto heading = kind(Types::kSceneHeading);
    const auto action = kind(Types::kAction);
    const KVStyleSheetID headingStyle = heading->GetParagraphSpec().GetStyleSheetID();
    heading->GetParagraphSpec().SetStyleSheetID(action->GetParagraphSpec().GetStyleSheetID());
    action->GetParagraphSpec().SetStyleSheetID(headingStyle);
    const SceneAnswers afterChange = AnswersOf(*mScript);
    EXPECT_EQ(ResolvedAnswersOf(*mScript), afterChange);
}

TEST_F(KVSceneListTest, TheEndOfTheTextIsTheEmptyLastHeadingsScene) {
    BuildFixture();
    EXPECT_EQ(5, mScript->FindSceneIndex(Length()));
    EXPECT_EQ((Range{Length(), Length()}), mScript->GetSceneRange(5));
}

TEST_F(KVSceneListTest, TextBeforeTheFirstHeadingBelongsToNoScene) {
    BuildFixture();
    EXPECT_EQ((Range{0, Start(1) - 1}), mScript->GetTextBeforeFirstScene());
    mText->SetSelection(KVRangeSpec(2), KVFolioText::CaretDisplay::kHidden);
    EXPECT_EQ(mScript->GetSceneCount(), mScript->GetCurrentSceneIndex());
    mText->SetSelection(KVRangeSpec(Start(12)), KVFolioText::CaretDisplay::kHidden);
    EXPECT_EQ(3, mScript->GetCurrentSceneIndex());
}

TEST_F(KVSceneListTest, EveryListedSceneIsFoundAtItsPlaceAndAnUnlistedOneAtTheEnd) {
    BuildFixture();
    const int count = mScript->GetSceneCount();
    ASSERT_GT(count, 2);
    for (int index = 0; index < count; ++index)
        EXPECT_EQ(index, mScript->IndexOfScene(mScript->GetScene(index))) << index;
    EXPECT_EQ(count, mScript->IndexOfScene(KVScene()));
    EXPECT_EQ(count, mScript->IndexOfScene(KVScene(mText->GetTextLength() + 40, mText)));
}

TEST_F(KVSceneListTest, AnEmptyTextHasNoSceneAndFindsMinusOne) {
    mScript->ScriptChanged();
    EXPECT_EQ(0, mScript->GetSceneCount());
    EXPECT_EQ(-1, mScript->FindSceneIndex(0));
    EXPECT_EQ((Range{0, 0}), mScript->GetTextBeforeFirstScene());
}

TEST_F(KVSceneListTest, IndicesOutsideTheListAnswerTheEmptySceneOrMarkers) {
    BuildFixture();
    for (int index : {-1, -7, 6, 100}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(KVScene(), mScript->GetScene(index));
        EXPECT_EQ(Range(), mScript->GetSceneRange(index));
    }
    EXPECT_EQ(Range(), mScript->GetSceneTextRange(-1));
    EXPECT_EQ((Range{-1, 0}), mScript->GetSceneTextRange(6));
    EXPECT_EQ((Range{Start(1), Start(3)}), mScript->GetSceneTextRange(0));
    EXPECT_EQ(mScript->GetSceneCount(), mScript->IndexOfScene(KVScene(Start(2), mText)));
}

TEST_F(KVSceneListTest, AScenesRangeAskedOfAnotherTextIsAClearError) {
    KVFolioText plain;
    plain.SetText(KVString("INT. HOUSE\rShe waits."), KVRangeSpec(0, 0));
    EXPECT_THROW(plain.ResolveRange(KVSceneRangeSpec(KVPositionSpec(3), KVSceneRangeSpec::Trim::kNo)),
                 KVAssert);
}

TEST_F(KVSceneListTest, AStoredOffsetBeyondTheTextResolvesWithinIt) {
    BuildFixture();
    EXPECT_EQ((Range{Length(), Length()}), Resolve(Length() + 500, KVSceneRangeSpec::Trim::kNo));
    EXPECT_EQ((Range{0, Start(1)}), Resolve(-20, KVSceneRangeSpec::Trim::kNo));
}

TEST_F(KVSceneListTest, AClonedSceneRangeResolvesToTheSameScene) {
    BuildFixture();
    const KVSceneRangeSpec spec(KVPositionSpec(Start(4)), KVSceneRangeSpec::Trim::kYes);
    const std::unique_ptr<KVRangeSpec> clone = spec.Clone();
    EXPECT_EQ(mText->ResolveRange(spec), mText->ResolveRange(*clone));
    EXPECT_EQ((Range{Start(3), Start(5) - 1}), mText->ResolveRange(*clone));
}

TEST_F(KVSceneListTest, CollectingARangeTakesTheHeadingsInIt) {
    BuildFixture();
    const auto offsets = [](const std::vector<KVScene>& scenes) {
        std::vector<int> result;
        for (const KVScene& scene : scenes) result.push_back(scene.GetOffset());
        return result;
    };
    EXPECT_EQ((std::vector<int>{Start(3), Start(7)}),
              offsets(mScript->CollectScenes(KVRangeSpec(Start(4), Start(8)))));
    // A reversed range gives the scene holding its start; an empty one the scene holding it.
    EXPECT_EQ(std::vector<int>{Start(11)}, offsets(mScript->CollectScenes(KVRangeSpec(Start(12), Start(2)))));
    EXPECT_EQ(std::vector<int>{Start(7)}, offsets(mScript->CollectScenes(KVRangeSpec(Start(9)))));
    // Text before the first heading holds no scene.
    EXPECT_TRUE(mScript->CollectScenes(KVRangeSpec(0, 3)).empty());
}

// The current list names the scenes of a range as a walk of the text does (the cast-list rebuild
// of an edit's dirty range reads them from it): random ranges over random scripts, reversed and
// empty ones among them; a range reaching the text's end is left to the walk.
TEST_F(KVSceneListTest, TheCurrentListNamesTheScenesOfARangeAsCollectingThemDoes) {
    auto* list = dynamic_cast<KVSceneList*>(&mScript->GetSceneList());
    ASSERT_NE(nullptr, list);
    const std::vector<std::string> elements{"Scene Heading", "Action", "Character", "Dialogue"};
    for (const unsigned seed : {51u, 52u, 53u, 54u, 55u, 56u}) {
        std::mt19937 random(seed);
        const int count = 2 + static_cast<int>(random() % 30);
        std::vector<std::string> texts;
        std::vector<Paragraph> paragraphs;
        texts.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const std::string& element = elements[random() % elements.size()];
            texts.push_back(random() % 7 == 0 ? std::string() : element + " " + std::to_string(i));
            paragraphs.push_back({element.c_str(), texts.back().c_str()});
        }
        mText->DeleteText(KVRangeSpec(0, Length()));
        mStarts.clear();
        Build(paragraphs);
        const int length = Length();
        for (int trial = 0; trial < 200; ++trial) {
            const int start = static_cast<int>(random() % static_cast<unsigned>(length + 1));
            const int end =
                trial % 4 == 0 ? start : static_cast<int>(random() % static_cast<unsigned>(length + 1));
            const std::optional<std::vector<int>> listed = list->FindListedScenesMeeting({start, end});
            if (end >= length) {
                EXPECT_FALSE(listed.has_value());
                continue;
            }
            ASSERT_TRUE(listed.has_value()) << "seed " << seed << " " << start << "-" << end;
            std::vector<int> offsets;
            for (const int index : *listed) {
                offsets.push_back(list->GetScenes()[static_cast<std::size_t>(index)].GetOffset());
                const std::optional<Range> range = list->GetListedRange(index);
                ASSERT_TRUE(range.has_value());
                EXPECT_EQ(Resolve(range->start, KVSceneRangeSpec::Trim::kNo), *range);
            }
            std::vector<int> collected;
            for (const KVScene& scene : mScript->CollectScenes(KVRangeSpec(start, end)))
                collected.push_back(scene.GetOffset());
            EXPECT_EQ(collected, offsets) << "seed " << seed << " " << start << "-" << end;
        }
    }
}

// A range that ends at a paragraph break inside the text, while the text ends in an empty heading,
// gave an entry at the range's end that is no heading.
TEST_F(KVSceneListTest, ARangeEndingInsideTheTextGainsNoEntryAtItsEnd) {
    BuildFixture();
    const std::vector<KVScene> scenes = mScript->CollectScenes(KVRangeSpec(Start(4), Start(5)));
    ASSERT_EQ(1u, scenes.size());
    EXPECT_EQ(Start(3), scenes[0].GetOffset());
}

TEST_F(KVSceneListTest, DeletingTheLastSceneTakesTheBreakBeforeItAndKeepsThePreviousHeadingsData) {
    Build({{"Scene Heading", "INT. HOUSE"},
           {"Action", "She waits."},
           {"Scene Heading", "EXT. ROAD"},
           {"Action", "Go."}});
    mScript->GetScene(0).GetParagraphRunForEdit()->SetSceneNumber("7");
    mScript->DeleteScene(1);
    EXPECT_EQ(std::vector<std::string>{"INT. HOUSE\r"}, Headings());
    EXPECT_EQ(KVString("INT. HOUSE\rShe waits."),
              mText->KVFolioText::GetText(KVRangeSpec(0, Length()), KVFolioText::CaseMapping::kAsStored,
                                          KVFolioText::EmbeddedMarks::kKeep));
    ASSERT_NE(nullptr, mScript->GetScene(0).GetParagraphRun());
    EXPECT_EQ("7", mScript->GetScene(0).GetParagraphRun()->GetSceneNumber());
}

TEST_F(KVSceneListTest, DeletingAnIndexOutsideTheListChangesNothing) {
    BuildFixture();
    const int length = Length();
    for (int index : {-1, 6, 1000}) mScript->DeleteScene(index);
    EXPECT_EQ(length, Length());
    EXPECT_EQ(6, mScript->GetSceneCount());
}

// Deleting a lower scene first would shift the higher one: the higher goes first.
TEST_F(KVSceneListTest, DeleteScenesGoesFromTheHighestIndexDown) {
    BuildFixture();
    const std::vector<KVScene> chosen = {mScript->GetScene(1), mScript->GetScene(3), mScript->GetScene(1),
                                         KVScene(Start(2), mText)};
    mScript->DeleteScenes(chosen);
    EXPECT_EQ((std::vector<std::string>{"INT. HOUSE\r", "INT. CAR\r", "INT. BARN\r", ""}), Headings());
}

TEST_F(KVSceneListTest, AddingASceneBreaksAfterTheLastSceneAndLeavesTheCaretThere) {
    Build({{"Scene Heading", "INT. HOUSE"}, {"Action", "She waits."}});
    mScript->AddSceneAtEnd();
    EXPECT_EQ(KVString("INT. HOUSE\rShe waits.\r"),
              mText->KVFolioText::GetText(KVRangeSpec(0, Length()), KVFolioText::CaseMapping::kAsStored,
                                          KVFolioText::EmbeddedMarks::kKeep));
    EXPECT_EQ((Range{Length(), Length()}), mText->GetSelection());
    EXPECT_FALSE(mScript->AreScenesStale());
}

// The paragraph added at the very end of the text once took the Action element before it.
TEST_F(KVSceneListTest, AnAddedSceneIsAHeadingThatTypingFills) {
    Build({{"Scene Heading", "INT. HOUSE"}, {"Action", "She waits."}});
    mScript->AddSceneAtEnd();
    EXPECT_EQ(KVElementTypes::kSceneHeading, mScript->GetElementTypeAt(KVPositionSpec(Length())));
    EXPECT_EQ(KVElementTypes::kAction, mScript->GetElementTypeAt(KVPositionSpec(11)));
    mText->TypeText(KVString("EXT. ROAD"));
    ASSERT_EQ(2, mScript->GetSceneCount());
    EXPECT_EQ(KVElementTypes::kSceneHeading, mScript->GetElementTypeAt(KVPositionSpec(Length())));
    EXPECT_EQ((std::vector<std::string>{"INT. HOUSE\r", "EXT. ROAD"}), Headings());
}

TEST_F(KVSceneListTest, InsertingASceneMakesAnEmptyHeadingBeforeIt) {
    Build({{"Scene Heading", "INT. HOUSE"}, {"Action", "She waits."}, {"Scene Heading", "EXT. ROAD"}});
    mScript->InsertSceneBefore(1);
    EXPECT_EQ((std::vector<std::string>{"INT. HOUSE\r", "\r", "EXT. ROAD"}), Headings());
    mScript->InsertSceneBefore(0);
    EXPECT_EQ((std::vector<std::string>{"\r", "INT. HOUSE\r", "\r", "EXT. ROAD"}), Headings());
    const int length = Length();
    for (int index : {-1, 4}) mScript->InsertSceneBefore(index);
    EXPECT_EQ(length, Length());
}

// The break goes in before the empty heading, whose paragraph data must stay with it.
TEST_F(KVSceneListTest, InsertingBeforeTheEmptyLastHeadingKeepsItsDataOnIt) {
    BuildFixture();
    mScript->GetScene(5).GetParagraphRunForEdit()->SetSceneNumber("9");
    mScript->GetScene(4).GetParagraphRunForEdit()->SetSceneNumber("8");
    mScript->InsertSceneBefore(5);
    ASSERT_EQ(7, mScript->GetSceneCount());
    EXPECT_EQ(Length(), mScript->GetScene(6).GetOffset());
    ASSERT_NE(nullptr, mScript->GetScene(6).GetParagraphRun());
    EXPECT_EQ("9", mScript->GetScene(6).GetParagraphRun()->GetSceneNumber());
    EXPECT_EQ("8", mScript->GetScene(4).GetParagraphRun()->GetSceneNumber());
}

TEST_F(KVSceneListTest, MergedCastListsJoinArcsWithTwoBreaks) {
    BuildFixture();
    KVScene into = mScript->GetScene(0);
    KVScene from = mScript->GetScene(1);
    into.SetCastList(Cast({{"BOB", "wakes"}, {"ANN", ""}}));
    from.SetCastList(Cast({{"bob", "sleeps"}, {"ANN", "leaves"}, {"CY", "arrives"}}));
    SCNotificationRecorder recorder({KVScript::kRebuildSceneCastList});
    mScript->MergeSceneCastLists(into, from);
    EXPECT_EQ(0, recorder.Count(KVScript::kRebuildSceneCastList)) << "merging reads the stored lists";
    EXPECT_EQ((std::vector<std::string>{"BOB:wakes\r\rsleeps", "ANN:leaves", "CY:arrives"}),
              ArcsOf(into.GetParagraphRun()->GetCastList()));
    EXPECT_EQ(3u, from.GetParagraphRun()->GetCastList().GetCount());
}

// Long scenes after the deletion, so that its end still falls inside the shortened text.
TEST_F(KVSceneListTest, DeletingAStretchThatRemovesAHeadingMergesItsCastIntoTheSceneBefore) {
    const std::string longAction(200, 'x');
    Build({{"Scene Heading", "INT. A"},
           {"Action", "one two three"},
           {"Scene Heading", "INT. B"},
           {"Action", "four"},
           {"Scene Heading", "INT. C"},
           {"Action", longAction.c_str()},
           {"Scene Heading", "INT. D"},
           {"Action", longAction.c_str()}});
    mScript->GetScene(0).SetCastList(Cast({{"ANN", "wakes"}}));
    mScript->GetScene(1).SetCastList(Cast({{"ANN", "sleeps"}, {"BOB", "greets"}}));
    mText->DeleteText(KVRangeSpec(Start(1) + 5, Start(3) + 2));
    mScript->UpdateSceneList();
    ASSERT_EQ(3, mScript->GetSceneCount());
    EXPECT_EQ((std::vector<std::string>{"ANN:wakes\r\rsleeps", "BOB:greets"}),
              ArcsOf(mScript->GetScene(0).GetCastList()));
}

// The deletion's end fell past the shortened text, in no scene, and the removed heading's cast was
// dropped.
TEST_F(KVSceneListTest, DeletingUpToNearTheEndStillMergesTheRemovedHeadingsCast) {
    BuildFixture();
    mScript->GetScene(2).SetCastList(Cast({{"ANN", "drives"}}));
    mScript->GetScene(3).SetCastList(Cast({{"BOB", "greets"}}));
    mText->DeleteText(KVRangeSpec(Start(8) + 3, Start(13) + 2));
    mScript->UpdateSceneList();
    ASSERT_EQ(5, mScript->GetSceneCount());
    EXPECT_EQ((std::vector<std::string>{"ANN:drives", "BOB:greets"}),
              ArcsOf(mScript->GetScene(2).GetCastList()));
}

TEST_F(KVSceneListTest, DeletingInsideOneSceneMergesNothing) {
    BuildFixture();
    mScript->GetScene(2).SetCastList(Cast({{"ANN", "drives"}}));
    mText->DeleteText(KVRangeSpec(Start(8), Start(8) + 4));
    EXPECT_EQ((std::vector<std::string>{"ANN:drives"}), ArcsOf(mScript->GetScene(2).GetCastList()));
}

TEST_F(KVSceneListTest, TurningAHeadingIntoAnotherElementHandsItsCastOn) {
    BuildFixture();
    mScript->GetScene(0).SetCastList(Cast({{"ANN", ""}}));
    mScript->GetScene(1).SetCastList(Cast({{"BOB", "walks"}}));
    mText->SetSelection(KVRangeSpec(Start(3) + 1), KVFolioText::CaretDisplay::kHidden);
    const KVElement* action = mScript->GetElements().FindByType(Types::kAction);
    mScript->OnParagraphStyleChanged(action->GetParagraphSpec().GetStyleSheetID().GetParagraphStyleID());
    EXPECT_EQ((std::vector<std::string>{"ANN:", "BOB:walks"}), ArcsOf(mScript->GetScene(0).GetCastList()));
    EXPECT_TRUE(mScript->GetScene(1).GetCastList().IsEmpty());
}

TEST_F(KVSceneListTest, RetypingTheCaretHeadingThroughTheTextHandsItsCastOn) {
    BuildFixture();
    mScript->GetScene(0).SetCastList(Cast({{"ANN", ""}}));
    mScript->GetScene(1).SetCastList(Cast({{"BOB", "walks"}}));
    mText->SetSelection(KVRangeSpec(Start(3) + 1), KVFolioText::CaretDisplay::kHidden);
    mScript->ApplyElementOfType(Types::kAction, KVRangeSpec(Start(3) + 1), KVScript::ElementFixups::kApply,
                                KVScript::Restyle::kYes);
    mScript->UpdateSceneList();
    EXPECT_EQ((std::vector<std::string>{"ANN:", "BOB:walks"}), ArcsOf(mScript->GetScene(0).GetCastList()));
}

// Another paragraph restyled (as a paste or an import restyles its paragraphs) while the caret
// stood in a heading handed that heading's cast to the scene before and emptied it.
TEST_F(KVSceneListTest, RestylingAParagraphAwayFromTheCaretHeadingHandsNothingOn) {
    BuildFixture();
    mScript->GetScene(0).SetCastList(Cast({{"ANN", ""}}));
    mScript->GetScene(1).SetCastList(Cast({{"BOB", "walks"}}));
    mText->SetSelection(KVRangeSpec(Start(3) + 1), KVFolioText::CaretDisplay::kHidden);
    mScript->ApplyElementOfType(Types::kCharacter, KVRangeSpec(Start(8)), KVScript::ElementFixups::kApply,
                                KVScript::Restyle::kYes);
    mScript->UpdateSceneList();
    EXPECT_EQ((std::vector<std::string>{"ANN:"}), ArcsOf(mScript->GetScene(0).GetCastList()));
    EXPECT_EQ((std::vector<std::string>{"BOB:walks"}), ArcsOf(mScript->GetScene(1).GetCastList()));
}

// A paste of several paragraphs into a heading restyles the paragraphs it brought while the
// caret stands in the last of them and the list still names the text before the paste: the
// stale entries handed a later scene's cast to a paragraph inside the scene before it and left
// that scene an empty cast marked current, which the file then kept.
TEST_F(KVSceneListTest, PastingParagraphsIntoAHeadingLeavesEveryLaterScenesCast) {
    BuildFixture();
    std::vector<std::string> headings;
    for (int i = 0; i < mScript->GetSceneCount(); ++i) {
        headings.push_back(mScript->GetScene(i).GetHeading());
        KVCastMemberList cast;
        cast.Add("X" + std::to_string(i), KVAttributedString("arc " + std::to_string(i), {}), false);
        mScript->GetScene(i).SetCastList(cast);
    }
    FlushDeferred();
    std::unique_ptr<KVFolioScrapText> scrap = mText->CopyToNewScrap(KVRangeSpec(Start(2) + 3, Start(4) + 4));
    KVMemObject block;
    {
        KVOStream out(block);
        out.WriteObject(*scrap);
    }
    mText->SetSelection(KVRangeSpec(Start(1) + 4), KVFolioText::CaretDisplay::kHidden);
    mText->PasteScrapMemory(block, KVRangeSpec(mText->GetSelection()));
    KVNotificationCenter::GetInstance().PostNotification(KVFolioText::kTextChanged,
                                                         mText->GetSubjectSender());
    FlushDeferred();
    mScript->UpdateSceneList();
    // Each later heading by its text (the first is the one pasted into), with its cast.
    std::vector<std::string> found;
    for (int i = 0; i < mScript->GetSceneCount(); ++i) {
        const KVScene scene = mScript->GetScene(i);
        std::string line = scene.GetHeading() + ":";
        if (const KVSPParagraphRun* run = scene.GetParagraphRun())
            for (const std::string& member : ArcsOf(run->GetCastList())) line += " " + member;
        found.push_back(line);
    }
    for (std::size_t i = 1; i + 1 < headings.size(); ++i) {
        const std::string wanted = headings[i] + ": X" + std::to_string(i) + ":arc " + std::to_string(i);
        EXPECT_NE(found.end(), std::find(found.begin(), found.end(), wanted))
            << wanted << " in " << ::testing::PrintToString(found);
    }
    // A cast belongs to a heading's paragraph only.
    for (const KVSPParagraphRun& run : mText->GetParagraphDataMgr()->GetRuns()) {
        if (!run.GetCastList().IsEmpty()) {
            EXPECT_EQ(Types::kSceneHeading, mText->GetElementTypeAt(KVRangeSpec(run.GetRange().start)))
                << "a cast at " << run.GetRange().start;
        }
    }
}

TEST_F(KVSceneListTest, TheSceneHeadingsOwnStyleHandsNothingOn) {
    BuildFixture();
    mScript->GetScene(1).SetCastList(Cast({{"BOB", "walks"}}));
    mText->SetSelection(KVRangeSpec(Start(3) + 1), KVFolioText::CaretDisplay::kHidden);
    const KVElement* heading = mScript->GetElements().FindByType(Types::kSceneHeading);
    mScript->OnParagraphStyleChanged(heading->GetParagraphSpec().GetStyleSheetID().GetParagraphStyleID());
    EXPECT_EQ(1u, mScript->GetScene(1).GetCastList().GetCount());
}

TEST_F(KVSceneListTest, TypingRebuildsTheListOnceAtIdleAndPostsScriptChangedOnce) {
    BuildFixture();
    FlushDeferred();
    SCNotificationRecorder recorder({KVScript::kScriptChanged});
    mText->SetSelection(KVRangeSpec(Start(2)), KVFolioText::CaretDisplay::kHidden);
    mText->TypeText(KVString("EXT. YARD\r"));
    mScript->ApplyElementOfType(Types::kSceneHeading, KVRangeSpec(Start(2)), KVScript::ElementFixups::kApply,
                                KVScript::Restyle::kYes);
    EXPECT_TRUE(mScript->AreScenesStale());
    EXPECT_EQ(0, recorder.Count(KVScript::kScriptChanged));
    FlushDeferred();
    EXPECT_EQ(1, recorder.Count(KVScript::kScriptChanged));
    EXPECT_EQ(7, mScript->GetSceneCount());
    mScript->UpdateSceneList();
    EXPECT_EQ(1, recorder.Count(KVScript::kScriptChanged));
}

class KVRecordingScrap : public KVSceneCopyScrap {
public:
    void PasteIntoScript(KVScript& script, int index) override {
        pastedInto = &script;
        pastedAt = index;
    }
    KVScript* pastedInto = nullptr;
    int pastedAt = -1;
};

TEST_F(KVSceneListTest, PastingHandsTheScrapTheScriptAndIndex) {
    KVRecordingScrap scrap;
    mScript->PasteScenes(scrap, 3);
    EXPECT_EQ(mScript.get(), scrap.pastedInto);
    EXPECT_EQ(3, scrap.pastedAt);
}

TEST_F(KVSceneListTest, ANewScriptKeepsARealSceneList) {
    KVScript script;
    script.GetElements() = mScript->GetElements();
    EXPECT_EQ(0, script.GetSceneCount());
    script.ScriptChanged();
    EXPECT_EQ(0, script.GetSceneCount());
    EXPECT_NE(nullptr, dynamic_cast<KVSceneList*>(&script.GetSceneList()));
}

// ---- The list after one edit ------------------------------------------------------------------

// What the script answers of one scene, field by field.
struct SceneFields {
    int offset;
    std::string heading;
    Range range;
    Range resolved;
    KVCastMemberList cast;
    std::string title;
    std::string summary;
    std::string number;
    bool operator==(const SceneFields& other) const = default;
};

void PrintTo(const SceneFields& f, std::ostream* out) {
    *out << "{" << f.offset << " '" << f.heading << "' [" << f.range.start << "," << f.range.end << ") ["
         << f.resolved.start << "," << f.resolved.end << ") cast " << f.cast.GetCount() << " '" << f.title
         << "' '" << f.summary << "' '" << f.number << "'}";
}

// Asking for a cast list that is out of date has it rebuilt at the next flush: the fields are
// taken once that is done.
std::vector<SceneFields> FieldsOf(KVScript& script) {
    for (int i = 0; i < script.GetSceneCount(); ++i) script.GetScene(i).GetCastList();
    KVNotificationCenter::GetInstance().Perform();
    std::vector<SceneFields> fields;
    for (int i = 0; i < script.GetSceneCount(); ++i) {
        const KVScene scene = script.GetScene(i);
        fields.push_back({scene.GetOffset(), scene.GetHeading(), script.GetSceneRange(i), scene.GetRange(),
                          scene.GetCastList(), scene.GetTitle(), scene.GetSummaryText(),
                          scene.GetSceneNumber()});
    }
    return fields;
}

// How the last idle pass after the edit is to bring the list up to date.
enum class Path { kFollowed, kWhole };

class KVSceneListEditTest;

struct EditCase {
    const char* name;
    std::function<void(KVSceneListEditTest&)> edit;
    Path path;
};

// A script of the fixture's paragraphs, some scenes carrying data, and the edits made to it.
class KVSceneListEditTest : public KVSceneListTest {
public:
    using KVSceneListTest::Start;

    void SetUp() override {
        KVSceneListTest::SetUp();
        mStarts.clear();
        BuildFixture();
        mScript->GetScene(1).SetCastList(Cast({{"BOB", "walks"}}));
        mScript->GetScene(3).SetTitle("Field");
        mScript->GetScene(2).SetSummaryText("They drive.");
        FlushDeferred();
        mDocument->ClearAll();
    }

    void PressAt(int offset, const KVKey& key) {
        mText->SetSelection(KVRangeSpec(offset), KVFolioText::CaretDisplay::kHidden);
        KVKeyEvent event(key);
        mText->CharTyped(event);
    }
    void Select(int start, int end) {
        mText->SetSelection(KVRangeSpec(start, end), KVFolioText::CaretDisplay::kHidden);
    }
    void Type(int offset) { PressAt(offset, KVKey(U'x', 0)); }
    void Backspace(int offset) { PressAt(offset, KVKey(KVKey::kDelete)); }
    void Return(int offset) { PressAt(offset, KVKey(KVKey::kEnter)); }
    void Delete(int start, int end) { mText->DeleteText(KVRangeSpec(start, end)); }
    void Apply(KVElementTypeID type, int offset) {
        mScript->ApplyElementOfType(type, KVRangeSpec(offset), KVScript::ElementFixups::kApply,
                                    KVScript::Restyle::kYes);
    }
    void ApplyTo(KVElementTypeID type, int start, int end) {
        mScript->ApplyElementOfType(type, KVRangeSpec(start, end), KVScript::ElementFixups::kApply,
                                    KVScript::Restyle::kYes);
    }
    // The idle pass a pane's event loop runs between two keys.
    void Idle() { FlushDeferred(); }
    // A copy of the paragraphs from the first's start up to the second's, pasted at the offset.
    void PasteCopy(int first, int last, int offset) {
        std::unique_ptr<KVFolioScrapText> scrap =
            mText->CopyToNewScrap(KVRangeSpec(Start(first), Start(last)));
        KVMemObject block;
        {
            KVOStream out(block);
            out.WriteObject(*scrap);
        }
        mText->PasteScrapMemory(block, KVRangeSpec(offset));
        TellScriptOfChange();
    }
    // The script hears of a paste or an undo as the pane's command tells it.
    void TellScriptOfChange() {
        KVNotificationCenter::GetInstance().PostNotification(KVFolioText::kTextChanged,
                                                             mText->GetSubjectSender());
    }
    // The element applied as one undo step.
    void ApplyUndoably(KVElementTypeID type, int offset) {
        const KVUndoScope group(mText->GetUndoable(), KVScriptAction::kElementChange);
        Apply(type, offset);
    }
    // Undoes the edit's undo group after an idle pass brought the list up to date with the edit.
    void UndoAfterIdle() {
        FlushDeferred();
        ASSERT_EQ(1u, mDocument->GetUndoCount());
        mDocument->Undo();
        KVNotificationCenter::GetInstance().PostNotification(KVFolioText::kTextChanged,
                                                             mText->GetSubjectSender());
    }
    const KVSceneList::RebuildCounts& Counts() {
        return dynamic_cast<KVSceneList&>(mScript->GetSceneList()).GetRebuildCounts();
    }
};

class KVSceneListFollowTest : public KVSceneListEditTest, public ::testing::WithParamInterface<EditCase> {};

const std::vector<EditCase> kEditCases = {
    {"type inside a scene's body", [](auto& t) { t.Type(t.Start(2) + 3); }, Path::kFollowed},
    {"type inside a heading", [](auto& t) { t.Type(t.Start(3) + 2); }, Path::kFollowed},
    {"type before the first heading", [](auto& t) { t.Type(t.Start(0) + 2); }, Path::kFollowed},
    {"type at the end of a scene", [](auto& t) { t.Type(t.Start(3) - 1); }, Path::kFollowed},
    {"type at a heading's start", [](auto& t) { t.Type(t.Start(3)); }, Path::kWhole},
    {"delete inside a scene", [](auto& t) { t.Backspace(t.Start(2) + 3); }, Path::kFollowed},
    {"delete a stretch inside a scene", [](auto& t) { t.Delete(t.Start(4) + 1, t.Start(6) + 2); },
     Path::kFollowed},
    {"delete across a heading", [](auto& t) { t.Delete(t.Start(2) + 2, t.Start(3) + 3); }, Path::kWhole},
    {"delete the break before a heading", [](auto& t) { t.Delete(t.Start(3) - 1, t.Start(3)); },
     Path::kWhole},
    // The heading takes the next paragraph in: it stays a heading.
    {"delete a heading's break", [](auto& t) { t.Delete(t.Start(4) - 1, t.Start(4)); }, Path::kFollowed},
    {"Return inside a scene", [](auto& t) { t.Return(t.Start(2) + 3); }, Path::kFollowed},
    {"Return inside a heading", [](auto& t) { t.Return(t.Start(3) + 3); }, Path::kWhole},
    {"an action made a heading", [](auto& t) { t.Apply(Types::kSceneHeading, t.Start(2)); }, Path::kWhole},
    {"a heading made an action", [](auto& t) { t.Apply(Types::kAction, t.Start(7)); }, Path::kWhole},
    // The cue's Return opens a Dialogue paragraph: a break typed, then the element given to it.
    {"Return at a cue's end", [](auto& t) { t.Return(t.Start(13) - 1); }, Path::kFollowed},
    {"Delete of the paragraph a cue's Return opened",
     [](auto& t) {
         t.Return(t.Start(13) - 1);
         t.Idle();
         t.Backspace(t.Start(13));
     },
     Path::kFollowed},
    {"an action made dialogue", [](auto& t) { t.Apply(Types::kDialogue, t.Start(4)); }, Path::kFollowed},
    {"dialogue given to two selected paragraphs of one scene",
     [](auto& t) {
         t.Select(t.Start(8), t.Start(10));
         t.ApplyTo(Types::kDialogue, t.Start(8), t.Start(10));
     },
     Path::kFollowed},
    // Paragraphs given another element while the caret stands in a heading elsewhere leave that
    // heading's scene alone, so the pass is followed.
    {"dialogue given to two paragraphs while the caret is in a heading",
     [](auto& t) {
         t.Select(t.Start(7) + 1, t.Start(7) + 1);
         t.ApplyTo(Types::kDialogue, t.Start(8), t.Start(10));
     },
     Path::kFollowed},
    {"an action made dialogue before the first heading",
     [](auto& t) { t.Apply(Types::kDialogue, t.Start(0)); }, Path::kFollowed},
    {"an action made a heading and back",
     [](auto& t) {
         t.Apply(Types::kSceneHeading, t.Start(2));
         t.Apply(Types::kAction, t.Start(2));
     },
     Path::kWhole},
    {"a heading made dialogue", [](auto& t) { t.Apply(Types::kDialogue, t.Start(3)); }, Path::kWhole},
    {"an element across two scenes", [](auto& t) { t.ApplyTo(Types::kAction, t.Start(6), t.Start(8) + 2); },
     Path::kWhole},
    {"a cue's Return then typing in another scene",
     [](auto& t) {
         t.Return(t.Start(13) - 1);
         t.Type(t.Start(2) + 1);
     },
     Path::kWhole},
    {"undo of a cue's Return",
     [](auto& t) {
         t.Return(t.Start(13) - 1);
         t.UndoAfterIdle();
     },
     Path::kWhole},
    {"an element change then typing",
     [](auto& t) {
         t.Apply(Types::kSceneHeading, t.Start(4));
         t.Type(t.Start(2) + 1);
     },
     Path::kWhole},
    {"two keys before one idle pass",
     [](auto& t) {
         t.Type(t.Start(2) + 1);
         t.Type(t.Start(2) + 2);
     },
     Path::kFollowed},
    // The second key splits the heading of the scene the first one typed in: the part after the
    // break is a heading too.
    {"a key in a scene's body, then Return inside its heading",
     [](auto& t) {
         t.Type(t.Start(4) + 1);
         t.Return(t.Start(3) + 3);
     },
     Path::kWhole},
    {"Return inside a scene's heading, then a key in its body",
     [](auto& t) {
         t.Return(t.Start(3) + 3);
         t.Type(t.Start(4) + 3);
     },
     Path::kWhole},
    {"a key in a scene's body, then one in its heading",
     [](auto& t) {
         t.Type(t.Start(4) + 1);
         t.Type(t.Start(3) + 2);
     },
     Path::kFollowed},
    {"two keys in two scenes before one idle pass",
     [](auto& t) {
         t.Type(t.Start(4) + 1);
         t.Type(t.Start(2) + 2);
     },
     Path::kWhole},
    {"undo of typing",
     [](auto& t) {
         t.Type(t.Start(2) + 3);
         t.UndoAfterIdle();
     },
     Path::kWhole},
    {"undo of a heading made an action",
     [](auto& t) {
         t.ApplyUndoably(Types::kAction, t.Start(7));
         t.UndoAfterIdle();
     },
     Path::kWhole},
    {"paste of a heading", [](auto& t) { t.PasteCopy(3, 5, t.Start(2) + 3); }, Path::kWhole},
    // A paste changes more than the text it inserts: it is not followed.
    {"paste of an action", [](auto& t) { t.PasteCopy(4, 5, t.Start(2) + 3); }, Path::kWhole},
};

// After each edit the list the idle pass leaves answers as a list gathered afresh from the whole
// text, and the pass posts "Script Changed" once.
TEST_P(KVSceneListFollowTest, AfterTheEditTheListEqualsAFullRebuild) {
    const EditCase& c = GetParam();
    c.edit(*this);
    const KVSceneList::RebuildCounts before = Counts();
    SCNotificationRecorder recorder({KVScript::kScriptChanged});
    FlushDeferred();
    ASSERT_FALSE(mScript->AreScenesStale());
    EXPECT_EQ(1, recorder.Count(KVScript::kScriptChanged));
    EXPECT_EQ(c.path == Path::kFollowed ? 1 : 0, Counts().followed - before.followed);
    const std::vector<int> offsets = Offsets();
    const std::vector<SceneFields> fields = FieldsOf(*mScript);
    const SceneAnswers answers = AnswersOf(*mScript);
    KVSceneList fresh(*mScript);
    fresh.Rebuild(*mScript);
    EXPECT_EQ(fresh.GetScenes(), std::vector<KVScene>(mScript->ScenesBegin(), mScript->ScenesEnd()));
    mScript->MarkScenesStale();
    mScript->UpdateSceneList();
    EXPECT_EQ(Offsets(), offsets);
    EXPECT_EQ(FieldsOf(*mScript), fields);
    EXPECT_EQ(AnswersOf(*mScript), answers);
}

std::string CaseName(const ::testing::TestParamInfo<EditCase>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Edits, KVSceneListFollowTest, ::testing::ValuesIn(kEditCases), CaseName);

// A write asks for the list twice: with nothing changed since the last rebuild the entries stay as
// they are, and the first change after them is followed as before.
TEST_F(KVSceneListEditTest, ARebuildOfAnUnchangedTextKeepsItsEntries) {
    FlushDeferred();
    const KVSceneList::RebuildCounts before = Counts();
    const std::vector<int> offsets = Offsets();
    mScript->ScriptChanged();
    mScript->ScriptChanged();
    EXPECT_EQ(before.unchanged + 2, Counts().unchanged);
    EXPECT_EQ(before.whole, Counts().whole);
    EXPECT_EQ(offsets, Offsets());
    Type(Start(4) + 2);
    mScript->ScriptChanged();
    EXPECT_EQ(before.unchanged + 2, Counts().unchanged);
    EXPECT_EQ(before.followed + 1, Counts().followed);
    KVSceneList fresh(*mScript);
    fresh.Rebuild(*mScript);
    EXPECT_EQ(fresh.GetScenes(), std::vector<KVScene>(mScript->ScenesBegin(), mScript->ScenesEnd()));
}

// Typing in a long text regathers only the scene typed in: the listed ranges still come from the
// heading offsets, moved by the key.
TEST_F(KVSceneListEditTest, AKeyInsideASceneMovesTheLaterHeadings) {
    const std::vector<int> before = Offsets();
    Type(Start(4) + 2);
    FlushDeferred();
    EXPECT_EQ(1, Counts().followed);
    std::vector<int> expected = before;
    for (std::size_t i = 2; i < expected.size(); ++i) ++expected[i];
    EXPECT_EQ(expected, Offsets());
    EXPECT_EQ((Range{Start(3), Start(7) + 1}), mScript->GetSceneRange(1));
}

// A cue's Return and the Delete that takes its paragraph away each regather the cue's scene alone
// and move the later headings.
TEST_F(KVSceneListEditTest, ACuesReturnAndItsDeleteMoveTheLaterHeadings) {
    const std::vector<int> before = Offsets();
    Return(Start(13) - 1);
    FlushDeferred();
    EXPECT_EQ(1, Counts().followed);
    EXPECT_EQ(Types::kDialogue, mText->GetElementTypeAt(KVRangeSpec(Start(13))));
    std::vector<int> expected = before;
    for (std::size_t i = 4; i < expected.size(); ++i) ++expected[i];
    EXPECT_EQ(expected, Offsets());
    Backspace(Start(13));
    FlushDeferred();
    EXPECT_EQ(2, Counts().followed);
    EXPECT_EQ(before, Offsets());
    EXPECT_EQ((Range{Start(11), Start(14)}), mScript->GetSceneRange(3));
}

// ---- Seeded random edits -------------------------------------------------------------------

// The scene holding the offset as found by trying the entries one by one after the binary search:
// what the script must answer however stale its list.
int SceneIndexByTryingEach(KVScript& script, int offset) {
    const int count = script.GetSceneCount();
    const int length = script.GetText()->GetTextLength();
    if (offset == length && count > 0) return count - 1;
    if (offset == 0 && length == 0) return count - 1;
    const auto holds = [offset](const Range& range) { return range.start <= offset && offset < range.end; };
    int first = 0;
    int searched = count;
    while (searched > 0) {
        const int middle = first + searched / 2;
        const Range range = script.GetSceneRange(middle);
        if (holds(range)) return middle;
        if (searched <= 1) break;
        if (offset < range.end) {
            searched = middle - first;
        } else {
            searched = first + searched - middle;
            first = middle;
        }
    }
    for (int index = 0; index < count; ++index)
        if (holds(script.GetSceneRange(index))) return index;
    return count;
}

// Random keys, deletions, element changes, pastes and undos: after each step, with the list left
// as the step found it (its entries naming the text before the step), every offset finds the
// scene trying each entry finds; after the idle pass the list equals one gathered afresh.
class KVSceneListRandomTest : public KVSceneListEditTest {
protected:
    static constexpr int kMaxRandomLength = 900;
    int RandomOffset(std::mt19937& random) { return std::uniform_int_distribution<int>(0, Length())(random); }
    void RandomStep(std::mt19937& random) {
        const int length = Length();
        switch (std::uniform_int_distribution<int>(0, 7)(random)) {
            case 0:
                Type(RandomOffset(random));
                break;
            case 1:
                if (length > 0) Backspace(std::max(1, RandomOffset(random)));
                break;
            case 2:
                Return(RandomOffset(random));
                break;
            case 3: {
                const int start = RandomOffset(random);
                const int end = std::min(length, start + std::uniform_int_distribution<int>(0, 40)(random));
                Delete(start, end);
                TellScriptOfChange();
                break;
            }
            case 4: {
                const KVElementTypeID types[] = {Types::kSceneHeading, Types::kAction, Types::kDialogue};
                ApplyUndoably(types[std::uniform_int_distribution<int>(0, 2)(random)], RandomOffset(random));
                break;
            }
            case 5: {
                // A few paragraphs at a time, and no more once the text has doubled: every offset
                // is tried after each step.
                if (length > 2 * kMaxRandomLength / 3) break;
                const int start = mText->GetParagraphRange(RandomOffset(random)).start;
                int end = start;
                for (int more = std::uniform_int_distribution<int>(1, 4)(random); more > 0 && end < length;
                     --more)
                    end = std::max(end + 1, mText->GetParagraphRange(end).end);
                end = std::min(end, length);
                if (end <= start) break;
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
    void ExpectEveryOffsetFindsTheSceneTryingEachFinds() {
        for (int offset = 0; offset <= Length(); ++offset)
            ASSERT_EQ(SceneIndexByTryingEach(*mScript, offset), mScript->FindSceneIndex(offset))
                << "offset " << offset;
    }
};

TEST_F(KVSceneListRandomTest, StaleAndRebuiltListsAnswerAsTryingEachEntryAndAFreshGathering) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        for (int step = 0; step < 50; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            RandomStep(random);
            mScript->MarkScenesStale();
            ExpectEveryOffsetFindsTheSceneTryingEachFinds();
            FlushDeferred();
            mScript->UpdateSceneList();
            ASSERT_FALSE(mScript->AreScenesStale());
            KVSceneList fresh(*mScript);
            fresh.Rebuild(*mScript);
            ASSERT_EQ(fresh.GetScenes(), std::vector<KVScene>(mScript->ScenesBegin(), mScript->ScenesEnd()));
            ExpectEveryOffsetFindsTheSceneTryingEachFinds();
        }
    }
}

// One to three random edits before each idle pass, the list never marked stale: the passes it
// follows (reading only the paragraphs the edits touched) leave the list a fresh gathering gives.
TEST_F(KVSceneListRandomTest, FollowedPassesOfSeveralEditsEqualAFreshGathering) {
    const int followedBefore = Counts().followed;
    for (const unsigned seed : {11u, 12u, 13u, 14u, 15u, 16u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        for (int step = 0; step < 60; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            for (int edits = std::uniform_int_distribution<int>(1, 3)(random); edits > 0; --edits)
                RandomStep(random);
            FlushDeferred();
            mScript->UpdateSceneList();
            KVSceneList fresh(*mScript);
            fresh.Rebuild(*mScript);
            ASSERT_EQ(fresh.GetScenes(), std::vector<KVScene>(mScript->ScenesBegin(), mScript->ScenesEnd()));
        }
    }
    EXPECT_GT(Counts().followed - followedBefore, 20);
}

// The heading the current list names at an offset (the scene placard's) is the one the scene
// numbers walk back to.
TEST_F(KVSceneListRandomTest, TheCurrentListFindsTheHeadingTheNumbersWalkBackTo) {
    KVSceneNumberMgr& numbers = *mText->GetTextData().GetSceneNumberMgr();
    for (const unsigned seed : {21u, 22u, 23u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        for (int step = 0; step < 40; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            RandomStep(random);
            FlushDeferred();
            mScript->UpdateSceneList();
            for (int probe = 0; probe < 8; ++probe) {
                const int offset = RandomOffset(random);
                const std::optional<int> heading = mScript->GetSceneList().FindHeadingAt(offset);
                ASSERT_TRUE(heading.has_value()) << offset;
                EXPECT_EQ(numbers.FindSceneParagraph(KVPositionSpec(offset)), *heading) << offset;
            }
        }
    }
}

// While the list lags edits it has heard of, the heading it names at an offset (the scene
// placard's) is still the one the scene numbers walk back to, whenever it names one; it names one
// after most edits inside a scene.
TEST_F(KVSceneListRandomTest, TheLaggingListFindsTheHeadingTheNumbersWalkBackTo) {
    KVSceneNumberMgr& numbers = *mText->GetTextData().GetSceneNumberMgr();
    int named = 0;
    for (const unsigned seed : {31u, 32u, 33u, 34u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        for (int step = 0; step < 40; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            for (int edits = std::uniform_int_distribution<int>(1, 3)(random); edits > 0; --edits) {
                RandomStep(random);
                for (int probe = 0; probe < 6; ++probe) {
                    const int offset = RandomOffset(random);
                    const std::optional<int> heading = mScript->GetSceneList().FindHeadingAt(offset);
                    if (!heading) continue;
                    ++named;
                    ASSERT_EQ(numbers.FindSceneParagraph(KVPositionSpec(offset)), *heading) << offset;
                }
            }
            FlushDeferred();
            mScript->UpdateSceneList();
        }
    }
    EXPECT_GT(named, 200);
}

}  // namespace
