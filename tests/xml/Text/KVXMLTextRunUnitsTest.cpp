// A "Text" run written from the units where the text's blocks hold them prints the bytes of the
// same run written from a copy of its units, for runs inside one block and across several, with
// blocks small enough that surrogate pairs, escapes and white space fall on their boundaries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/edit/TEInsertText.h"
#include "engine/text/TETextQueries.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Cursor/detail/KVTreeXML.h"
#include "xml/Text/KVXMLFolioTextNodeWriter.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

using Range = KVGenericRange<int>;

// Plain words, markup, two- to four-byte characters, controls, line feeds and runs of spaces.
const std::u16string kUnits =
    u"INT. KITCHEN - NIGHT\r"
    u"a&b<c>\"d\" caf\u00E9 \u2014 \U0001F600\U00010000x\U0010FFFF\r"
    u"  \n    \t\u0001\uFFFE tail \U0001F600\U0001F600\U0001F600 end";

class KVXMLTextRunUnitsTest : public FolioTesting::FTTextFixture {
protected:
    // The element of the run as the save writes it (from the text's blocks) or from a copy of
    // its units, streamed or in a tree, with an element after it that depends on its white space.
    static std::string Written(KVFolioText& text, Range range, bool fromBlocks, bool streamed) {
        KVXMLFactory::GetInstance().CleanText("");
        KVTreeXML tree;
        tree.CreateDocument("Korvel");
        const auto build = [&](KVXML& x) {
            if (fromBlocks) {
                KVXMLFolioTextNodeWriter(text, range, KVFontDesc(), x).Write();
            } else {
                x.CreateChild("Text");
                KVXMLUtils::WriteFontDesc(x, KVFontDesc());
                const std::u16string units =
                    text.GetUnicodeText(KVRangeSpec(range), KVFolioText::CaseMapping::kAsStored,
                                        KVFolioText::EmbeddedMarks::kKeep);
                if (!units.empty()) x.AddUTF16Text(units);
                x.MoveToParent();
            }
            x.CreateChild("After");
            x.MoveToParent();
        };
        if (streamed) {
            tree.WriteStreamedChild("Content", build);
        } else {
            tree.CreateChild("Content");
            build(tree);
            tree.MoveToParent();
        }
        return tree.SaveToString();
    }

    // How many block parts the range's units lie in.
    static int PartsOf(KVFolioText& text, Range range) {
        int parts = 0;
        TextEngine::VisitTextUnits(
            text.GetEngineRef(), range.start, range.end - range.start,
            [&parts](std::span<const std::u16string_view> views) { parts = static_cast<int>(views.size()); });
        return parts;
    }
};

TEST_F(KVXMLTextRunUnitsTest, RunsFromTheBlocksPrintAsRunsFromACopy) {
    for (const std::int64_t blockSize : {10240, 16, 7, 3}) {
        SCOPED_TRACE(blockSize);
        Globals()->largestBlock = blockSize;
        KVFolioText text;
        TextEngine::InsertText(text.GetEngineRef(), kUnits.data(), static_cast<std::int64_t>(kUnits.size()),
                               0, 2, 0, 1);
        const int length = text.GetTextLength();
        ASSERT_EQ(static_cast<int>(kUnits.size()), length);
        int mostParts = 0;
        std::mt19937 random(static_cast<unsigned>(blockSize));
        for (int run = 0; run < 300; ++run) {
            const int start = static_cast<int>(random() % static_cast<unsigned>(length + 1));
            const int end = start + static_cast<int>(random() % static_cast<unsigned>(length - start + 1));
            const Range range{start, end};
            mostParts = std::max(mostParts, PartsOf(text, range));
            for (const bool streamed : {true, false})
                ASSERT_EQ(Written(text, range, false, streamed), Written(text, range, true, streamed))
                    << "run " << start << ".." << end << (streamed ? " streamed" : " in a tree");
        }
        // The whole text, and past its end.
        for (const Range range : {Range{0, length}, Range{length - 3, length + 5}})
            EXPECT_EQ(Written(text, range, false, true), Written(text, range, true, true));
        // Small blocks cut runs into many parts, more than the few the engine keeps at hand.
        if (blockSize <= 7) {
            EXPECT_GT(mostParts, 4);
        }
        if (blockSize == 10240) {
            EXPECT_EQ(1, mostParts);
        }
    }
}

}  // namespace
