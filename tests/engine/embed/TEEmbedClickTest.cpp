// Mouse selection on an embedded object: a press, a move and a release on the object reach the
// object's callback as its click verbs instead of selecting text.

#include "engine/embed/TEEmbedInsert.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/embed/TEEmbedQueries.h"
#include "engine/select/TEMouse.h"
#include "engine/select/TESelection.h"
#include "tests/engine/support/TEPointerFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace TextEngine::Testing {
namespace {

// Global because the callback is a plain function with no way to reach the fixture. SetUp empties
// it, so each test sees only its own verbs.
std::vector<std::int64_t> sVerbs;

std::int64_t RecordingProc(Document* doc, MemoryRef object, std::int64_t type, std::int64_t verb,
                           std::int64_t userValue, void* argument, void* extra) {
    // Depends on the click verbs having neighbouring values, with mouse down lowest and double
    // click highest. Other verbs go unrecorded, and every verb is still passed on, so the object
    // behaves as it would with the default procedure.
    if (verb >= kEmbedVerbMouseDown && verb <= kEmbedVerbDoubleClick) sVerbs.push_back(verb);
    return DefaultEmbedProc(doc, object, type, verb, userValue, argument, extra);
}

// The offset is where the object goes in and so also the offset of the first of its two units.
struct ObjectPlace {
    const char16_t* text;
    std::int64_t offset;
};

class EmbedClickFixture : public PointerFixture {
protected:
    void SetUp() override {
        PointerFixture::SetUp();
        sVerbs.clear();
    }

    // The box is 8 high and 20 wide. No test disposes of it once it is in the document.
    MemoryRef InsertBox(std::int64_t offset) {
        const Rect bounds{0, 0, 8, 20};
        MemoryRef object = NewEmbedObject(Memory(), kEmbedRect, &bounds, 1, 0, 0, 0, StartUse::kNo);
        InsertEmbedObject(DocRef(), object, offset, 0, &RecordingProc, 0, 0);
        return object;
    }

    Point CentreOf(MemoryRef object, std::int64_t offset) {
        Rect rect;
        GetEmbedRect(Doc(), object, offset, &rect);
        return Point{(rect.top + rect.bottom) / 2, (rect.left + rect.right) / 2};
    }
};

class EmbedClickTest : public EmbedClickFixture, public ::testing::WithParamInterface<ObjectPlace> {};

// The box is 20 wide, so moving one to the right of its centre stays on the object and yields the
// still-down verb.
TEST_P(EmbedClickTest, DraggingOnTheObjectHandsItTheClickVerbs) {
    Write(GetParam().text);
    const std::int64_t at = GetParam().offset;
    MemoryRef object = InsertBox(at);
    const Point centre = CentreOf(object, at);
    EXPECT_NE(Down(centre.v, centre.h), 0) << "the object took the press";
    EXPECT_NE(Move(centre.v, centre.h + 1), 0);
    EXPECT_NE(Up(), 0);
    EXPECT_EQ(sVerbs,
              (std::vector<std::int64_t>{kEmbedVerbMouseDown, kEmbedVerbMouseStillDown, kEmbedVerbMouseUp}));
    EXPECT_EQ(Selection(), (std::vector<OffsetRange>{{at, at + 2}})) << "the press selected the object";
}

TEST_P(EmbedClickTest, ADoubleClickOnTheObjectIsItsDoubleClickVerb) {
    Write(GetParam().text);
    const std::int64_t at = GetParam().offset;
    const Point centre = CentreOf(InsertBox(at), at);
    Down(centre.v, centre.h, kMouseDoubleClick);
    ASSERT_FALSE(sVerbs.empty());
    // Only the first verb is checked; what may follow it is left open.
    EXPECT_EQ(sVerbs.front(), kEmbedVerbDoubleClick);
}

// The object starts the text, stands inside it, or starts the second paragraph, just after the
// return at offset 2.
INSTANTIATE_TEST_SUITE_P(Places, EmbedClickTest,
                         ::testing::Values(ObjectPlace{u"ab", 0}, ObjectPlace{u"ab", 1},
                                           ObjectPlace{u"ab\rcd", 3}));

TEST_F(EmbedClickFixture, APressBesideAnObjectStillSelectsText) {
    Write(u"abcdef");
    MemoryRef object = InsertBox(0);
    Rect rect;
    GetEmbedRect(Doc(), object, 0, &rect);
    // Just above the object's bottom edge and 35 past its right side, so the press is level with
    // the object but not on it.
    Click(rect.bottom - 1, rect.right + 35);
    EXPECT_TRUE(sVerbs.empty());
    EXPECT_EQ(Selection().size(), 1u);
    EXPECT_EQ(Selection().front().start, Selection().front().end) << "a caret in the text";
}

}  // namespace
}  // namespace TextEngine::Testing
