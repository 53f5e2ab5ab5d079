// A rich text read from the file lays itself out once when the read ends: its lines must be those a
// text made by editing and laid out afresh has, whatever its paragraphs' formats.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Rich/KVRTText.h"
#include "engine/document/TEDocument.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TELineQueries.h"
#include "engine/text/TETextBlock.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Text/KVXMLText.h"

namespace {

using namespace TextEngine;

using Line = std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t>;

// Every line of the text as it stands, nothing laid out first: start, rectangle top, bottom, left,
// right; a block still waiting for its lines shows as one line at -1.
std::vector<Line> LinesOf(KVFolioText& text) {
    std::vector<Line> lines;
    MemoryLock docLock(text.GetEngineRef());
    Document* doc = docLock.As<Document>();
    MemoryLock lock(doc->blocks);
    const TextBlock* blocks = lock.As<TextBlock>();
    for (std::int64_t b = 0; b < GetRecordCount(doc->blocks); ++b) {
        if (blocks[b].flags & kBlockNeedsLayout) lines.emplace_back(-1, blocks[b].begin, 0, 0, 0);
        const BlockLineView view(blocks[b]);
        for (std::int64_t i = 0; i < view.Count(); ++i) {
            const LineInfo line = view.Info(i);
            lines.emplace_back(line.start, line.rect.top, line.rect.bottom, line.rect.left, line.rect.right);
        }
    }
    return lines;
}

void LayOutAll(KVFolioText& text) {
    MemoryLock docLock(text.GetEngineRef());
    LayoutText(docLock.As<Document>());
}

class KVXMLReadLayoutTest : public FolioTesting::FTTextFixture {};

// A text of paragraphs of seeded lengths, indents, alignments, spacing and run sizes, made by
// edits as a writer makes it.
std::unique_ptr<KVRTText> MakeText(unsigned seed) {
    std::mt19937 random(seed);
    const auto pick = [&random](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    auto text = std::make_unique<KVRTText>();
    const int paragraphs = pick(8, 40);
    std::string content;
    for (int p = 0; p < paragraphs; ++p) {
        if (p > 0) content += "\r";
        const int words = pick(0, 60);
        for (int w = 0; w < words; ++w)
            content += (w ? " " : "") + std::string(pick(1, 9), char('a' + pick(0, 25)));
    }
    text->SetText(KVString(content), KVRangeSpec(0, 0));
    int start = 0;
    for (int p = 0; p < paragraphs; ++p) {
        const int end = text->GetParagraphRange(start).end;
        KVParagraphDesc desc = KVParagraphDesc::MakeIndents(pick(0, 72), pick(0, 144), pick(0, 200));
        desc.SetAlignment(pick(0, 2));
        desc.SetSpaceBefore(pick(0, 24));
        text->SetParagraphDesc(desc, KVRangeSpec(start));
        if (end - start > 4) {
            KVFontDesc font;
            font.SetSize(pick(9, 30));
            const int from = start + pick(0, (end - start) / 2);
            text->ApplyFontDesc(font, KVRangeSpec(from, from + pick(1, end - from)),
                                KVFolioText::UndoRecording::kNone);
        }
        start = end;
    }
    return text;
}

std::string Write(KVFolioText& text) {
    auto document = xmltest::Create("Korvel");
    KVXMLText codec(*document, &text);
    codec.WriteElement("Content", {});
    return xmltest::Serialise(*document);
}

TEST_F(KVXMLReadLayoutTest, AReadTextHasTheLinesOfTheSameTextLaidOutAfresh) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        const std::unique_ptr<KVRTText> made = MakeText(seed);
        const std::string written = Write(*made);
        KVRTText read;
        auto document = xmltest::Parse(written);
        KVXMLText codec(*document, &read);
        codec.ReadElement("Content");
        ASSERT_EQ(read.GetTextLength(), made->GetTextLength());
        EXPECT_EQ(Write(read), written);
        // The text as edited, its lines all laid out; the text read as the read left it.
        LayOutAll(*made);
        const std::vector<Line> expected = LinesOf(*made);
        ASSERT_GT(expected.size(), 8u);
        EXPECT_EQ(LinesOf(read), expected);
    }
}

}  // namespace
