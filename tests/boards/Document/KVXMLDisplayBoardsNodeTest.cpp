// The "DisplayBoards" element: the bytes of a small board, values refused one by one on reading,
// numbers the same under a comma locale, and a write-read-write that gives the same bytes.
#include "boards/Document/KVXMLDisplayBoardsNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Core/KVCheckedInt.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Strings/KVString.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListMgr.h"
#include "script/Script/KVScript.h"
#include "tests/boards/support/BDBoardFixture.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"

namespace {

constexpr const char* kIds[] = {"00000000-0000-4000-8000-000000000001",
                                "00000000-0000-4000-8000-000000000002",
                                "00000000-0000-4000-8000-000000000003"};

KVUUID Id(int n) {
    KVUUID id;
    EXPECT_TRUE(KVUUID::FromString(kIds[n], id));
    return id;
}

std::string ReadData(const std::string& name) {
    std::ifstream in(std::string(KORVEL_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Sets LC_NUMERIC to a locale that writes a decimal comma for its lifetime, when one is installed.
class CommaLocale {
public:
    CommaLocale() {
        const char* previous = std::setlocale(LC_NUMERIC, nullptr);
        mPrevious = previous ? previous : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"})
            if (std::setlocale(LC_NUMERIC, name)) {
                mSet = true;
                break;
            }
    }
    ~CommaLocale() { std::setlocale(LC_NUMERIC, mPrevious.c_str()); }
    bool IsSet() const { return mSet; }

private:
    std::string mPrevious;
    bool mSet = false;
};

class KVXMLDisplayBoardsNodeTest : public boardtest::BDBoardFixture {
protected:
    void SetUp() override {
        BDBoardFixture::SetUp();
        mScript = MakeLoadedScript();
        mBoard = &BeatBoardOf(*mScript);
    }
    void TearDown() override {
        mScript.reset();
        BDBoardFixture::TearDown();
    }

    // Three beats in the script's list; the first two placed on the beat board, the third shown
    // on it without a display item.
    void MakeThreeItems() {
        for (int n = 0; n < 3; ++n) mScript->CreateListItemWithID(Id(n), n == 1 ? 2 : 0);
        int type = 0;
        mBoard->CreateItem(mScript->FindListItemAnywhere(Id(0), type));
        mBoard->CreateItem(mScript->FindListItemAnywhere(Id(1), type));
        mBoard->SetItemRect(*mBoard->GetItem(Id(0)), {10, 20, 240, 100});
        mBoard->SetItemRect(*mBoard->GetItem(Id(1)), {300, 40, 260, 120});
        const std::shared_ptr<KVListItem> bare = mScript->FindListItemAnywhere(Id(2), type);
        mScript->AddListItem(mBoard->GetBoardID(), bare);
        mBoard->PushListItemToBack(Id(2));
        mBoard->SetZoomLevel(150);
        mBoard->SetSavedScrollPosition({12, 34});
    }
    // The story map's list is dropped, so that only the beat board is written.
    void OnlyTheBeatBoard() { mScript->RemoveSubscriberList(StoryMapOf(*mScript).GetBoardID()); }

    // A card at a random place on the beat board, on the story map as well half the time.
    template <typename Below>
    KVUUID AddRandomCard(KVStoryMapDisplayBoard& map, Below& below) {
        const KVUUID id = mBoard->NewListItem({below(2000), below(1000)}, below(2) ? 0 : 2);
        if (below(2)) map.CreateItem(mBoard->GetListItem(id));
        return id;
    }
    // The boards' element built as a tree afresh, as the streamed save must print it.
    std::string FreshTree() {
        auto document = xmltest::Create("Korvel");
        document->CreateChild("DisplayBoards");
        KVXMLDisplayBoardsNode(*document, *mScript).WriteContentInto(*document);
        document->MoveToParent();
        return xmltest::Serialise(*document);
    }

    std::string Write(KVScript& script) {
        auto document = xmltest::Create("Korvel");
        KVXMLDisplayBoardsNode::WriteScript(*document, script);
        return xmltest::Serialise(*document);
    }
    void Read(KVScript& script, const std::string& xml) {
        auto document = xmltest::Parse(xml);
        KVXMLDisplayBoardsNode::ReadScript(*document, script);
        EXPECT_EQ("Korvel", document->GetNodeName());
    }

    std::unique_ptr<KVScript> mScript;
    KVBeatDisplayBoard* mBoard = nullptr;
};

TEST_F(KVXMLDisplayBoardsNodeTest, ABoardOfThreeItemsWritesTheBytesOfItsFixture) {
    MakeThreeItems();
    OnlyTheBeatBoard();
    EXPECT_EQ(ReadData("three_items.xml"), Write(*mScript));
}

TEST_F(KVXMLDisplayBoardsNodeTest, NumbersAreWrittenAndReadTheSameUnderACommaLocale) {
    MakeThreeItems();
    OnlyTheBeatBoard();
    const std::string plain = Write(*mScript);
    CommaLocale comma;
    if (!comma.IsSet()) GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(plain, Write(*mScript));
    EXPECT_NE(std::string::npos, plain.find("ZoomLevel=\"150.000\""));
    EXPECT_EQ(150.001, KVXMLDisplayBoardsNode::ParseZoom("150.0005"));
}

struct ZoomCase {
    const char* text;
    double read;
};

class KVXMLZoomTextTest : public testing::TestWithParam<ZoomCase> {};

TEST_P(KVXMLZoomTextTest, ReadsInSinglePrecisionToThreeDecimals) {
    EXPECT_EQ(GetParam().read, KVXMLDisplayBoardsNode::ParseZoom(GetParam().text)) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, KVXMLZoomTextTest,
                         testing::Values(ZoomCase{"150.0004", 150.0}, ZoomCase{"150.0005", 150.001},
                                         ZoomCase{"0.0004", 0}, ZoomCase{"abc", 0}, ZoomCase{"", 0},
                                         ZoomCase{"-1", -0.999}, ZoomCase{"75", 75}, ZoomCase{"nan", 0}));

struct PointCase {
    const char* text;
    KVGenericPoint<int> point;
};

class KVXMLPointTextTest : public testing::TestWithParam<PointCase> {};

TEST_P(KVXMLPointTextTest, TwoUnsignedPartsOrNothing) {
    EXPECT_EQ(GetParam().point, KVXMLDisplayBoardsNode::PointFromString(GetParam().text)) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, KVXMLPointTextTest,
                         testing::Values(PointCase{"12,34", {12, 34}}, PointCase{" 1 , 2 ", {1, 2}},
                                         PointCase{"-5,3", {0, 0}}, PointCase{"1,2,3", {0, 0}},
                                         PointCase{"1;2", {0, 0}}, PointCase{"a,2", {0, 0}},
                                         PointCase{"7", {0, 0}}));

struct BadValueCase {
    const char* name;
    const char* board;
    double zoom;
    KVGenericPoint<int> scroll;
};

class KVXMLBadBoardValuesTest : public KVXMLDisplayBoardsNodeTest,
                                public testing::WithParamInterface<BadValueCase> {};

TEST_P(KVXMLBadBoardValuesTest, EachBadValueIsRefusedAndTheRestReads) {
    const BadValueCase& c = GetParam();
    mBoard->SetZoomLevel(75);
    int type = 0;
    mScript->CreateListItemWithID(Id(0), 0);
    Read(
        *mScript,
        std::string("<Korvel><DisplayBoards>") + c.board + "<Item Id=\"" + kIds[0] +
            "\" Left=\"5\" Top=\"6\" Width=\"300\" Height=\"150\"/></DisplayBoard></DisplayBoards></Korvel>");
    EXPECT_EQ(c.zoom, mBoard->GetZoomLevel());
    EXPECT_EQ(c.scroll, mBoard->GetSavedScrollPosition());
    EXPECT_EQ(KVBeatDisplayBoard::kCanvas, mBoard->GetDisplayArea());
    ASSERT_NE(nullptr, mBoard->GetItem(Id(0)));
    EXPECT_EQ(KVGenericRect<int>(5, 6, 300, 150), mBoard->GetItem(Id(0))->GetRect());
    (void)type;
}

INSTANTIATE_TEST_SUITE_P(
    Table, KVXMLBadBoardValuesTest,
    testing::Values(
        BadValueCase{
            "good", "<DisplayBoard Type=\"Beat\" ZoomLevel=\"150.000\" ScrollOrigin=\"3,4\">", 150, {3, 4}},
        BadValueCase{
            "zoom 0", "<DisplayBoard Type=\"Beat\" ZoomLevel=\"0\" ScrollOrigin=\"3,4\">", 75, {3, 4}},
        BadValueCase{
            "zoom -1", "<DisplayBoard Type=\"Beat\" ZoomLevel=\"-1\" ScrollOrigin=\"3,4\">", 75, {3, 4}},
        BadValueCase{
            "zoom abc", "<DisplayBoard Type=\"Beat\" ZoomLevel=\"abc\" ScrollOrigin=\"3,4\">", 75, {3, 4}},
        BadValueCase{"scroll 1,2,3",
                     "<DisplayBoard Type=\"Beat\" ZoomLevel=\"200\" ScrollOrigin=\"1,2,3\">",
                     200,
                     {0, 0}},
        BadValueCase{
            "width 0", "<DisplayBoard Type=\"Beat\" Width=\"0\" Height=\"-4\" ZoomLevel=\"50\">", 50, {0, 0}},
        BadValueCase{"zoom with a comma", "<DisplayBoard Type=\"Beat\" ZoomLevel=\"150,5\">", 150, {0, 0}}));

// A card's numbers at and beyond the int's ends, read by the program's reader: each is bounded
// as it is read, so that no sum made of it overflows, and a refused card keeps the place it was
// made at. Before, the first rows overflowed an int in the beat board's fitting rule.
struct HostileItemCase {
    const char* name;
    const char* values;
    KVGenericRect<int> rect;
};

class KVXMLHostileItemValuesTest : public KVXMLDisplayBoardsNodeTest,
                                   public testing::WithParamInterface<HostileItemCase> {};

TEST_P(KVXMLHostileItemValuesTest, EachValueIsBoundedOrTheCardRefused) {
    const HostileItemCase& c = GetParam();
    mScript->CreateListItemWithID(Id(0), 0);
    Read(*mScript, std::string("<Korvel><DisplayBoards><DisplayBoard Type=\"Beat\"><Item Id=\"") + kIds[0] +
                       "\" " + c.values + "/></DisplayBoard></DisplayBoards></Korvel>");
    ASSERT_NE(nullptr, mBoard->GetItem(Id(0)));
    EXPECT_EQ(c.rect, mBoard->GetItem(Id(0))->GetRect());
    EXPECT_EQ(KVBeatDisplayBoard::kCanvas, mBoard->GetDisplayArea());
}

constexpr int kLimit = KVCheckedInt::kOutsideLimit;

INSTANTIATE_TEST_SUITE_P(
    Table, KVXMLHostileItemValuesTest,
    testing::Values(
        HostileItemCase{"start and width near the int's end",
                        "Left=\"2147483000\" Top=\"6\" Width=\"2147483000\" Height=\"150\"",
                        {kLimit, 6, 1000, 150}},
        HostileItemCase{"a width of twenty digits",
                        "Left=\"5\" Top=\"6\" Width=\"99999999999999999999\" Height=\"150\"",
                        {5 + kLimit - 1000, 6, 1000, 150}},
        HostileItemCase{"the int's greatest values",
                        "Left=\"2147483647\" Top=\"2147483647\" Width=\"2147483647\" Height=\"2147483647\"",
                        {kLimit, kLimit, 1000, 1000}},
        HostileItemCase{"the int's least left",
                        "Left=\"-2147483648\" Top=\"6\" Width=\"300\" Height=\"150\"",
                        {0, 0, 240, 100}},
        HostileItemCase{"beyond the int's least left",
                        "Left=\"-99999999999999999999\" Top=\"6\" Width=\"300\" Height=\"150\"",
                        {0, 0, 240, 100}},
        HostileItemCase{"a negative width",
                        "Left=\"5\" Top=\"6\" Width=\"-2147483648\" Height=\"150\"",
                        {0, 0, 240, 100}},
        HostileItemCase{
            "a negative height", "Left=\"5\" Top=\"6\" Width=\"300\" Height=\"-1\"", {0, 0, 240, 100}},
        HostileItemCase{
            "good values", "Left=\"5\" Top=\"6\" Width=\"300\" Height=\"150\"", {5, 6, 300, 150}}));

TEST_F(KVXMLDisplayBoardsNodeTest, UnknownBoardsAndBadItemsArePassedOverAndMakeNoList) {
    mScript->CreateListItemWithID(Id(0), 0);
    const std::size_t lists = mScript->GetBoardLists().size();
    Read(*mScript, std::string("<Korvel><DisplayBoards>"
                               "<DisplayBoard Type=\"Navigator\" ZoomLevel=\"200\"/>"
                               "<DisplayBoard Type=\"beat\" ZoomLevel=\"200\"/>"
                               "<DisplayBoard Type=\"Beat\"><Item Id=\"") +
                       kIds[0] +
                       "\" Left=\"-1\" Top=\"6\" Width=\"300\" Height=\"150\"/>"
                       "<Item Id=\"not-an-id\" Left=\"1\" Top=\"1\" Width=\"200\" Height=\"100\"/>"
                       "<Item Id=\"" +
                       kIds[1] + "\"/></DisplayBoard></DisplayBoards></Korvel>");
    // A file naming a board this program never makes creates no board list for it.
    EXPECT_EQ(lists, mScript->GetBoardLists().size());
    EXPECT_EQ(100, mBoard->GetZoomLevel());
    EXPECT_EQ(1, mBoard->GetItemCount());
    EXPECT_EQ(KVGenericRect<int>(0, 0, 240, 100), mBoard->GetItem(Id(0))->GetRect());
}

TEST_F(KVXMLDisplayBoardsNodeTest, AScriptWithoutBoardListsWritesAnEmptyElement) {
    OnlyTheBeatBoard();
    mScript->RemoveSubscriberList(mBoard->GetBoardID());
    const std::string written = Write(*mScript);
    EXPECT_NE(std::string::npos, written.find("<DisplayBoards/>")) << written;
}

TEST_F(KVXMLDisplayBoardsNodeTest, WrittenReadAndWrittenAgainGivesTheSameBytes) {
    for (int n = 0; n < 3; ++n) mScript->CreateListItemWithID(Id(n), n == 1 ? 2 : 0);
    int type = 0;
    for (int n = 0; n < 3; ++n) {
        mBoard->CreateItem(mScript->FindListItemAnywhere(Id(n), type));
        mBoard->SetItemRect(*mBoard->GetItem(Id(n)), {10 * n, 20 * n, 200 + n, 100 + n});
        StoryMapOf(*mScript).CreateItem(mScript->FindListItemAnywhere(Id(n), type));
    }
    mBoard->SetZOrder({Id(2), Id(0), Id(1)});
    mBoard->SetZoomLevel(250);
    mBoard->SetSavedScrollPosition({400, 500});
    StoryMapOf(*mScript).SetZoomLevel(50);
    const std::string first = Write(*mScript);

    std::unique_ptr<KVScript> again = MakeLoadedScript();
    for (int n = 0; n < 3; ++n) again->CreateListItemWithID(Id(n), n == 1 ? 2 : 0);
    // The same board ids, so that the boards come in the same order.
    Read(*again, first);
    const std::string second = Write(*again);
    // The board ids differ between the scripts: compare each board's element by its type.
    const auto boardOf = [](const std::string& xml, const std::string& type) {
        const std::size_t start = xml.find("<DisplayBoard Type=\"" + type + "\"");
        const std::size_t end = xml.find("</DisplayBoard>", start);
        return start == std::string::npos ? std::string() : xml.substr(start, end - start);
    };
    ASSERT_FALSE(boardOf(first, "Beat").empty());
    EXPECT_EQ(boardOf(first, "Beat"), boardOf(second, "Beat"));
    EXPECT_EQ(boardOf(first, "StoryMap"), boardOf(second, "StoryMap"));
    EXPECT_EQ(first.size(), second.size());
}

}  // namespace

namespace {

// The board writer's own id text equals the library's for ids of every digit.
TEST(KVXMLDisplayBoardsIDTextTest, EqualsTheLibraryText) {
    std::string text;
    for (int n = 0; n < 200; ++n) {
        const KVUUID id = n == 0 ? KVUUID::Nil() : KVUUID::Create();
        KVXMLDisplayBoardsNode::FormatID(id, text);
        EXPECT_EQ(KVUUID::ToString(id), text);
    }
}

}  // namespace

namespace {

// The element as the save streams it, each board's element the bytes kept from the saves before
// while the board stands, against the element built as a tree afresh: over seeded random moves
// and resizes of cards, restacking, new and removed cards, zooms and scroll origins between saves.
TEST_F(KVXMLDisplayBoardsNodeTest, BoardsChangedBetweenSavesWriteTheFreshBytes) {
    std::mt19937 random(53);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };
    KVStoryMapDisplayBoard& map = StoryMapOf(*mScript);
    std::vector<KVUUID> cards;
    const auto addCard = [&] { cards.push_back(AddRandomCard(map, below)); };
    for (int n = 0; n < 8; ++n) addCard();
    for (int round = 0; round < 200; ++round) {
        for (int n = below(3); n > 0; --n) {
            const KVUUID& id = cards[below(static_cast<int>(cards.size()))];
            switch (below(7)) {
                case 0:
                    if (const std::shared_ptr<KVItem> card = mBoard->GetItem(id))
                        mBoard->SetItemRect(*card,
                                            {below(2000), below(1000), 180 + below(200), 36 + below(200)});
                    break;
                case 1:
                    mBoard->PushListItemToBack(id);
                    break;
                case 2:
                    mBoard->SetZoomLevel(25 + below(300));
                    break;
                case 3:
                    mBoard->SetSavedScrollPosition({below(500), below(500)});
                    break;
                case 4:
                    map.SetSavedScrollPosition({below(500), below(500)});
                    break;
                case 5:
                    addCard();
                    break;
                default:
                    if (cards.size() > 2 && mBoard->RemoveItemByID(id))
                        cards.erase(std::find(cards.begin(), cards.end(), id));
                    break;
            }
        }
        ASSERT_EQ(FreshTree(), Write(*mScript)) << "round " << round;
    }
}

}  // namespace

namespace {

// The boards saved over seeded random rounds of what changes a board behind its back as well as
// through it: a card's rectangle set on the card itself, a card's display item released, a card
// deleted from the script, the stacking order and selection put back as an undo puts them,
// selections and titles that change nothing written: each save is the bytes of the tree written
// afresh, and a board saved unchanged keeps its whole element.
TEST_F(KVXMLDisplayBoardsNodeTest, BoardsChangedBehindTheirBacksWriteTheFreshBytes) {
    std::mt19937 random(5353);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };
    KVStoryMapDisplayBoard& map = StoryMapOf(*mScript);
    std::vector<KVUUID> cards;
    const auto addCard = [&] { cards.push_back(AddRandomCard(map, below)); };
    for (int n = 0; n < 8; ++n) addCard();
    KVDisplayBoard::StackEntries earlier = mBoard->GetStackEntries();
    for (int round = 0; round < 200; ++round) {
        for (int n = below(3); n > 0; --n) {
            const KVUUID id = cards[below(static_cast<int>(cards.size()))];
            const std::shared_ptr<KVListItem> item = mBoard->GetListItem(id);
            const std::shared_ptr<KVItem> card = mBoard->GetItem(id);
            switch (below(9)) {
                case 0:
                    if (card) card->SetRect({below(2000), below(1000), 180 + below(200), 36 + below(200)}, 0);
                    break;
                case 1:
                    if (card) card->Offset(below(50), below(50), {0, 0}, 0);
                    break;
                case 2:
                    if (item && below(4) == 0) item->RemoveDisplayItem(mBoard->GetBoardID());
                    break;
                case 3:
                    if (cards.size() > 3) {
                        mScript->DeleteListItem(id);
                        cards.erase(std::find(cards.begin(), cards.end(), id));
                    }
                    break;
                case 4:
                    mBoard->RestoreItems(earlier, {}, {});
                    break;
                case 5:
                    earlier = mBoard->GetStackEntries();
                    mBoard->PushListItemToFront(id);
                    break;
                case 6:
                    mBoard->SelectItemByID(id);
                    break;
                case 7:
                    if (item)
                        item->FindValue(kTitleAttributeKey)->SetValue(KVString(std::to_string(below(9))));
                    break;
                default:
                    addCard();
                    break;
            }
        }
        ASSERT_EQ(FreshTree(), Write(*mScript)) << "round " << round;
        if (round % 10 != 9) continue;
        // Saved unchanged twice: each board keeps its element, and the next save appends it.
        ASSERT_EQ(FreshTree(), Write(*mScript)) << "round " << round;
        EXPECT_NE(nullptr, mBoard->GetSavedForm());
        ASSERT_EQ(FreshTree(), Write(*mScript)) << "round " << round;
    }
}

}  // namespace
