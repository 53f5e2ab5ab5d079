/*
 * Drives the callback through which the text engine asks about embedded objects, and checks which
 * requests reach the text's message handler. The fixture owns a text holding "abc"; a test
 * installs a handler, inserts a reference and calls the callback with an engine command. The
 * recording handler notes its calls in a list owned by the fixture, so an empty list proves that a
 * request was turned away earlier. Measuring and drawing depend on state set on the text and on
 * the graphics factory, which tests set and clear again. The header handler, the default handler
 * and the zoom scaling are tested directly.
 */
#include "FolioText/Embedded/KVEmbeddedRefCallback.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedHeaderMsgHandler.h"
#include "FolioText/Embedded/KVEmbeddedKVTextMsgHandler.h"
#include "FolioText/Embedded/KVEmbeddedRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/embed/TEEmbedObject.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/FolioText/support/FTTextFixture.h"

using FolioTesting::InsertText;

namespace {

// Records what the callback asked; serves every type but 6.
class RecordingHandler : public KVEmbeddedRefMsgHandler {
public:
    explicit RecordingHandler(std::vector<std::string>& calls) : mCalls(calls) {}
    bool HandlesRefType(int type) const override { return type != 6; }
    void DrawRef(int, const int&, KVFolioText&, TextEngine::MemoryRef, KVGraphics&,
                 const KVGenericRect<int>& rect) const override {
        mCalls.push_back("draw " + std::to_string(rect.width) + "x" + std::to_string(rect.height));
    }
    KVGenericDimension<int> GetRefSize(int, KVFolioText&, TextEngine::MemoryRef) const override {
        // The methods are const, yet can append because mCalls is a reference to the fixture's
        // vector, which must outlive the handler.
        mCalls.push_back("size");
        return {40, 20};
    }
    void RetainRef(int, KVFolioText&, TextEngine::MemoryRef) const override { mCalls.push_back("retain"); }
    void ReleaseRef(int, KVFolioText&, TextEngine::MemoryRef) const override { mCalls.push_back("release"); }

private:
    std::vector<std::string>& mCalls;
};

class KVEmbeddedRefCallbackTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FolioTesting::FTTextFixture::SetUp();
        mText = std::make_unique<KVFolioText>();
        InsertText(mText->GetEngineRef(), "abc");
    }
    void TearDown() override {
        // The text goes first, while the base fixture is still set up and mCalls still exists for
        // a handler that may be told of releases.
        mText.reset();
        FolioTesting::FTTextFixture::TearDown();
    }

    // The exchange takes the pointer by name, so whatever it leaves in the parameter is destroyed
    // when Install returns.
    void Install(std::unique_ptr<KVEmbeddedRefMsgHandler> handler) { mText->ExchangeMsgHandler(handler); }

    TextEngine::MemoryRef Insert(int type) {
        KVEmbeddedRef reference(type, 0, 0);
        return mText->InsertEmbeddedRef(reference, KVRangeSpec(1, 1));
    }

    std::int64_t Call(TextEngine::MemoryRef record, std::int64_t command, void* argument = nullptr,
                      std::int64_t kind = TextEngine::kEmbedBytes) {
        // The callback takes a plain document pointer, so the text's memory stays locked until the
        // call has returned.
        const TextEngine::MemoryLock lock(mText->GetEngineRef());
        return KVEmbeddedRefCallback(lock.As<TextEngine::Document>(), record, kind, command, 0, argument,
                                     nullptr);
    }

    std::unique_ptr<KVFolioText> mText;
    std::vector<std::string> mCalls;
};

}  // namespace

TEST_F(KVEmbeddedRefCallbackTest, MeasuringAndDrawingOnlyInsideADrawingPass) {
    Install(std::make_unique<RecordingHandler>(mCalls));
    const TextEngine::MemoryRef record = Insert(kImageType);
    TextEngine::Rect rect{0, 0, 10, 30};  // top, left, bottom, right
    EXPECT_EQ(Call(record, TextEngine::kEmbedVerbMeasure), 0);
    EXPECT_EQ(Call(record, TextEngine::kEmbedVerbDraw, &rect), 0);
    EXPECT_TRUE(mCalls.empty());

    // From here the text counts as being drawn, and the same measure command that gave 0 above now
    // gives 1 and reaches the handler.
    TextEngine::SetExternalDrawing(mText->GetEngineRef());
    EXPECT_EQ(Call(record, TextEngine::kEmbedVerbMeasure), 1);
    // Without a platform nothing draws.
    EXPECT_EQ(Call(record, TextEngine::kEmbedVerbDraw, &rect), 0);
    // The factory is shared by the whole program, so it is reset after the draw to keep the fake
    // out of other tests.
    KVGraphicsFactory::SetInstance(std::make_unique<kvtest::FakeGraphicsFactory>());
    EXPECT_EQ(Call(record, TextEngine::kEmbedVerbDraw, &rect), 1);
    KVGraphicsFactory::Reset();
    TextEngine::ClearExternalDrawing(mText->GetEngineRef());
    // The engine rectangle is top, left, bottom, right, so {0, 0, 10, 30} arrives as 30 wide and
    // 10 high. A single draw entry shows that the attempt without a factory did not get as far as
    // the handler.
    EXPECT_EQ(mCalls, (std::vector<std::string>{"size", "draw 30x10"}));
    const TextEngine::EmbedLock lock(record);
    // Measuring also writes the handler's 40 by 20 into the embedded object, where the engine can
    // read it.
    EXPECT_EQ(lock->width, 40);
    EXPECT_EQ(lock->height, 20);
}

TEST_F(KVEmbeddedRefCallbackTest, CommandsReachTheirOperations) {
    Install(std::make_unique<RecordingHandler>(mCalls));
    const TextEngine::MemoryRef record = Insert(kNoteAnchorType);
    std::int64_t offset = 1;
    // The base takes presses and double clicks; drags and releases it does not.
    const struct {
        std::int64_t command;
        bool answered;
    } mouse[] = {{8, true}, {9, false}, {10, false}, {11, true}};
    for (const auto& c : mouse) {
        const std::int64_t answer = Call(record, c.command, &offset);
        if (!c.answered) {
            EXPECT_EQ(answer, 0) << c.command;
        }
    }
    for (std::int64_t unused : {4, 5, 6, 7, 14}) EXPECT_EQ(Call(record, unused), 0) << unused;
    EXPECT_TRUE(mCalls.empty());
    TextEngine::MemoryRef copy = nullptr;
    {
        const TextEngine::MemoryLock lock(mText->GetEngineRef());
        // Passing the callback lets the duplication report the new copy, which gives the "retain"
        // entry checked at the end.
        copy =
            TextEngine::DuplicateEmbedObject(lock.As<TextEngine::Document>(), record, &KVEmbeddedRefCallback);
    }
    // The engine's own duplication gave the copy bytes of its own before the handler was told.
    EXPECT_NE(TextEngine::EmbedLock(copy)->data, nullptr);
    // With shared bytes, disposing of the copy's data would also take away the original's.
    EXPECT_NE(TextEngine::EmbedLock(copy)->data, TextEngine::EmbedLock(record)->data);
    // The copy was not inserted into the text, so the test frees it: its data first, through the
    // callback that needs the record, then the record itself.
    EXPECT_EQ(Call(copy, TextEngine::kEmbedVerbDisposeData), 0);
    TextEngine::DisposeMemory(copy);
    EXPECT_EQ(mCalls, (std::vector<std::string>{"retain", "release"}));
}

TEST_F(KVEmbeddedRefCallbackTest, UnservedCallsGoToTheDefaultProcedure) {
    Install(std::make_unique<RecordingHandler>(mCalls));
    // A type the handler does not serve, and a record that is not of the program-defined kind.
    const TextEngine::MemoryRef unserved = Insert(6);
    const TextEngine::MemoryRef served = Insert(kImageType);
    // The drawing pass is switched on so that being outside one cannot be the reason why the
    // handler is not asked.
    TextEngine::SetExternalDrawing(mText->GetEngineRef());
    Call(unserved, TextEngine::kEmbedVerbMeasure);
    Call(served, TextEngine::kEmbedVerbMeasure, nullptr, TextEngine::kEmbedRect);
    // No text: the engine's procedure for a document nobody owns.
    EXPECT_EQ(KVEmbeddedRefCallback(nullptr, unserved, TextEngine::kEmbedBytes, TextEngine::kEmbedVerbMeasure,
                                    0, nullptr, nullptr),
              0);
    TextEngine::ClearExternalDrawing(mText->GetEngineRef());
    EXPECT_TRUE(mCalls.empty());
}

TEST_F(KVEmbeddedRefCallbackTest, HeaderFieldPressSelectsTheField) {
    Install(std::make_unique<KVEmbeddedHeaderMsgHandler>());
    const TextEngine::MemoryRef record = Insert(kHeaderFieldType);
    std::int64_t offset = 1;
    // Command 9 is declined and leaves the selection alone. Command 8 is taken and moves the start
    // of the selection to the field's offset, 1.
    EXPECT_FALSE(
        mText->GetEmbeddedMsgHandler()->HandleMouseEvent(kHeaderFieldType, *mText, record, offset, 9));
    EXPECT_EQ(mText->GetSelection(), (KVGenericRange<int>{3, 3}));
    EXPECT_TRUE(
        mText->GetEmbeddedMsgHandler()->HandleMouseEvent(kHeaderFieldType, *mText, record, offset, 8));
    EXPECT_EQ(mText->GetSelection(), (KVGenericRange<int>{1, 3}));
    EXPECT_FALSE(mText->GetEmbeddedMsgHandler()->HandlesRefType(kImageType));
}

TEST_F(KVEmbeddedRefCallbackTest, EveryTextServesImagesOnly) {
    // No handler is installed here, so this is the one a new text starts with.
    const KVEmbeddedRefMsgHandler* handler = mText->GetEmbeddedMsgHandler();
    for (int type = 0; type <= 7; ++type)
        EXPECT_EQ(handler->HandlesRefType(type), type == kImageType) << type;
}

TEST(KVEmbeddedRefDrawingTest, RectanglesAreScaledByTheGraphicsZoom) {
    using KVEmbeddedRefDrawing::ScaleToGraphics;
    // A zoom of 1000 leaves the rectangle as it is, and 2000 halves it.
    EXPECT_EQ(ScaleToGraphics({10, 20, 30, 40}, 1000), (KVGenericRect<int>{10, 20, 30, 40}));
    EXPECT_EQ(ScaleToGraphics({10, 20, 30, 40}, 2000), (KVGenericRect<int>{5, 10, 15, 20}));
    // Half of 3 is 1.5: the position becomes 2 and the extent 1, so the far edge lands on 3,
    // exactly half of 6.
    EXPECT_EQ(ScaleToGraphics({3, 3, 3, 3}, 2000), (KVGenericRect<int>{2, 2, 1, 1}));
    // A negative extent is turned positive.
    EXPECT_EQ(ScaleToGraphics({10, 10, -4, -6}, 1000), (KVGenericRect<int>{6, 4, 4, 6}));
}
