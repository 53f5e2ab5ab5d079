// The run formats a save reads once per style record answer what the text's own query answers
// for every run piece a paragraph writer asks, and the runs of its one walk of the whole text are
// those of each paragraph's own walk, over the reference screenplay's opening with
// seeded random character formats, with and without a final break.

#include "xml/Text/KVXMLRunFormats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

using Range = KVGenericRange<int>;

// The format as the document writes it.
std::string Written(const KVFontDesc& format) {
    const std::unique_ptr<KVXML> xml = KVXMLFactory::GetInstance().CreateXML();
    xml->CreateDocument("Text");
    KVXMLUtils::WriteFontDesc(*xml, format);
    return xml->SaveToString();
}

KVFontDesc RandomFormat(std::mt19937& random) {
    switch (random() % 4) {
        case 0:
            return KVFontDesc::MakeStyles(1 << (random() % 3));
        case 1:
            return KVFontDesc::MakeSize(10 + static_cast<std::int32_t>(random() % 6));
        case 2:
            return KVFontDesc::MakeTextColor(
                KVColor(static_cast<std::uint16_t>(random() % 3 * 0x7FFF), 0, 0));
        default:
            return KVFontDesc::MakeRemoveStyles(KVFontDesc::kAllStylesMask);
    }
}

class KVXMLRunFormatsTest : public xmltest::XMLDocumentFixture {};

TEST_F(KVXMLRunFormatsTest, EveryRunPieceHasTheRunsAndFormatTheTextsQueriesAnswer) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        std::mt19937 random(seed);
        KVSPDocument& document = MakeScreenplay();
        KVSPText& text = *document.GetText();
        ScriptTesting::FillParagraphs(*document.GetScript(), ScriptTesting::ReferenceScriptParagraphs(3));
        if (seed % 2 == 0) text.InsertTextAt(KVString("\r"), KVRangeSpec(text.GetTextLength()));
        const int length = text.GetTextLength();
        for (int edit = 0; edit < 40; ++edit) {
            const int start = static_cast<int>(random() % static_cast<unsigned>(length));
            const int end = std::min(length, start + 1 + static_cast<int>(random() % 30));
            text.ApplyFontDesc(RandomFormat(random), KVRangeSpec(start, end),
                               KVFolioText::UndoRecording::kNone);
        }
        KVXMLRunFormats formats(text);
        const auto runsOf = [&formats](Range walked) {
            std::string fromWalk;
            for (const KVXMLRunFormats::Run& run : formats.RunsOf(walked))
                fromWalk += std::to_string(run.start) + "-" + std::to_string(std::min(run.end, walked.end)) +
                            ":" + std::to_string(run.styleIndex) + " ";
            return fromWalk;
        };
        std::vector<std::pair<Range, std::string>> answered;
        int asked = 0;
        for (int position = 0;;) {
            const Range paragraph = text.GetRange(
                KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(position)));
            // The pieces as the paragraph writer cuts them: each run within the paragraph and its break.
            const Range walked{paragraph.start, std::min(paragraph.end + 1, length)};
            std::string iterated;
            KVStyleRunIterator runs(text, KVRangeSpec(walked));
            while (const KVStyleRun* run = runs.Next()) {
                iterated += std::to_string(run->GetStart()) + "-" + std::to_string(run->GetEnd()) + ":" +
                            std::to_string(runs.GetStyleIndex()) + " ";
                const int from = std::max(static_cast<int>(run->GetStart()), paragraph.start);
                const Range piece{from, std::min(static_cast<int>(run->GetEnd()), paragraph.end + 1)};
                const std::int64_t index = runs.GetStyleIndex();
                const KVFontDesc expected = text.GetFontDesc(KVRangeSpec(piece));
                EXPECT_EQ(Written(expected), Written(formats.Get(index, piece)))
                    << "seed " << seed << " piece " << piece.start << "-" << piece.end;
                ++asked;
            }
            // The runs of the one walk of the whole text are the paragraph's own walk's.
            if (formats.Answers(walked)) {
                EXPECT_EQ(iterated, runsOf(walked)) << "seed " << seed << " paragraph at " << paragraph.start;
                answered.emplace_back(walked, iterated);
            }
            if (paragraph.end >= length) break;
            position = paragraph.end + 1;
        }
        EXPECT_LT(0, asked);
        // Asked again out of text order, the paragraphs have the same runs.
        std::shuffle(answered.begin(), answered.end(), random);
        for (const auto& [walked, iterated] : answered)
            EXPECT_EQ(iterated, runsOf(walked))
                << "seed " << seed << " paragraph at " << walked.start << " again";
    }
}

}  // namespace
