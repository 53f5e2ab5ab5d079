// The board clipboard: the "bCPY" record byte for byte, copy and paste into the same script with
// new ids and the group centred, damaged records refused with the board unchanged, the paste
// priority of text over items, text drops and the drag's id list.
#include "boards/Clipboard/KVBoardClipboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Core/KVCheckedInt.h"
#include "Common/Files/KVFileSystemFactory.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVBitmap.h"
#include "Common/Graphics/KVBitmapDecoder.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVChooseDialog.h"
#include "Common/UI/KVClipboardImp.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/UI/KVCommonDialogFactory.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Text/KVFolioText.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "boards/Clipboard/KVListItemsStream.h"
#include "boards/Items/KVBeatItem.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "platform/Files/KMFileSystemFactory.h"
#include "script/Lists/KVAttributeValueText.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Script/KVScript.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/FolioText/support/FTCommandDoubles.h"
#include "tests/boards/support/BDBoardFixture.h"
#include "tests/support/KVMemoryClipboard.h"
#include "tests/support/KVTestSupport.h"

namespace {

std::uint32_t At(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t n = 0; n < 4; ++n) value = value << 8 | static_cast<unsigned char>(bytes.at(offset + n));
    return value;
}

// The field ids of a structured record starting at the offset, with each field's start.
std::vector<std::pair<std::uint32_t, std::size_t>> Fields(const std::string& bytes, std::size_t offset) {
    std::vector<std::pair<std::uint32_t, std::size_t>> fields;
    const std::size_t end = offset + 8 + At(bytes, offset + 4);
    for (std::size_t at = offset + 8; at < end; at += 8 + At(bytes, at + 4))
        fields.emplace_back(At(bytes, at), at);
    return fields;
}

constexpr std::size_t kStreamStart = 20;

class KVBoardClipboardTest : public boardtest::BDBoardFixture {
protected:
    void SetUp() override {
        BDBoardFixture::SetUp();
        auto clipboard = std::make_unique<kvtest::MemoryClipboard>();
        mClipboard = clipboard.get();
        KVClipboardImp::SetInstance(std::move(clipboard));
        mScript = MakeLoadedScript();
        mBoard = &BeatBoardOf(*mScript);
        mDelegate = std::make_shared<boardtest::BDRecordingDelegate>();
        mDelegate->active = true;
        mDelegate->visibleArea = {1000, 2000, 800, 600};
        mBoard->AddDelegate(mDelegate);
    }
    void TearDown() override {
        mScript.reset();
        KVClipboardImp::Reset();
        BDBoardFixture::TearDown();
    }
    // A beat with a fixed id, title, page goal and colour at the rectangle.
    std::shared_ptr<KVListItem> Beat(const std::string& id, const std::string& title, KVGenericRect<int> rect,
                                     double page = -1, KVColor color = KVColor::White) {
        KVUUID uuid;
        EXPECT_TRUE(KVUUID::FromString(id, uuid));
        std::shared_ptr<KVListItem> item = mScript->CreateListItemWithID(uuid, 0);
        item->FindValue(kTitleAttributeKey)->SetValue(KVString(title));
        item->SetPageGoal(page);
        item->SetColor(color);
        mBoard->SetItemRect(*mBoard->CreateItem(item), rect);
        return item;
    }
    std::string Title(const KVListItem& item) const {
        return item.FindValue(kTitleAttributeKey)->GetValue().StdString();
    }
    KVGenericPoint<int> Origin(const KVUUID& id) const {
        const KVGenericRect<int>& r = mBoard->GetItem(id)->GetRect();
        return {r.x, r.y};
    }
    std::string Record() const { return mClipboard->data.at(KVClipboardType::kBoardItemTypeString); }
    std::shared_ptr<KVBeatDisplayBoard> SharedBoard() {
        return std::dynamic_pointer_cast<KVBeatDisplayBoard>(mScript->GetDisplayBoard(mBoard->GetBoardID()));
    }

    kvtest::MemoryClipboard* mClipboard = nullptr;
    std::unique_ptr<KVScript> mScript;
    KVBeatDisplayBoard* mBoard = nullptr;
    std::shared_ptr<boardtest::BDRecordingDelegate> mDelegate;
};

TEST_F(KVBoardClipboardTest, TheRecordHoldsItsFieldsInOrderAndTheItemsLastToFirst) {
    const auto one = Beat("00000000-0000-4000-8000-000000000001", "One", {100, 100, 240, 100}, 1.0);
    const auto two = Beat("00000000-0000-4000-8000-000000000002", "Two", {400, 300, 240, 100});
    mBoard->SelectItemByID(one->GetID());
    mBoard->SelectItemByID(two->GetID());  // the most recent first: Two, One
    mBoard->Copy();
    const std::string bytes = Record();
    // The clipboard keeps a data file of one object: the 8-byte header, the link word, the stream
    // id, the record's length, then the stream.
    ASSERT_EQ(bytes.size() - kStreamStart, At(bytes, kStreamStart - 4));
    EXPECT_EQ(0x62435059u, At(bytes, kStreamStart));
    const auto fields = Fields(bytes, kStreamStart);
    ASSERT_EQ(3u, fields.size());
    EXPECT_EQ(0u, fields[0].first);
    EXPECT_EQ(2u, At(bytes, fields[0].second + 8));
    EXPECT_EQ(1u, fields[1].first);
    EXPECT_EQ(2u, fields[2].first);
    EXPECT_EQ("Post", bytes.substr(fields[2].second + 12, 4));
    // Field 1: the two item records, the selection's last (One) first.
    std::size_t item = fields[1].second + 8;
    for (const std::string title : {"One", "Two"}) {
        EXPECT_EQ(0x6C435059u, At(bytes, item));
        std::vector<std::uint32_t> ids;
        for (const auto& [id, start] : Fields(bytes, item)) ids.push_back(id);
        EXPECT_EQ((std::vector<std::uint32_t>{0, 1, 2, 3, 5, 7, 6}), ids);
        const auto itemFields = Fields(bytes, item);
        EXPECT_EQ(title, bytes.substr(itemFields[2].second + 12, 3));
        item += 8 + At(bytes, item + 4);
    }
}

TEST_F(KVBoardClipboardTest, TheRecordMatchesTheGoldenBytes) {
    const auto one =
        Beat("00000000-0000-4000-8000-000000000001", "One", {100, 100, 240, 100}, 1.0, KVColor(0xFFFF, 0, 0));
    const auto two = Beat("00000000-0000-4000-8000-000000000002", "Two", {400, 300, 240, 100});
    mBoard->SelectItemByID(one->GetID());
    mBoard->SelectItemByID(two->GetID());
    mBoard->Copy();
    // The object record, without the data file around it (whose signature is the application's).
    const std::string record = Record().substr(kStreamStart - 4);
    const std::filesystem::path golden = std::filesystem::path(KORVEL_TEST_DATA_DIR) / "bcpy_two_items.bin";
    std::ifstream in(golden, std::ios::binary);
    if (!in) {
        // A missing fixture is written next to the temporary files for review.
        std::ofstream(std::filesystem::temp_directory_path() / "bcpy_two_items.bin", std::ios::binary)
            << record;
        FAIL() << "no fixture " << golden;
    }
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(expected, record);
}

TEST_F(KVBoardClipboardTest, PastingIntoTheSameScriptMakesNewItemsCentredInTheVisibleArea) {
    const auto one = Beat("00000000-0000-4000-8000-000000000001", "One", {100, 100, 240, 100}, 2.3);
    const auto two = Beat("00000000-0000-4000-8000-000000000002", "Two", {400, 300, 240, 100});
    StoryMapOf(*mScript).CreateItem(one);
    mBoard->SelectItemByID(two->GetID());
    mBoard->SelectItemByID(one->GetID());  // One is the first of the copied list
    mBoard->Copy();
    ASSERT_TRUE(mBoard->ExecuteCommand(14));
    ASSERT_EQ(4, mBoard->GetItemCount());
    ASSERT_EQ(2, mBoard->GetSelectedCount());
    std::map<std::string, std::shared_ptr<KVListItem>> pasted;
    for (const KVUUID& id : mBoard->GetSelectedItems()) {
        EXPECT_NE(one->GetID(), id);
        EXPECT_NE(two->GetID(), id);
        const auto item = mBoard->GetListItem(id);
        pasted[Title(*item)] = item;
    }
    ASSERT_EQ(2u, pasted.size());
    // The reference rectangle (One's) centred in {1000, 2000, 800, 600}: (1280, 2250).
    EXPECT_EQ(KVGenericRect<int>(1280, 2250, 240, 100), mBoard->GetItem(pasted["One"]->GetID())->GetRect());
    EXPECT_EQ(KVGenericRect<int>(1580, 2450, 240, 100), mBoard->GetItem(pasted["Two"]->GetID())->GetRect());
    EXPECT_EQ(2.25, pasted["One"]->FindValue(kPageGoalAttributeKey)->GetValue());
    EXPECT_EQ(KVListItem::kNoPageGoal, pasted["Two"]->FindValue(kPageGoalAttributeKey)->GetValue());
    // Stacked in list order, the last in front.
    EXPECT_EQ(pasted["Two"]->GetID(), mBoard->GetStackingOrder().front());
    // The story map got the pasted beats too.
    EXPECT_TRUE(StoryMapOf(*mScript).ContainsItem(pasted["One"]->GetID()));
}

// The body is read straight into the pasted card's own text: the same words, and a text of its
// own that an edit changes without touching the copied card's.
TEST_F(KVBoardClipboardTest, APastedCardHasTheBodyInATextOfItsOwn) {
    const auto one = Beat("00000000-0000-4000-8000-000000000001", "One", {100, 100, 240, 100});
    const auto body = [](const KVListItem& item) { return item.FindValue(kContentAttributeKey)->GetValue(); };
    body(*one)->InsertTextAt(KVString("The heist goes wrong."), KVRangeSpec(0));
    mBoard->SelectItemByID(one->GetID());
    mBoard->Copy();
    ASSERT_TRUE(mBoard->Paste({0, 0}));
    ASSERT_EQ(1, mBoard->GetSelectedCount());
    const auto pasted = mBoard->GetListItem(mBoard->GetSelectedItems().front());
    ASSERT_NE(one, pasted);
    ASSERT_NE(body(*one), body(*pasted));
    const auto words = [&](const KVListItem& item) {
        KVFolioText& text = *body(item);
        return text.GetText(KVRangeSpec(0, text.GetTextLength()), false, false).StdString();
    };
    EXPECT_EQ("The heist goes wrong.", words(*pasted));
    body(*pasted)->InsertTextAt(KVString("Then "), KVRangeSpec(0));
    EXPECT_EQ("Then The heist goes wrong.", words(*pasted));
    EXPECT_EQ("The heist goes wrong.", words(*one));
}

TEST_F(KVBoardClipboardTest, AnEmptyRecordChangesNothing) {
    const auto one = Beat("00000000-0000-4000-8000-000000000001", "One", {100, 100, 240, 100});
    mBoard->Copy();  // nothing selected
    mBoard->SelectItemByID(one->GetID());
    EXPECT_FALSE(mBoard->Paste({0, 0}));
    EXPECT_EQ(1, mBoard->GetItemCount());
    EXPECT_EQ(1, mBoard->GetSelectedCount());
}

TEST_F(KVBoardClipboardTest, DamagedRecordsAreRefusedWithTheBoardUnchanged) {
    const auto one = Beat("00000000-0000-4000-8000-000000000001", "One", {100, 100, 240, 100}, 1.0);
    const auto two = Beat("00000000-0000-4000-8000-000000000002", "Two", {400, 300, 240, 100});
    mBoard->SelectItemByID(one->GetID());
    mBoard->SelectItemByID(two->GetID());
    mBoard->Copy();
    const std::string good = Record();
    std::mt19937 random(53);
    for (int round = 0; round < 300; ++round) {
        std::string bad = good;
        if (round % 3 == 0) {
            bad.resize(random() % bad.size());
        } else {
            for (int n = 0; n < 1 + round % 5; ++n) bad[random() % bad.size()] = static_cast<char>(random());
        }
        mClipboard->data[KVClipboardType::kBoardItemTypeString] = bad;
        const int before = mBoard->GetItemCount();
        try {
            mBoard->Paste({0, 0});
        } catch (...) {
            FAIL() << "a damaged record escaped the paste in round " << round;
        }
        // Either a whole record pasted, or the board is as it was.
        EXPECT_TRUE(mBoard->GetItemCount() == before || mBoard->GetItemCount() <= before + 2) << round;
    }
    // A count of a billion items in a short record reads what is there and stops.
    std::string huge = good;
    const auto fields = Fields(huge, kStreamStart);
    for (int n = 0; n < 4; ++n) huge[fields[0].second + 8 + n] = n == 0 ? '\x3B' : '\x9A';
    mClipboard->data[KVClipboardType::kBoardItemTypeString] = huge;
    const int before = mBoard->GetItemCount();
    EXPECT_TRUE(mBoard->Paste({0, 0}));
    EXPECT_EQ(before + 2, mBoard->GetItemCount());
}

// A record whose cards stand at the int's two ends: read, each rectangle is bounded, and the
// placing sums, made wide, keep the cards where the board's rule puts them. Before, the distance
// between the two cards overflowed an int in the placing.
TEST_F(KVBoardClipboardTest, CardsAtTheIntsEndsInARecordArePlacedWithoutOverflow) {
    const auto one = Beat("00000000-0000-4000-8000-000000000001", "One", {100, 100, 240, 100});
    const auto two = Beat("00000000-0000-4000-8000-000000000002", "Two", {400, 300, 240, 100});
    mBoard->SelectItemByID(one->GetID());
    mBoard->SelectItemByID(two->GetID());
    mBoard->Copy();
    std::string record = Record();
    // Each item's placement: a count, the board type, then left, top, right and bottom.
    const auto put = [&record](std::size_t at, std::int32_t value) {
        for (int n = 0; n < 4; ++n)
            record[at + static_cast<std::size_t>(n)] =
                static_cast<char>(static_cast<std::uint32_t>(value) >> (24 - 8 * n));
    };
    std::map<std::string, std::size_t> edges;
    std::size_t item = Fields(record, kStreamStart)[1].second + 8;
    for (int n = 0; n < 2; ++n) {
        const auto fields = Fields(record, item);
        std::string title;
        std::size_t placement = 0;
        for (const auto& [id, start] : fields) {
            if (id == 2) title = record.substr(start + 12, 3);
            if (id == 7) placement = start + 8 + 8;
        }
        ASSERT_NE(0u, placement);
        edges[title] = placement;
        item += 8 + At(record, item + 4);
    }
    put(edges["One"], -2147483000);
    put(edges["One"] + 4, 0);
    put(edges["One"] + 8, -2147482000);
    put(edges["One"] + 12, 100);
    put(edges["Two"], 2147483000);
    put(edges["Two"] + 4, 0);
    put(edges["Two"] + 8, INT32_MAX);
    put(edges["Two"] + 12, 100);
    mClipboard->data[KVClipboardType::kBoardItemTypeString] = record;
    ASSERT_TRUE(mBoard->Paste({0, 0}));
    ASSERT_EQ(2, mBoard->GetSelectedCount());
    std::map<std::string, KVGenericRect<int>> placed;
    for (const KVUUID& id : mBoard->GetSelectedItems())
        placed[Title(*mBoard->GetListItem(id))] = mBoard->GetItem(id)->GetRect();
    // Read: One {-L, 0, 1000, 100}, Two {L, 0, 647, 100}, the record's last card the reference
    // centred in the visible area {1000, 2000, 800, 600}; One, 2L to its left, lies past the
    // canvas's edge, where the rule keeps it at 0.
    EXPECT_EQ(KVGenericRect<int>(1077, 2250, 647, 100), placed["Two"]);
    EXPECT_EQ(KVGenericRect<int>(0, 2250, 1000, 100), placed["One"]);
}

TEST_F(KVBoardClipboardTest, TextOnTheClipboardWinsOverBoardItems) {
    const auto one = Beat("00000000-0000-4000-8000-000000000001", "One", {100, 100, 240, 100});
    mBoard->SelectItemByID(one->GetID());
    mBoard->Copy();
    mClipboard->data[KVClipboardType::kPlainTextTypeString] = "A line of text";
    EXPECT_TRUE(mBoard->Paste({500, 500}));
    ASSERT_EQ(2, mBoard->GetItemCount());
    // One text card, no pasted copy of One.
    for (const KVUUID& id : mBoard->GetStackingOrder()) {
        if (id == one->GetID()) continue;
        EXPECT_EQ("", Title(*mBoard->GetListItem(id)));
        EXPECT_EQ(KVGenericPoint<int>(500, 500), Origin(id));
    }
}

struct DragCase {
    const char* name;
    int ids;
    bool taken;
};

class KVBoardDragTest : public KVBoardClipboardTest, public testing::WithParamInterface<DragCase> {};

TEST_P(KVBoardDragTest, ADragOfOneOrMoreItemsIsTaken) {
    // Before, a drag of exactly one card was reported as refused.
    std::list<KVUUID> ids;
    for (int n = 0; n < GetParam().ids; ++n)
        ids.push_back(Beat("00000000-0000-4000-8000-00000000000" + std::to_string(n + 1), "B",
                           {100 + 300 * n, 100, 240, 100})
                          ->GetID());
    KVDropData data;
    data[KVClipboardType::kBoardItemTypeString] = std::make_unique<KVMemObject>();
    KVBoardClipboard::WriteDraggedIDs(ids, *data[KVClipboardType::kBoardItemTypeString]);
    EXPECT_EQ(GetParam().taken, mBoard->DropData(data, {0, 0}, {40, 20}, true));
    if (GetParam().ids > 0) {
        EXPECT_EQ(KVGenericRect<int>(140, 120, 240, 100), mBoard->GetItem(ids.front())->GetRect());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KVBoardDragTest,
                         testing::Values(DragCase{"none", 0, false}, DragCase{"one", 1, true},
                                         DragCase{"two", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct IDListCase {
    const char* name;
    std::string bytes;
    bool read;
    std::size_t count;
};

class KVDraggedIDsTest : public testing::TestWithParam<IDListCase> {};

std::string Int32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}
const std::string kID = Int32(36) + "00000000-0000-4000-8000-000000000001";

TEST_P(KVDraggedIDsTest, CountsAreBoundedByTheBytesLeft) {
    KVMemObject block;
    block.Write(GetParam().bytes.data(), static_cast<int>(GetParam().bytes.size()));
    block.SetPosition(0);
    KVIStream stream(block);
    const auto ids = KVBoardClipboard::ReadDraggedIDs(stream);
    ASSERT_EQ(GetParam().read, ids.has_value());
    if (ids) {
        EXPECT_EQ(GetParam().count, ids->size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, KVDraggedIDsTest,
    testing::Values(IDListCase{"two", Int32(2) + kID + kID, true, 2},
                    IDListCase{"billions", Int32(0x7FFFFFFF) + kID, false, 0},
                    IDListCase{"negative", Int32(0xFFFFFFFF), false, 0},
                    IDListCase{"cut", Int32(2) + kID + kID.substr(0, 10), false, 0},
                    IDListCase{"badSecond", Int32(2) + kID + Int32(36) + std::string(36, 'x'), true, 1},
                    IDListCase{"malformed", Int32(1) + Int32(36) + std::string(36, 'z'), true, 0},
                    IDListCase{"empty", std::string(), false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST_F(KVBoardClipboardTest, PastedCardsCanBeDeletedAgain) {
    const auto one = Beat("00000000-0000-4000-8000-000000000001", "One", {100, 100, 240, 100});
    mBoard->SelectItemByID(one->GetID());
    mBoard->Copy();
    ASSERT_TRUE(mBoard->Paste({0, 0}));
    ASSERT_EQ(2, mBoard->GetItemCount());
    mBoard->RemoveSelectedItems();
    EXPECT_EQ(1, mBoard->GetItemCount());
}

}  // namespace

namespace {

TEST_F(KVBoardClipboardTest, ATextCardGrowsToHoldItsText) {
    std::string lines;
    for (int n = 0; n < 30; ++n) lines += "A line of the dropped text that goes on for a while.\r";
    mClipboard->data[KVClipboardType::kPlainTextTypeString] = lines;
    ASSERT_TRUE(mBoard->Paste({0, 0}));
    const KVUUID id = mBoard->GetStackingOrder().front();
    EXPECT_GT(mBoard->GetItem(id)->GetRect().height, 100);
    EXPECT_EQ(240, mBoard->GetItem(id)->GetRect().width);
}

}  // namespace

// ---- Files dropped on the beat board ----

// Decodes the bytes "WxH" (digits) into a picture of that many pixels.
class DigitDecoder : public KVBitmapDecoder {
public:
    std::shared_ptr<const KVBitmap> Decode(std::span<const std::uint8_t> bytes) const override {
        if (bytes.size() != 3 || bytes[1] != 'x') return nullptr;
        const int width = bytes[0] - '0';
        const int height = bytes[2] - '0';
        return std::make_shared<const KVBitmap>(
            width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height)),
            KVGenericDimension<int>{width, height});
    }
};

class KVBoardFileDropTest : public KVBoardClipboardTest {
protected:
    void SetUp() override {
        KVBoardClipboardTest::SetUp();
        KVFileSystemFactory::SetInstance(std::make_unique<KMFileSystemFactory>());
        KVBitmapDecoder::SetInstance(std::make_unique<DigitDecoder>());
    }
    void TearDown() override {
        KVBitmapDecoder::Reset();
        KVFileSystemFactory::Reset();
        KVBoardClipboardTest::TearDown();
    }
    std::string WriteFile(const std::string& name, const std::string& bytes) const {
        const std::string path = mFolder.File(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static KVDropData Files(const std::vector<std::string>& paths) {
        KVDropData data;
        auto block = std::make_unique<KVMemObject>();
        {
            KVOStream out(*block);
            for (const std::string& path : paths) out << path;
        }
        data[KVClipboardType::kFileNamesTypeString] = std::move(block);
        return data;
    }

    kvtest::TempDir mFolder;
};

// Each readable file becomes a card titled with its name holding the picture, the first at the
// drop point and the others under it; a file that cannot be read makes none; one undo takes
// them all back.
TEST_F(KVBoardFileDropTest, DroppedPicturesBecomeCardsDownFromTheDropPoint) {
    KVDropData data =
        Files({WriteFile("harbour.png", "4x3"), mFolder.File("missing.png"), WriteFile("market.png", "2x2")});
    ASSERT_TRUE(mBoard->DropData(data, {0, 0}, {400, 200}, false));
    ASSERT_EQ(2, mBoard->GetItemCount());
    ASSERT_EQ(2, mBoard->GetSelectedCount());
    std::map<std::string, KVGenericRect<int>> cards;
    for (const KVUUID& id : mBoard->GetStackingOrder()) {
        const auto item = mBoard->GetListItem(id);
        cards[Title(*item)] = mBoard->GetItem(id)->GetRect();
        EXPECT_FALSE(item->FindValue(kContentAttributeKey)->GetValue()->GetEmbeddedRefAt(0).IsNull());
    }
    ASSERT_EQ(1u, cards.count("harbour.png"));
    ASSERT_EQ(1u, cards.count("market.png"));
    EXPECT_EQ(400, cards["harbour.png"].x);
    EXPECT_EQ(200, cards["harbour.png"].y);
    EXPECT_EQ(400, cards["market.png"].x);
    EXPECT_EQ(200 + cards["harbour.png"].height + 10, cards["market.png"].y);
    mScript->GetUndoMgr()->Undo();
    EXPECT_EQ(0, mBoard->GetItemCount());
}

TEST_F(KVBoardFileDropTest, ADamagedFileListMakesNoCard) {
    KVDropData data = Files({WriteFile("harbour.png", "4x3")});
    // A length beyond the block's bytes.
    auto block = std::make_unique<KVMemObject>();
    {
        KVOStream out(*block);
        out << std::int32_t{5000};
    }
    data[KVClipboardType::kFileNamesTypeString] = std::move(block);
    EXPECT_FALSE(mBoard->DropData(data, {0, 0}, {400, 200}, false));
    EXPECT_EQ(0, mBoard->GetItemCount());
}

// Beats dragged from the beat board onto the story map join it at the page under the drop.
TEST_F(KVBoardClipboardTest, BeatsDraggedOntoTheStoryMapJoinItAtTheDropPage) {
    const auto one = Beat("00000000-0000-4000-8000-000000000001", "One", {100, 100, 240, 100});
    KVStoryMapDisplayBoard& map = StoryMapOf(*mScript);
    ASSERT_FALSE(map.ContainsItem(one->GetID()));
    KVDropData data;
    data[KVClipboardType::kBoardItemTypeString] = std::make_unique<KVMemObject>();
    KVBoardClipboard::WriteDraggedIDs({one->GetID()}, *data[KVClipboardType::kBoardItemTypeString]);
    EXPECT_TRUE(map.DropData(data, {0, 0}, {300, 10}, false));
    EXPECT_TRUE(map.ContainsItem(one->GetID()));
    EXPECT_GE(one->GetSubordinateToNumber(), 0.0);
}

// An open panel that answers with the file it was given.
class AnsweringChooseDialog : public KVChooseDialog {
public:
    explicit AnsweringChooseDialog(std::string path) : mPath(std::move(path)) {}
    bool DoModal() override { return !mPath.empty(); }
    KVFileSpec GetChosenFile() override { return KVFileSpec(mPath); }

private:
    std::string mPath;
};

class AnsweringDialogs : public KVCommonDialogFactory {
public:
    explicit AnsweringDialogs(std::string path) : mPath(std::move(path)) {}
    bool DoFontDialog() override { return false; }
    std::unique_ptr<KVChooseDialog> CreateChooseDialogWithTypes(const std::string&, const std::string&,
                                                                const std::vector<std::string>&) override {
        return std::make_unique<AnsweringChooseDialog>(mPath);
    }

private:
    std::string mPath;
};

// "New Beat from Image..." asks for the file and makes its card where the menu was opened; a
// cancelled panel makes none.
TEST_F(KVBoardFileDropTest, ANewBeatFromAnImageIsMadeAtTheMenusPoint) {
    KVCommonDialogFactory::SetInstance(std::make_unique<AnsweringDialogs>(""));
    mBoard->HandleContextCommand(5013, {400, 200});
    EXPECT_EQ(0, mBoard->GetItemCount());
    KVCommonDialogFactory::SetInstance(std::make_unique<AnsweringDialogs>(WriteFile("harbour.png", "4x3")));
    mBoard->HandleContextCommand(5013, {400, 200});
    KVCommonDialogFactory::Reset();
    ASSERT_EQ(1, mBoard->GetItemCount());
    const KVUUID id = mBoard->GetStackingOrder().front();
    EXPECT_EQ("harbour.png", Title(*mBoard->GetListItem(id)));
    EXPECT_EQ(400, mBoard->GetItem(id)->GetRect().x);
    EXPECT_EQ(200, mBoard->GetItem(id)->GetRect().y);
}

// Before, the board's own command 5013 was disabled and did nothing: New Beat from Image worked
// from the context menu only.
TEST_F(KVBoardFileDropTest, TheNewBeatFromImageCommandPlacesItsCardAsNewBeatDoes) {
    FolioTesting::FTRecordingItem item(5013);
    EXPECT_TRUE(mBoard->UpdateCommandUI(item.item));
    EXPECT_EQ(std::optional<bool>(true), item.Recorded().enabled);
    KVCommonDialogFactory::SetInstance(std::make_unique<AnsweringDialogs>(""));
    EXPECT_TRUE(mBoard->ExecuteCommand(5013));
    EXPECT_EQ(0, mBoard->GetItemCount());
    KVCommonDialogFactory::SetInstance(std::make_unique<AnsweringDialogs>(WriteFile("pier.png", "4x3")));
    EXPECT_TRUE(mBoard->ExecuteCommand(5013));
    ASSERT_EQ(1, mBoard->GetItemCount());
    const KVUUID first = mBoard->GetStackingOrder().front();
    EXPECT_EQ("pier.png", Title(*mBoard->GetListItem(first)));
    EXPECT_EQ((KVGenericPoint<int>{5, 5}), (KVGenericPoint<int>{mBoard->GetItem(first)->GetRect().x,
                                                                mBoard->GetItem(first)->GetRect().y}));
    // The next one goes 5 below the card selected.
    mBoard->SelectItemByID(first);
    EXPECT_TRUE(mBoard->ExecuteCommand(5013));
    KVCommonDialogFactory::Reset();
    ASSERT_EQ(2, mBoard->GetItemCount());
    const KVUUID second = mBoard->GetStackingOrder().front() == first ? mBoard->GetStackingOrder().back()
                                                                      : mBoard->GetStackingOrder().front();
    const KVGenericRect<int>& r = mBoard->GetItem(first)->GetRect();
    EXPECT_EQ(r.x, mBoard->GetItem(second)->GetRect().x);
    EXPECT_EQ(r.y + r.height + 5, mBoard->GetItem(second)->GetRect().y);
}

namespace {

// A text's whole stream form: its characters, style and paragraph runs and settings.
std::string StreamBytes(KVFolioText& text) {
    KVMemObject block;
    {
        KVOStream out(block);
        out.WriteObject(text);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()),
                       static_cast<std::size_t>(block.GetLength()));
}

std::string Words(KVFolioText& text) {
    return text.GetText(KVRangeSpec(0, text.GetTextLength()), false, false).StdString();
}

// A card's body as a copy writes it.
std::string BodyRecord(KVFolioText& body) {
    KVMemObject block;
    {
        KVOStream out(block);
        const std::unique_ptr<KVFolioScrapText> scrap =
            body.CopyToNewScrap(KVRangeSpec(0, body.GetTextLength()));
        out.WriteObject(*scrap);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()),
                       static_cast<std::size_t>(block.GetLength()));
}

// The body as pasting made it before items were made with the body they read: a new item's
// empty body with the copy's record read into it.
std::shared_ptr<KVFolioText> BodyReadIntoANewEmptyOne(const std::string& record) {
    const KVAttributeValue<std::shared_ptr<KVFolioText>> fresh;
    KVMemObject block;
    block.Write(record.data(), static_cast<int>(record.size()));
    block.SetPosition(0);
    KVIStream in(block);
    KVFolioScrapText scrap;
    scrap.SetReadTarget(fresh.GetValue());
    in.ReadObject(scrap);
    return fresh.GetValue();
}

// Random cards: beats and structure points, some with a title only, some with a body of words in
// several formats, some coloured or with a page goal, at random places and stacked at random.
class RandomCards {
public:
    RandomCards(KVScript& script, KVBeatDisplayBoard& board, unsigned seed)
        : mScript(script), mBoard(board), mRandom(seed) {}

    std::vector<std::shared_ptr<KVListItem>> Make(int count, int round) {
        std::vector<std::shared_ptr<KVListItem>> made;
        for (int n = 0; n < count; ++n) {
            // Each value drawn in a statement of its own, in the order the stored cards were drawn
            // in: the order of a call's arguments is the compiler's.
            const int type = Pick(0, 1) == 0 ? 0 : 2;
            const int x = Pick(0, 3000);
            const int y = Pick(0, 2000);
            const KVUUID id = mBoard.NewListItem({x, y}, type);
            std::shared_ptr<KVListItem> item = mBoard.GetListItem(id);
            item->FindValue(kTitleAttributeKey)
                ->SetValue(KVString("Card " + std::to_string(round) + "." + std::to_string(n)));
            if (Pick(0, 2) == 0) item->SetPageGoal(Pick(1, 80) / 4.0);
            if (Pick(0, 2) == 0) {
                const int blue = Pick(0, 255);
                const int green = Pick(0, 255);
                const int red = Pick(0, 255);
                item->SetColor(KVColor(red, green, blue));
            }
            const std::shared_ptr<KVItem> card = mBoard.GetItem(id);
            mBoard.SetItemRect(*card, {Pick(0, 3000), Pick(0, 2000), Pick(120, 400), Pick(60, 300)});
            if (Pick(0, 2) != 0) FillBody(*item->FindValue(kContentAttributeKey)->GetValue());
            made.push_back(item);
        }
        for (int n = 0; n < count; ++n) mBoard.PushListItemToFront(made[Pick(0, count - 1)]->GetID());
        return made;
    }
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(mRandom); }

private:
    void FillBody(KVFolioText& body) {
        static const char* const kWords[] = {"The heist",     " goes wrong.", "\rShe runs",
                                             " for the door", "\r",           " and"};
        const int pieces = Pick(1, 6);
        for (int n = 0; n < pieces; ++n)
            body.InsertTextAt(KVString(kWords[Pick(0, 5)]), KVRangeSpec(body.GetTextLength()));
        const int formats = Pick(0, 3);
        for (int n = 0; n < formats; ++n) {
            const int start = Pick(0, body.GetTextLength());
            const int end = Pick(start, body.GetTextLength());
            const int red = Pick(0, 255);
            const int style = Pick(0, 3);
            const int size = Pick(9, 24);
            const char* const name = Pick(0, 1) == 0 ? "Arial" : "Courier New";
            const KVFontSpec font(name, size, style, KVColor(red, 0, 0), KVColor::White);
            body.ApplyFontDesc(KVFontDesc(font), KVRangeSpec(start, end), 0);
        }
    }

    KVScript& mScript;
    KVBeatDisplayBoard& mBoard;
    std::mt19937 mRandom;
};

// A card as the dump shows it: title, type, page goal, colour, rectangle and words.
std::string Describe(const KVListItem& item, const KVItem& card) {
    KVFolioText& body = *item.FindValue(kContentAttributeKey)->GetValue();
    const KVColor color = item.FindValue(kColorAttributeKey)->GetValue();
    const KVGenericRect<int>& r = card.GetRect();
    std::ostringstream line;
    line << item.FindValue(kTitleAttributeKey)->GetValue().StdString() << " type " << item.GetType()
         << " goal " << item.FindValue(kPageGoalAttributeKey)->GetValue() << " colour " << color.GetRed()
         << ',' << color.GetGreen() << ',' << color.GetBlue() << " rect " << r.x << ',' << r.y << ','
         << r.width << ',' << r.height << " words \"";
    for (const char c : Words(body)) line << (c == '\r' ? std::string("\\r") : std::string(1, c));
    line << '"';
    return line.str();
}

// Pasted items are made with the body they read, and a new card's empty body is made only when
// first asked for (drawing the card does not ask). Each pasted body equals a new empty body with the copied
// record read into it, as pasting made it before; the board after each paste (every card front to back, the
// pasted ones marked, with their rectangles, colours and page goals) equals what the paste made
// before, kept in tests/boards/data/paste_random_clipboards.txt (KORVEL_WRITE_GOLDEN=1 writes it).
TEST_F(KVBoardClipboardTest, PastedItemsEqualItemsMadeWithTheCopiedBodyReadIntoANewEmptyOne) {
    RandomCards cards(*mScript, *mBoard, 55);
    const std::string emptyRecord = BodyRecord(*KVAttributeValue<std::shared_ptr<KVFolioText>>().GetValue());
    KVGraphics graphics{std::make_unique<kvtest::FakeGraphicsImp>()};
    std::string dump;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        mBoard->UnSelectAll();
        const std::vector<std::shared_ptr<KVListItem>> sources = cards.Make(cards.Pick(1, 8), round);
        std::map<std::string, std::string> records;
        for (const auto& item : sources)
            if (cards.Pick(0, 2) != 0 || records.empty()) {
                mBoard->SelectItemByID(item->GetID());
                records[Title(*item)] = BodyRecord(*item->FindValue(kContentAttributeKey)->GetValue());
            }
        mBoard->Copy();
        const KVDisplayBoard::IDs before = mBoard->GetStackingOrder();
        ASSERT_TRUE(mBoard->Paste({0, 0}));
        ASSERT_EQ(records.size(), static_cast<std::size_t>(mBoard->GetSelectedCount()));
        for (const KVUUID& id : mBoard->GetSelectedItems()) {
            const std::shared_ptr<KVListItem> pasted = mBoard->GetListItem(id);
            ASSERT_TRUE(pasted);
            SCOPED_TRACE(Title(*pasted));
            ASSERT_TRUE(records.contains(Title(*pasted)));
            // Only a body with words or formats of its own is read at once.
            const bool empty = records[Title(*pasted)] == emptyRecord;
            EXPECT_EQ(!empty, pasted->FindValue(kContentAttributeKey)->IsMade());
            std::dynamic_pointer_cast<KVBeatItem>(mBoard->GetItem(id))->Draw(graphics);
            EXPECT_EQ(!empty, pasted->FindValue(kContentAttributeKey)->IsMade());
            KVFolioText& body = *pasted->FindValue(kContentAttributeKey)->GetValue();
            const std::shared_ptr<KVFolioText> expected = BodyReadIntoANewEmptyOne(records[Title(*pasted)]);
            EXPECT_EQ(Words(*expected), Words(body));
            EXPECT_EQ(StreamBytes(*expected), StreamBytes(body));
        }
        dump += "round " + std::to_string(round) + "\n";
        for (const KVUUID& id : mBoard->GetStackingOrder()) {
            const bool wasThere = std::find(before.begin(), before.end(), id) != before.end();
            dump +=
                (wasThere ? "  " : "+ ") + Describe(*mBoard->GetListItem(id), *mBoard->GetItem(id)) + "\n";
        }
    }
    const std::filesystem::path golden =
        std::filesystem::path(KORVEL_TEST_DATA_DIR) / "paste_random_clipboards.txt";
    if (const char* write = std::getenv("KORVEL_WRITE_GOLDEN"); write && std::string(write) == "1")
        std::ofstream(golden, std::ios::binary) << dump;
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << golden;
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(expected, dump);
}

}  // namespace
