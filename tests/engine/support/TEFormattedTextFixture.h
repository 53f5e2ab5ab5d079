#pragma once
// An edit fixture for tests of edits that carry formats (copy and paste, undo): a mixed text in
// three sizes and three indents, and a reader of any document's text with each unit's point size
// and left indent, so a test compares what an edit leaves with what was there.

#include "tests/engine/support/TEEditFixture.h"

#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace TextEngine::Testing {

// What a reader sees of a document: its text and, per unit, the point size and left indent.
struct TextLook {
    std::u16string text;
    std::vector<std::int64_t> sizes;
    std::vector<std::int64_t> indents;
    friend bool operator==(const TextLook&, const TextLook&) = default;
};

void PrintTo(const TextLook& look, std::ostream* out);

std::u16string TextOf(MemoryRef document);
TextLook LookOf(MemoryRef document);

class FormattedTextFixture : public EditFixture {
protected:
    void TearDown() override;

    // A list of offset ranges, disposed of in TearDown.
    MemoryRef List(const std::vector<OffsetRange>& ranges);
    // A document the test made (null passes through), disposed of in TearDown unless dropped.
    MemoryRef Keep(MemoryRef doc);
    // Disposes of a kept document now.
    void Drop(MemoryRef doc);
    void Size(std::int64_t start, std::int64_t end, std::int16_t points);
    void Indent(std::int64_t start, std::int64_t end, std::int64_t indent);
    // "alpha beta\rgamma delta\repsilon" in three paragraphs indented 0, 20, 40, with sizes 12,
    // 18 over "ha be" and 24 over "ma del".
    void PutMixedText();

private:
    std::vector<MemoryRef> mLists;
    std::vector<MemoryRef> mMade;
};

}  // namespace TextEngine::Testing
