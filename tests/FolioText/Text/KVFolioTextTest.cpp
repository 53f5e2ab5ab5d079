#include "FolioText/Text/KVFolioData.h"
#include "FolioText/Text/KVFolioText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "FolioText/Paragraphs/KVNullParagraphDataMgr.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/TERecords.h"
#include "engine/shape/TEShape.h"
#include "tests/FolioText/support/FTTextFixture.h"

using namespace TextEngine;
using FolioTesting::InsertText;
using FolioTesting::TextOf;

namespace {

class KVFolioTextTest : public FolioTesting::FTTextFixture {};

std::int64_t HostWordOf(MemoryRef document) {
    DocInfo info{};
    GetDocInfo(document, &info);
    return info.infoShort5;
}

Rect PageAreaOf(MemoryRef document) {
    Rect bounds{};
    const MemoryLock lock(document);
    GetShapeBounds(lock.As<Document>()->pageArea, &bounds);
    return bounds;
}

std::u16string FontNameOf(MemoryRef document) {
    std::uint16_t name[kFontNameUnits] = {};
    GetFontName(document, name);
    return std::u16string(name + 1, name + 1 + std::min<int>(name[0], kFontNameUnits - 1));
}

std::vector<std::uint8_t> SettingsBytesOf(KVFolioText& text) {
    KVMemObject block;
    KVOStream out(block);
    out.WriteObject(text.GetFolioData());
    return FolioTesting::BytesOf(block);
}

void ChangeSettings(KVFolioText& text) {
    KVFolioData& data = text.GetFolioData();
    data.foregroundColor = KVColor(0x1111, 0x2222, 0x3333);
    data.invisiblesColor = KVColor(4, 5, 6);
    data.spacingMode = 12;
    data.reservedFlag = true;
    data.spellingData.AddIgnoredRange({2, 5});
    data.spellingData.AddIgnoredWord("Korvel");
    text.SetViewFollowsSurface(true);
    text.SetCenterHorizontally(true);
}

TEST_F(KVFolioTextTest, NewTextIsSetUpForTheTextObjects) {
    KVFolioText text;
    const MemoryRef document = text.GetEngineRef();
    EXPECT_EQ(0, text.GetTextSize());
    EXPECT_EQ(KVFolioText::kTextAttributes, GetAttributes(document) & KVFolioText::kTextAttributes);
    EXPECT_EQ(1, HostWordOf(document));
    // The view is 100 points wide from the origin; its bottom follows the laid-out text.
    const Rect view = PageAreaOf(document);
    EXPECT_EQ((Rect{0, 0, view.bottom, 100}), view);
    EXPECT_GT(view.bottom, 0);
    EXPECT_EQ(-2, GetTabOrigin(document));
    EXPECT_EQ(u"Courier Korvel", FontNameOf(document));
    EXPECT_EQ(1000, text.GetZoomLevel());
    EXPECT_TRUE(text.AreEventsEnabled());
    EXPECT_FALSE(text.IsReadOnly());
    EXPECT_EQ(nullptr, text.GetUndoMgr());
    EXPECT_EQ(&text, GetOwner(document));
    EXPECT_EQ(&KVNullParagraphDataMgr::GetShared(), text.GetParagraphDataMgr());
    EXPECT_EQ(text.GetParagraphDataMgr(), KVFolioText().GetParagraphDataMgr());
}

void OwnersOffsetChange(Document*, std::int64_t, std::int64_t) {}

TEST_F(KVFolioTextTest, ABorrowedDocumentKeepsItsSettings) {
    KVFolioWrapper owner;
    const MemoryRef document = owner.GetEngineRef();
    InsertText(document, "borrowed");
    HookTable hooks{};
    GetHooks(document, &hooks);
    hooks.offsetChangedProc = OwnersOffsetChange;
    SetHooks(document, &hooks, TextInvalidation::kKeep);
    const std::int64_t hookWrites = GetHookWriteCount(document);
    const std::int64_t attributes = GetAttributes(document);
    const std::int64_t tabOrigin = GetTabOrigin(document);
    const Rect pageArea = PageAreaOf(document);
    const std::u16string font = FontNameOf(document);
    {
        KVFolioText text(document, KVFolioWrapper::Ownership::kBorrow, nullptr);
        EXPECT_TRUE(text.AreEventsEnabled());
    }
    EXPECT_EQ(attributes, GetAttributes(document));
    EXPECT_EQ(tabOrigin, GetTabOrigin(document));
    EXPECT_EQ(pageArea, PageAreaOf(document));
    EXPECT_EQ(0, HostWordOf(document));
    EXPECT_EQ(font, FontNameOf(document));
    EXPECT_EQ(&owner, GetOwner(document));
    EXPECT_EQ("borrowed", TextOf(owner));
    EXPECT_EQ(hookWrites, GetHookWriteCount(document));
    GetHooks(document, &hooks);
    EXPECT_EQ(&OwnersOffsetChange, hooks.offsetChangedProc);
}

TEST_F(KVFolioTextTest, WriteThenReadRestoresTheSettingsByteForByte) {
    KVFolioText written;
    InsertText(written.GetEngineRef(), "the new text");
    ChangeSettings(written);
    KVMemObject block;
    {
        KVOStream out(block);
        out.WriteObject(written);
    }
    KVFolioText read;
    InsertText(read.GetEngineRef(), "text read over");
    KVIStream in(block);
    in.ReadObject(read);
    EXPECT_EQ("the new text", TextOf(read));
    EXPECT_EQ(SettingsBytesOf(written), SettingsBytesOf(read));
    EXPECT_EQ(1, HostWordOf(read.GetEngineRef()));
    EXPECT_TRUE(read.AreEventsEnabled());
    EXPECT_TRUE(written.AreEventsEnabled());
}

TEST_F(KVFolioTextTest, ACopyCarriesTextAndSettings) {
    KVFolioText original;
    InsertText(original.GetEngineRef(), "copied text");
    ChangeSettings(original);
    KVFolioText copy(original);
    EXPECT_NE(original.GetEngineRef(), copy.GetEngineRef());
    EXPECT_EQ("copied text", TextOf(copy));
    EXPECT_EQ(SettingsBytesOf(original), SettingsBytesOf(copy));
    EXPECT_TRUE(copy.GetViewFollowsSurface());
    EXPECT_TRUE(copy.GetCenterHorizontally());
    EXPECT_EQ(&copy, GetOwner(copy.GetEngineRef()));
}

// Pages of three 12-point lines repeating down the page area.
void MakePaged(KVFolioText& text) {
    const MemoryRef document = text.GetEngineRef();
    const Rect page{0, 0, 36, 100};
    const Shape area = NewShape(GetMemoryGlobals(document), &page);
    SetAreas(document, nullptr, area, nullptr);
    DisposeShape(area);
    DocInfo info{};
    GetDocInfo(document, &info);
    info.flags |= kPagesRepeatDown;
    SetDocInfo(document, &info, TextInvalidation::kInvalidate, 0);
}

// The same pages whether a page lies inside one text block or across several. A block of one line
// that starts the next page once ended the page at its end, taking that line in.
TEST_F(KVFolioTextTest, PageRangesFollowThePages) {
    for (const std::int64_t blockSize : {10240, 8, 5}) {
        SCOPED_TRACE(blockSize);
        Globals()->largestBlock = blockSize;
        KVFolioText text;
        MakePaged(text);
        InsertText(text.GetEngineRef(), "l0\rl1\rl2\rl3\rl4\rl5\rl6");
        EXPECT_EQ(KVGenericRange<int>(0, 9), text.GetPageRange(0));
        EXPECT_EQ(KVGenericRange<int>(9, 18), text.GetPageRange(1));
        EXPECT_EQ(KVGenericRange<int>(18, 20), text.GetPageRange(2));
        EXPECT_EQ(KVGenericRange<int>(18, 20), text.GetPageRange(7));
    }
}

TEST_F(KVFolioTextTest, TheVisibleRangeRunsFromCornerToCorner) {
    KVFolioText text;
    MakePaged(text);
    const MemoryRef document = text.GetEngineRef();
    InsertText(document, "l0\rl1\rl2\rl3\rl4\rl5\rl6");
    // From the second line's top left to the end of the third line.
    const Rect visible{12, 0, 35, 100};
    const Shape area = NewShape(GetMemoryGlobals(document), &visible);
    SetAreas(document, area, nullptr, nullptr);
    DisposeShape(area);
    EXPECT_EQ(3, text.GetOffsetFromPoint({0, 12}));
    EXPECT_EQ(KVGenericRange<int>(3, 8), text.GetVisibleRange());
}

void SetVisibleArea(MemoryRef document, const Rect& visible) {
    const Shape area = NewShape(GetMemoryGlobals(document), &visible);
    SetAreas(document, area, nullptr, nullptr);
    DisposeShape(area);
}

// The range read from the pages holds the visible range wherever the view lies: on a page, in the
// gap between pages (where the nearest line may lie on either), across pages, past the text's end,
// one line high or several pages high.
TEST_F(KVFolioTextTest, TheVisiblePagesHoldTheVisibleText) {
    for (const auto& [blockSize, gap] :
         {std::pair<std::int64_t, std::int64_t>{10240, 0}, {8, 0}, {5, 0}, {10240, 30}, {5, 30}}) {
        Globals()->largestBlock = blockSize;
        KVFolioText text;
        MakePaged(text);
        const MemoryRef document = text.GetEngineRef();
        DocInfo info{};
        GetDocInfo(document, &info);
        info.verticalGap = gap;
        SetDocInfo(document, &info, TextInvalidation::kInvalidate, 0);
        InsertText(document, "l0\rl1\rl2\rl3\rl4\rl5\rl6\rl7\rl8\rl9\rla\rlb\rlc");
        for (std::int64_t top = 0; top <= 300; top += 4) {
            for (const std::int64_t height : {1, 12, 35, 50, 80}) {
                SCOPED_TRACE(testing::Message() << "block " << blockSize << ", gap " << gap << ", top " << top
                                                << ", height " << height);
                SetVisibleArea(document, {top, 0, top + height, 100});
                const KVGenericRange<int> visible = text.GetVisibleRange();
                const std::optional<KVGenericRange<int>> pages = text.GetVisiblePagesRange();
                ASSERT_TRUE(pages.has_value());
                EXPECT_LE(pages->start, visible.start);
                EXPECT_GE(pages->end, visible.end);
            }
        }
    }
}

TEST_F(KVFolioTextTest, PagesThatDoNotRepeatDownTellNoVisiblePages) {
    KVFolioText text;
    const MemoryRef document = text.GetEngineRef();
    InsertText(document, "l0\rl1\rl2");
    SetVisibleArea(document, {0, 0, 20, 100});
    EXPECT_FALSE(text.GetVisiblePagesRange().has_value());
    MakePaged(text);
    EXPECT_TRUE(text.GetVisiblePagesRange().has_value());
}

// A text that notes whether events were on while its data part was written and read.
class ProbedText : public KVFolioText {
public:
    bool eventsWhileWriting = true;
    bool eventsWhileReading = true;

protected:
    void WriteData(KVOStream& stream) override {
        eventsWhileWriting = AreEventsEnabled();
        KVFolioText::WriteData(stream);
    }
    void ReadData(KVIStream& stream) override {
        eventsWhileReading = AreEventsEnabled();
        KVFolioText::ReadData(stream);
    }
};

TEST_F(KVFolioTextTest, EventsAreOffWhileTheTextIsStreamed) {
    ProbedText text;
    KVFolioText copy(text);
    text.CopyFrom(copy);
    EXPECT_FALSE(text.eventsWhileReading);
    KVMemObject block;
    KVOStream out(block);
    out.WriteObject(text);
    EXPECT_FALSE(text.eventsWhileWriting);
    EXPECT_TRUE(text.AreEventsEnabled());
}

TEST_F(KVFolioTextTest, ADamagedStreamLeavesEventsOn) {
    KVMemObject block;
    {
        KVOStream out(block);
        out << std::int32_t{12};
        out.WriteBytes("not a text!!", 12);
    }
    KVFolioText text;
    KVIStream in(block);
    EXPECT_THROW(in.ReadObject(text), KVFileException);
    EXPECT_TRUE(text.AreEventsEnabled());
}

class DestructionCounter : public KVObserver {
public:
    void Notify(const KVNotification& notification) override {
        if (notification.GetSender() == sender) ++count;
    }
    const void* sender = nullptr;
    int count = 0;
};

TEST_F(KVFolioTextTest, DestructionIsAnnouncedOnce) {
    DestructionCounter counter;
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    center.AddObserver(&counter, kKVSubjectWasDestroyed);
    {
        KVFolioText text;
        // The interface part is the sender: receivers compare it with the text they hold.
        counter.sender = static_cast<const KVTextInterface*>(&text);
        ASSERT_EQ(counter.sender, text.GetSubjectSender());
        EXPECT_EQ(0, counter.count);
    }
    center.RemoveObserver(&counter);
    EXPECT_EQ(1, counter.count);
}

}  // namespace
