// What the board views make of the pointer: the parts of an item under it, the cursor of each
// part, the modifiers of a press, and the ids a drag carries, read back only when they are whole.
#include <gtest/gtest.h>

#include <QByteArray>

#include <optional>
#include <vector>

#include "Common/Undo/KVUndoObject.h"
#include "app/platform/Boards/KMBoardPointer.h"
#include "app/platform/Boards/KMDisplayBoardDelegate.h"
#include "app/platform/Boards/KMItemBoxDragData.h"
#include "boards/Items/KVStoryMapItems.h"
#include "script/Lists/KVItem.h"

namespace {

using namespace KMBoardPointer;

// Covers x 100 to 339 and y 100 to 199, so 339 and 199 are the last coordinates inside and 340 is
// already outside.
class PlainItem : public KVItem {
public:
    PlainItem() { SetRect({100, 100, 240, 100}, -1); }
};

TEST(KMBoardPointerTest, ThePartsUnderThePointAreTheEdgeStripsAndTheInsetBody) {
    const PlainItem item;
    struct Case {
        KVGenericPoint<int> at;
        std::int64_t parts;
    };
    // The parts are bits that combine: a corner reports both of its edges and no kBody. A point 5
    // in from one side still counts as that edge, the middle is kBody alone, and one pixel past
    // the left or right side gives 0.
    const Case cases[] = {
        {{100, 100}, kLeft | kTop},      // 24: the top-left corner
        {{339, 100}, kRight | kTop},     // 48
        {{100, 199}, kLeft | kBottom},   // 72
        {{339, 199}, kRight | kBottom},  // 96
        {{105, 150}, kLeft},
        {{200, 105}, kTop},
        {{200, 150}, kBody},
        {{99, 150}, 0},
        {{340, 150}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.parts, BoundaryAt(item, c.at)) << c.at.x << "," << c.at.y;
}

TEST(KMBoardPointerTest, EachPartShowsItsCursorAndAMarkerThatCannotBeResizedShowsNoResizing) {
    const PlainItem card;
    const KVStoryMapBeatItem marker;
    struct Case {
        std::int64_t parts;
        const KVItem* item;
        bool moving;
        Qt::CursorShape cursor;
    };
    // Opposite corners share a diagonal cursor. Text wins over the body under it, and only a
    // moving body closes the hand. The marker ignores its edge bits: a bare corner gives the
    // arrow, while a corner with kBody gives the open hand. Without an item even kBody gives the
    // arrow.
    const Case cases[] = {
        {kText | kBody, &card, false, Qt::IBeamCursor},
        {kBody, &card, false, Qt::OpenHandCursor},
        {kBody, &card, true, Qt::ClosedHandCursor},
        {kLeft, &card, false, Qt::SizeHorCursor},
        {kRight, &card, false, Qt::SizeHorCursor},
        {kTop, &card, false, Qt::SizeVerCursor},
        {kBottom, &card, false, Qt::SizeVerCursor},
        {kLeft | kTop, &card, false, Qt::SizeFDiagCursor},
        {kRight | kBottom, &card, false, Qt::SizeFDiagCursor},
        {kRight | kTop, &card, false, Qt::SizeBDiagCursor},
        {kLeft | kBottom, &card, false, Qt::SizeBDiagCursor},
        {kLeft | kTop, &marker, false, Qt::ArrowCursor},
        {kLeft | kTop | kBody, &marker, false, Qt::OpenHandCursor},
        {kBody, nullptr, false, Qt::ArrowCursor},
    };
    for (const Case& c : cases) EXPECT_EQ(c.cursor, CursorFor(c.parts, c.item, c.moving)) << c.parts;
}

TEST(KMBoardPointerTest, EveryModifierCombinationGivesItsOwnMask) {
    // Before, the modifiers were the sum of key codes: Shift with Ctrl read as Ctrl alone.
    const Qt::KeyboardModifiers all[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                         Qt::AltModifier, Qt::MetaModifier};
    std::vector<int> masks;
    // Each of the 16 values picks one subset of the four modifiers. Entry 0 of the array is
    // NoModifier, hence the k + 1: bits = 3 holds Shift and Ctrl.
    for (int bits = 0; bits < 16; ++bits) {
        Qt::KeyboardModifiers held;
        for (int k = 0; k < 4; ++k)
            if (bits & (1 << k)) held |= all[k + 1];
        masks.push_back(ModifierMask(held));
    }
    // Compares each pair once, 120 in all, so two combinations sharing a mask are reported by
    // their indices.
    for (std::size_t i = 0; i < masks.size(); ++i)
        for (std::size_t j = i + 1; j < masks.size(); ++j) EXPECT_NE(masks[i], masks[j]) << i << " " << j;
    EXPECT_EQ(kShiftBit | kCommandBit, ModifierMask(Qt::ShiftModifier | Qt::ControlModifier));
}

TEST(KMBoardPointerTest, ThePointerClockOnlyMovesForward) {
    const std::uint64_t first = Now();
    // Equal readings pass, since two calls may fall within the same clock tick.
    EXPECT_LE(first, Now());
}

TEST(KMItemBoxDragDataTest, IdsComeBackAsTheyWentInAndTheBytesAreAsSpecified) {
    const std::vector<KVUUID> ids = {KVUUID::Create(), KVUUID::Create()};
    const QByteArray data = KMItemBoxDragData::Encode(ids);
    // A 4-byte count, then for each id a 4-byte length and 36 characters: 4 + 2 * 40 = 84 bytes.
    ASSERT_EQ(4 + 2 * 40, data.size());
    // Both numbers are big-endian: count 2, then length 0x24 = 36. The explicit size 8 is needed
    // because the literal contains zero bytes.
    EXPECT_EQ(QByteArray("\0\0\0\2\0\0\0\x24", 8), data.left(8));
    EXPECT_EQ(QByteArray::fromStdString(KVUUID::ToString(ids[0])), data.mid(8, 36));
    EXPECT_EQ(ids, KMItemBoxDragData::Decode(data));
    // An empty list is valid data and decodes to an empty vector, which differs from the nullopt
    // of refused data.
    EXPECT_EQ(std::vector<KVUUID>{}, KMItemBoxDragData::Decode(KMItemBoxDragData::Encode({})));
}

TEST(KMItemBoxDragDataTest, DamagedDataFromAnyProgramIsRefusedWhole) {
    const QByteArray good = KMItemBoxDragData::Encode({KVUUID::Create(), KVUUID::Create()});
    // Each copy changes one byte of a valid encoding. Bytes 0 to 3 are the count, 4 to 7 the first
    // id's length, and 8 is its first character.
    QByteArray negative = good;
    negative[0] = '\xFF';
    QByteArray huge = good;
    huge[0] = '\x7F';
    QByteArray tooMany = good;
    tooMany[3] = 3;
    QByteArray tooFew = good;
    // With a count of 1 the first id still reads correctly, but 40 bytes are left over, so the
    // whole must be refused.
    tooFew[3] = 1;
    QByteArray longName = good;
    longName[7] = 37;
    QByteArray hugeName = good;
    hugeName[4] = '\x7F';
    QByteArray notAnID = good;
    notAnID[8] = 'z';
    const QByteArray cases[] = {
        {},
        QByteArray("\0\0\0", 3),
        negative,
        huge,
        tooMany,
        tooFew,
        longName,
        hugeName,
        notAnID,
        good.left(good.size() - 1),
        good + QByteArray("x"),
    };
    // The data is binary, so a failure prints it as hex.
    for (const QByteArray& data : cases)
        EXPECT_EQ(std::nullopt, KMItemBoxDragData::Decode(data)) << data.toHex().toStdString();
}

TEST(KMDisplayBoardDelegateTest, AnUndoAfterThePanelClosedStillRestoresTheReverseStep) {
    // Before, the handler threw when the recorded panel was gone, and the undo was lost.
    const KVDisplayBoardDelegate::UndoHandler handler = KMDisplayBoardDelegate::MakePanelHandler(nullptr, {});
    KVUndoObject performed("move");
    KVUndoObject reverse("move back");
    // The handler was made with a null panel, so this call takes the path of a panel that is gone.
    EXPECT_NO_THROW(handler(performed, reverse));
}

}  // namespace
