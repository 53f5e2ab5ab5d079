// The Linux clipboards: the system clipboard through QClipboard and the in-process drag board.
#include "platform/UI/KMClipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <QUrl>

#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObject.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVClipboardImp.h"
#include "platform/App/KMPlatform.h"

namespace {

const KVClipboardType& Text() {
    return KVClipboardType::GetPlainTextType();
}
const KVClipboardType& Item() {
    return KVClipboardType::GetBoardItemType();
}

KVMemObject BlockOf(const std::string& bytes) {
    KVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    return block;  // left at its end: putting takes every byte regardless
}

// Takes the length from the block, so zero bytes inside the data are kept and the block's position
// does not matter.
std::string BytesOf(const KVMemObject& block) {
    return std::string(reinterpret_cast<const char*>(block.GetData()),
                       static_cast<std::size_t>(block.GetLength()));
}

// A board item: a number in its record.
class ItemObject : public KVStreamObject {
public:
    void Read(KVIStream& stream) override { stream >> number; }
    void Write(KVOStream& stream) override { stream << number; }
    std::int32_t number = 0;
};

class KMClipboardTest : public testing::Test {
protected:
    void SetUp() override {
        KMPlatform::InstallDesktop();
        KVClipboardImp::Reset();
        // The QClipboard belongs to the application and outlives a test, so what one test leaves
        // there would show up as data in the next.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override { KVClipboardImp::Reset(); }

    // The cast to a reference throws if the installed clipboard is of another class, so a wrong
    // installation fails the test at once.
    KMClipboard& Clipboard() { return dynamic_cast<KMClipboard&>(KVClipboardImp::GetInstance()); }
    QClipboard& System() { return *QGuiApplication::clipboard(); }
};

TEST_F(KMClipboardTest, PlainTextIsTheSystemTextAsUTF8) {
    KVClipboard::PutText("INT. CAF\xC3\x89 - NIGHT");
    EXPECT_EQ(QStringLiteral(u"INT. CAFÉ - NIGHT"), System().text());
    // The other direction: text set by another program arrives as UTF-8, with ë as the two bytes
    // C3 AB.
    System().setText(QStringLiteral(u"Zoë"));
    std::unique_ptr<KVMemObject> data = KVClipboard::GetData(Text());
    ASSERT_NE(nullptr, data);
    EXPECT_EQ("Zo\xC3\xAB", BytesOf(*data));
    // The block comes back at its start, so a caller can read it without seeking first.
    EXPECT_EQ(0, data->GetPosition());
}

// Paragraphs copied as plain text landed on one line in other programs: their ends were bare
// carriage returns.
TEST_F(KMClipboardTest, PlainTextLineEndsAreLineFeedsOutsideAndReturnsInside) {
    // The bare return after HOUSE and the return with line feed after JOHN each become one line
    // feed; treating the pair as two ends would put an empty line before Hello.
    KVClipboard::PutText("INT. HOUSE\rJOHN\r\nHello.\r");
    EXPECT_EQ(QStringLiteral("INT. HOUSE\nJOHN\nHello.\n"), System().text());
    EXPECT_EQ(QByteArray("INT. HOUSE\nJOHN\nHello.\n"),
              System().mimeData()->data(QString::fromLatin1(KMClipboard::kUtf8PlainTextFormat)));
    // Reading goes the other way: a line feed, with or without a return before it, becomes one
    // return, and the empty line before "four" survives as two returns.
    System().setText(QStringLiteral("one\ntwo\r\nthree\n\nfour"));
    std::unique_ptr<KVMemObject> data = KVClipboard::GetData(Text());
    ASSERT_NE(nullptr, data);
    EXPECT_EQ("one\rtwo\rthree\r\rfour", BytesOf(*data));
}

// Both functions get the same input and differ in the line end they write. A return followed by a
// line feed is one end, but a line feed followed by a return is two, so "a\n\rb" gives two ends.
// An end at the close of the text is kept, and a text without ends is unchanged.
TEST(KMClipboardLineEnds, EveryLineEndBecomesOne) {
    struct Case {
        const char* text;
        const char* system;  // as other programs read it
        const char* inside;  // as the texts read it back
    };
    const Case cases[] = {
        {"", "", ""},
        {"a", "a", "a"},
        {"a\rb", "a\nb", "a\rb"},
        {"a\r\nb", "a\nb", "a\rb"},
        {"a\n\rb", "a\n\nb", "a\r\rb"},
        {"\r\r", "\n\n", "\r\r"},
        {"end\r", "end\n", "end\r"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QByteArray(c.system), KMClipboard::ToSystemLineEnds(QByteArray(c.text))) << c.text;
        EXPECT_EQ(QByteArray(c.inside), KMClipboard::FromSystemLineEnds(QByteArray(c.text))) << c.text;
    }
}

// Putting one type must not drop the others. The item is added beside the foreign HTML and text,
// and the later PutText replaces the text while the item stays.
TEST_F(KMClipboardTest, PuttingMergesIntoWhatTheClipboardHolds) {
    auto other = new QMimeData;  // as another application left it
    other->setHtml(QStringLiteral("<b>x</b>"));
    other->setText(QStringLiteral("x"));
    // QClipboard takes ownership of the mime data here, so the test does not delete it.
    System().setMimeData(other);
    // The explicit length is needed because the data begins with a zero byte, where a plain C
    // string would end.
    KVMemObject item = BlockOf(std::string("\x00\x01\x02", 3));
    KVClipboard::PutData(Item(), item);
    const QMimeData* now = System().mimeData();
    ASSERT_NE(nullptr, now);
    EXPECT_EQ(QByteArray("\x00\x01\x02", 3), now->data(QStringLiteral("com.korvel.item.box")));
    EXPECT_EQ(QStringLiteral("<b>x</b>"), now->html());
    EXPECT_EQ(QStringLiteral("x"), now->text());
    KVClipboard::PutText("y");
    EXPECT_TRUE(KVClipboard::HasData(Item()));
    EXPECT_EQ(QStringLiteral("y"), System().text());
}

TEST_F(KMClipboardTest, EmptyOrMissingDataIsNotData) {
    auto data = new QMimeData;
    // The format is present but holds no bytes, and HasData answers false for it just as for the
    // text format, which is absent altogether.
    data->setData(QStringLiteral("com.korvel.item.box"), QByteArray());
    System().setMimeData(data);
    EXPECT_FALSE(KVClipboard::HasData(Item()));
    EXPECT_FALSE(KVClipboard::HasData(Text()));
    EXPECT_EQ(nullptr, KVClipboard::GetData(Text()));
}

// Without a board argument the calls work on the general clipboard. The drag board is cleared
// first to show that the general text outlives it, and then the general one is cleared in turn.
TEST_F(KMClipboardTest, ClearEmptiesOnlyItsBoard) {
    KVClipboard::PutText("general");
    KVClipboard::PutText("drag", KVClipboard::kDragBoard);
    KVClipboard::Clear(KVClipboard::kDragBoard);
    EXPECT_FALSE(KVClipboard::HasData(Text(), KVClipboard::kDragBoard));
    EXPECT_TRUE(KVClipboard::HasData(Text()));
    KVClipboard::Clear();
    EXPECT_FALSE(KVClipboard::HasData(Text()));
}

// Follows an item through a whole drag: put on the drag board, copied out for the drag, loaded
// again at the drop and read back by its stream ID. The system clipboard must not see it at any
// point before that.
TEST_F(KMClipboardTest, DragBoardIsKeptApartFromTheSystemClipboard) {
    ItemObject item;
    item.SetStreamID(4);
    item.number = 77;
    KVClipboard::PutObject(Item(), item, KVClipboard::kDragBoard);
    EXPECT_FALSE(KVClipboard::HasData(Item()));
    const QMimeData* system = System().mimeData();  // null once cleared
    EXPECT_TRUE(!system || !system->hasFormat(QStringLiteral("com.korvel.item.box")));

    std::unique_ptr<QMimeData> forDrag = Clipboard().CopyDragData();
    EXPECT_TRUE(forDrag->hasFormat(QStringLiteral("com.korvel.item.box")));

    // Emptying the board first proves that the item found below came from forDrag, which is a copy
    // and keeps its data through the clear.
    Clipboard().Clear(KVClipboard::kDragBoard);
    Clipboard().LoadDragData(*forDrag);  // the drop target's side
    std::unique_ptr<KVMemObject> data = KVClipboard::GetData(Item(), KVClipboard::kDragBoard);
    ASSERT_NE(nullptr, data);
    KVIDataStream in(*data);
    ItemObject back;
    // Objects are looked up by stream ID, so this has to be the 4 that was set before putting; the
    // record then yields 77.
    ASSERT_TRUE(in.FindObject(back, 4));
    EXPECT_EQ(77, back.number);
}

TEST_F(KMClipboardTest, PutObjectThroughTheSystemClipboardRoundTrips) {
    ItemObject item;
    item.SetStreamID(9);
    item.number = -3;
    KVClipboard::Clear();
    KVClipboard::PutObject(Item(), item);
    std::unique_ptr<KVMemObject> data = KVClipboard::GetData(Item());
    ASSERT_NE(nullptr, data);
    // Pins the exact bytes, since a change of layout could still pass a round trip. Numbers are
    // stored with the high byte first: the record ends in FF FF FF FD, which is -3, and the stream
    // ID 9 shows as 00 00 00 09. The length of 24 is given because the data contains zero bytes.
    EXPECT_EQ(std::string("\xA7\xA7\xA7\xA7\x00\x00\x00\x08\xFF\xFF\xFF\xFF\x00\x00\x00\x09"
                          "\x00\x00\x00\x04\xFF\xFF\xFF\xFD",
                          24),
              BytesOf(*data));
    KVIDataStream in(*data);
    ItemObject back;
    ASSERT_TRUE(in.FindObject(back, 9));
    EXPECT_EQ(-3, back.number);
}

TEST_F(KMClipboardTest, TypeStringsAreTheMimeFormatNames) {
    EXPECT_EQ(QStringLiteral("text/plain"), KMClipboard::GetMimeFormat(Text()));
    EXPECT_EQ(QStringLiteral("com.korvel.item.box"), KMClipboard::GetMimeFormat(Item()));
    // A type without a name of its own uses its number as text for the format.
    EXPECT_EQ(QStringLiteral("30"), KMClipboard::GetMimeFormat(KVClipboardType(30)));
}

// The board number is checked in each of the four calls, for values below and above the known
// boards, and a wrong one throws instead of falling back to the general clipboard.
TEST_F(KMClipboardTest, UnknownBoardIsAnError) {
    KVMemObject block = BlockOf("x");
    EXPECT_THROW(KVClipboard::PutData(Item(), block, 2), KVException);
    EXPECT_THROW(KVClipboard::HasData(Item(), -1), KVException);
    EXPECT_THROW(KVClipboard::GetData(Item(), 5), KVException);
    EXPECT_THROW(KVClipboard::Clear(3), KVException);
}

// Plain text is written under two formats, so that programs which look for the charset form find
// it too. Reading accepts that form alone as well, as the second half shows.
TEST_F(KMClipboardTest, PlainTextIsOfferedAsUTF8PlainTextToo) {
    KVClipboard::PutText("Zo\xC3\xAB");
    const QMimeData* now = System().mimeData();
    ASSERT_NE(nullptr, now);
    EXPECT_EQ(QByteArray("Zo\xC3\xAB"), now->data(QStringLiteral("text/plain;charset=utf-8")));
    EXPECT_EQ(QStringLiteral(u"Zoë"), now->text());
    // Another program's text offered only under the charset form.
    auto other = new QMimeData;
    other->setData(QStringLiteral("text/plain;charset=utf-8"), QByteArray("caf\xC3\xA9"));
    System().setMimeData(other);
    std::unique_ptr<KVMemObject> data = KVClipboard::GetData(Text());
    ASSERT_NE(nullptr, data);
    EXPECT_EQ("caf\xC3\xA9", BytesOf(*data));
}

// The paths an int32 count and length-prefixed strings, as KVIStream reads them.
std::vector<std::string> PathsOf(KVMemObject& block) {
    std::vector<std::string> paths;
    KVIStream in(block);
    in >> paths;
    return paths;
}

// The limit counts images, not URLs. In "60 with others" the 5 notes come first in the list and
// use up none of the 49 places, so the result runs from still0 to still48.
TEST_F(KMClipboardTest, FileNamesAreTheFirst49ImageFiles) {
    struct Case {
        const char* name;
        int images;
        int others;
        int expected;
    };
    const Case cases[] = {{"one image", 1, 0, 1}, {"images among others", 3, 4, 3}, {"49", 49, 0, 49},
                          {"50", 50, 0, 49},      {"60 with others", 60, 5, 49},    {"no image", 0, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        QList<QUrl> urls;
        for (int i = 0; i < c.others; ++i)
            urls.append(QUrl::fromLocalFile(QString("/tmp/notes%1.txt").arg(i)));
        for (int i = 0; i < c.images; ++i)
            urls.append(QUrl::fromLocalFile(QString("/tmp/still%1.png").arg(i)));
        data.setUrls(urls);
        // True in each case, even for "no image": the type counts as held as soon as there are
        // file URLs, so a caller must still expect null from GetDataForType.
        EXPECT_TRUE(KMClipboard::HoldsType(data, KVClipboardType::GetFileNamesType()));
        std::unique_ptr<KVMemObject> block =
            KMClipboard::GetDataForType(data, KVClipboardType::GetFileNamesType());
        if (c.expected == 0) {
            EXPECT_EQ(nullptr, block);
            continue;
        }
        ASSERT_NE(nullptr, block);
        const std::vector<std::string> paths = PathsOf(*block);
        ASSERT_EQ(static_cast<std::size_t>(c.expected), paths.size());
        EXPECT_EQ("/tmp/still0.png", paths.front());
        // Image numbers start at 0, so 3 expected paths end at still2; this also shows that the
        // order of the URLs is kept.
        EXPECT_EQ("/tmp/still" + std::to_string(c.expected - 1) + ".png", paths.back());
    }
}

TEST_F(KMClipboardTest, FileNamesPutOnABoardBecomeFileURLs) {
    KVMemObject block;
    {
        KVOStream out(block);
        out << std::vector<std::string>{"/tmp/a.png", "/tmp/b.gif"};
    }
    KVClipboard::PutData(KVClipboardType::GetFileNamesType(), block, KVClipboard::kDragBoard);
    // The stored paths are turned into URLs in the same order, and the board still answers to the
    // file names type afterwards.
    EXPECT_EQ((QList<QUrl>{QUrl::fromLocalFile("/tmp/a.png"), QUrl::fromLocalFile("/tmp/b.gif")}),
              Clipboard().GetDragData().urls());
    EXPECT_TRUE(KVClipboard::HasData(KVClipboardType::GetFileNamesType(), KVClipboard::kDragBoard));
    KVMemObject damaged = BlockOf("\x00\x00\x00\x05\x00");
    KVClipboard::PutData(KVClipboardType::GetFileNamesType(), damaged, KVClipboard::kDragBoard);
    EXPECT_TRUE(Clipboard().GetDragData().urls().isEmpty());
}

}  // namespace
