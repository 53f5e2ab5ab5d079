// The clipboard facade over a replaceable implementation: text, raw data and stream objects.
#include "Common/UI/KVClipboard.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/UI/KVClipboardImp.h"
#include "tests/Common/Streams/KVStreamTestSupport.h"

using kvstreamtest::BytesOf;
using kvstreamtest::LambdaObject;
using kvtest::ToHex;

namespace {

// Two boards of bytes keyed by type string; counts the text-length calls of the base PutText.
class MemoryClipboard : public KVClipboardImp {
public:
    using Board = std::map<std::string, std::string>;

    bool HasData(const KVClipboardType& type, int board) override {
        auto it = boards[board].find(type.GetString().StdString());
        return it != boards[board].end() && !it->second.empty();
    }
    void PutData(const KVClipboardType& type, KVMemObject& data, int board) override {
        boards[board][type.GetString().StdString()] = std::string(
            reinterpret_cast<const char*>(data.GetData()), static_cast<std::size_t>(data.GetLength()));
        positionsGiven.push_back(data.GetPosition());
    }
    std::unique_ptr<KVMemObject> GetData(const KVClipboardType& type, int board) override {
        auto it = boards[board].find(type.GetString().StdString());
        if (it == boards[board].end()) return nullptr;
        auto block = std::make_unique<KVMemObject>();
        block->Write(it->second.data(), static_cast<int>(it->second.size()));
        block->SetPosition(0);
        return block;
    }
    void Clear(int board) override { boards[board].clear(); }
    int GetTextLength(const KVString& text) override {
        ++textLengthCalls;
        return KVClipboardImp::GetTextLength(text);
    }

    std::map<int, Board> boards;
    std::vector<int> positionsGiven;
    int textLengthCalls = 0;
};

class ClipboardTest : public testing::Test {
protected:
    void SetUp() override {
        auto clipboard = std::make_unique<MemoryClipboard>();
        mClipboard = clipboard.get();
        KVClipboardImp::SetInstance(std::move(clipboard));
    }
    void TearDown() override { KVClipboardImp::Reset(); }

    MemoryClipboard& Board() { return *mClipboard; }

private:
    MemoryClipboard* mClipboard = nullptr;
};

// An object with stream id 7 whose record is one int32 and one string.
class NoteObject : public LambdaObject {
public:
    NoteObject() {
        onWrite = [this](KVOStream& s) { s << number << text; };
        onRead = [this](KVIStream& s) { s >> number >> text; };
    }
    std::int32_t number = 0;
    std::string text;
};

TEST_F(ClipboardTest, PutTextPutsItsBytesUnderThePlainTextType) {
    KVClipboard::PutText("Int. \xC3\xA9t\xC3\xA9");
    EXPECT_EQ("Int. \xC3\xA9t\xC3\xA9", Board().boards[0]["public.utf8-plain-text"]);
    EXPECT_EQ(1, Board().textLengthCalls);
    EXPECT_EQ(std::vector<int>{0}, Board().positionsGiven);
    EXPECT_TRUE(KVClipboard::HasData(KVClipboardType::GetPlainTextType()));
    EXPECT_FALSE(KVClipboard::HasData(KVClipboardType::GetPlainTextType(), KVClipboard::kDragBoard));
}

TEST_F(ClipboardTest, PutObjectWritesADataStream) {
    NoteObject note;
    note.SetStreamID(7);
    note.number = 3;
    note.text = std::string("ab");
    KVClipboard::PutObject(KVClipboardType::GetBoardItemType(), note, KVClipboard::kDragBoard);
    std::unique_ptr<KVMemObject> data =
        KVClipboard::GetData(KVClipboardType::GetBoardItemType(), KVClipboard::kDragBoard);
    ASSERT_NE(nullptr, data);
    // Header (signature, first link 8), link word, stream id, record of 10 bytes.
    EXPECT_EQ(
        "a7 a7 a7 a7 00 00 00 08 ff ff ff ff 00 00 00 07 "
        "00 00 00 0a 00 00 00 03 00 00 00 02 61 62",
        ToHex(BytesOf(*data)));
    EXPECT_EQ(std::vector<int>{0}, Board().positionsGiven);
    EXPECT_EQ(nullptr, KVClipboard::GetData(KVClipboardType::GetBoardItemType(), KVClipboard::kGeneralBoard));
}

TEST_F(ClipboardTest, PutObjectThenGetDataRoundTrips) {
    NoteObject note;
    note.SetStreamID(12);
    note.number = -40;
    note.text = "EXT. ROOF";
    KVClipboard::PutObject(KVClipboardType::GetBoardItemType(), note);
    std::unique_ptr<KVMemObject> data = KVClipboard::GetData(KVClipboardType::GetBoardItemType());
    ASSERT_NE(nullptr, data);
    KVIDataStream in(*data);
    ASSERT_TRUE(in.HasFileSignature());
    NoteObject back;
    ASSERT_TRUE(in.FindObject(back, 12));
    EXPECT_EQ(-40, back.number);
    EXPECT_EQ("EXT. ROOF", back.text);
}

TEST_F(ClipboardTest, PuttingKeepsTheOtherTypesUntilCleared) {
    KVMemObject box;
    box.Write("\x01\x02", 2);
    KVClipboard::PutData(KVClipboardType::GetBoardItemType(), box);
    KVClipboard::PutText("plain");
    EXPECT_TRUE(KVClipboard::HasData(KVClipboardType::GetBoardItemType()));
    EXPECT_TRUE(KVClipboard::HasData(KVClipboardType::GetPlainTextType()));
    KVClipboard::Clear();
    EXPECT_FALSE(KVClipboard::HasData(KVClipboardType::GetBoardItemType()));
    EXPECT_FALSE(KVClipboard::HasData(KVClipboardType::GetPlainTextType()));
    EXPECT_EQ(nullptr, KVClipboard::GetData(KVClipboardType::GetPlainTextType()));
}

// A clipboard whose text length counts the characters up to a limit, or overstates it.
class LengthClipboard : public MemoryClipboard {
public:
    explicit LengthClipboard(int length) : mLength(length) {}
    int GetTextLength(const KVString&) override { return mLength; }

private:
    int mLength;
};

TEST(ClipboardPutText, TakesTheImplementationsLengthButNeverReadsPastTheText) {
    LengthClipboard shorter(3);
    shorter.PutText("abcdef", 0);
    EXPECT_EQ("abc", shorter.boards[0]["public.utf8-plain-text"]);
    LengthClipboard longer(1000);  // read past the end before
    longer.PutText("abc", 0);
    EXPECT_EQ("abc", longer.boards[0]["public.utf8-plain-text"]);
}

TEST(ClipboardWithoutImplementation, ReportsAMissingServiceClearly) {
    KVClipboardImp::Reset();
    EXPECT_THROW(KVClipboard::PutText("x"), KVException);
    EXPECT_THROW(KVClipboard::HasData(KVClipboardType::GetPlainTextType()), KVException);
}

}  // namespace
