// Lines through embedded objects in narrow columns: an object is one character to the writer, so
// no line ever starts between its two units, whatever the column width and the kind of object.

#include "engine/embed/TEEmbedInsert.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/layout/TELineLayout.h"
#include "engine/shape/TEShape.h"
#include "tests/engine/support/TEEditFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

struct ObjectKind {
    const char* name;
    std::int64_t type;
    std::int64_t width;  // of the object's bounds (text-like objects: their empty width)

    friend void PrintTo(const ObjectKind& kind, std::ostream* out) { *out << kind.name; }
};

class EmbedLineBreakTest : public EditFixture, public ::testing::WithParamInterface<ObjectKind> {
protected:
    MemoryRef NewObject() {
        const ObjectKind& kind = GetParam();
        if (kind.type == kEmbedRect) {
            const Rect bounds{0, 0, 8, kind.width};
            return NewEmbedObject(Memory(), kEmbedRect, &bounds, 1, 0, 0, 0, StartUse::kNo);
        }
        MemoryRef object = NewEmbedObject(Memory(), kind.type, nullptr, 0, 0, 0, 0, StartUse::kNo);
        EmbedLock record(object);
        record->emptyWidth = static_cast<std::int16_t>(kind.width);
        return object;
    }

    // Lays the text out afresh in a column of the width; answers the lines' first offsets.
    std::vector<std::int64_t> LineStartsIn(std::int64_t column) {
        const Rect page{0, 0, 1000, column};
        SetShapeRect(Doc()->pageArea, &page);
        TextBlock* block = Block();
        LineRecord first;
        first.flags = kLineNewBlockFlags;
        SetLines({first});
        block->flags |= kBlockEditedFlags;
        ComputeLines(Doc(), block, nullptr, false);
        std::vector<std::int64_t> starts;
        for (const LineRecord& line : BlockLines(0)) starts.push_back(line.offset);
        return starts;
    }
};

TEST_P(EmbedLineBreakTest, NoLineStartsBetweenAnObjectsTwoUnits) {
    Put(u"ab cd efgh ij");
    // Objects inside a word, after a space, at the end of a word and alone between spaces.
    for (const std::int64_t offset : {13, 12, 11, 8, 6, 3, 1})
        InsertEmbedObject(DocRef(), NewObject(), offset, 0, nullptr, 0, 0);
    const std::u16string text = Text();
    ASSERT_EQ(text, u"a[]b []cd []ef[]gh []i[]j[]");
    for (std::int64_t column = 5; column <= 160; column += 5) {
        for (const std::int64_t start : LineStartsIn(column)) {
            ASSERT_GE(start, 0);
            ASSERT_LT(start, static_cast<std::int64_t>(text.size()));
            EXPECT_NE(text[static_cast<std::size_t>(start)], u']')
                << "a line starts inside the object at " << start << " in a column " << column << " wide";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EmbedLineBreakTest,
                         ::testing::Values(ObjectKind{"a box", kEmbedRect, 20},
                                           ObjectKind{"a wide box", kEmbedRect, 90},
                                           ObjectKind{"a bytes object", kEmbedBytes, 20},
                                           ObjectKind{"a label", kEmbedLabelText, 20}));

}  // namespace
}  // namespace TextEngine::Testing
