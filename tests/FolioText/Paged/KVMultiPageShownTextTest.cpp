// The text a header or footer shows on a page, put together from its template, against a copy of
// the text with its fields shown for that page.

#include "FolioText/Paged/KVHeaderDisplayObject.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Paged/KVMultiPageText.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Utils/KVStyleAttributes.h"
#include "FolioText/Utils/KVStyleRun.h"
#include "engine/embed/TEEmbedInsert.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/memory/TEMemory.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

// The texts fields show: empty, marks, letters of both cases, an accented letter, a CJK ideograph
// and a character outside the basic plane.
const std::vector<std::string> kShownTexts = {
    "", "12", "ab", "[", "]", "[]", "Rev. x", "\xC3\xA9t\xC3\xA9", "\xE4\xBA\x94", "\xF0\x9D\x90\x80z",
};

// A field of kind k on page p shows kShownTexts[(k * 3 + p) % size]; kind 9 has no display.
class VaryingDisplay : public KVHeaderDisplayObject {
public:
    explicit VaryingDisplay(int kind) : KVHeaderDisplayObject(kind, nullptr), mKind(kind) {}
    KVString GetText(int page) override {
        return KVString(kShownTexts[static_cast<std::size_t>(mKind * 3 + page) % kShownTexts.size()]);
    }

private:
    int mKind;
};

constexpr int kNoDisplayKind = 9;

class VaryingText : public KVMultiPageText {
public:
    std::unique_ptr<KVHeaderDisplayObject> CreateHeaderDisplay(int kind) override {
        if (kind == kNoDisplayKind) return nullptr;
        return std::make_unique<VaryingDisplay>(kind);
    }
};

class KVMultiPageShownTextTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        KVPrintFactory::Reset();
    }

    static void InsertOtherObject(KVFolioText& text, int offset) {
        const char bytes[4] = {1, 2, 3, 4};
        TextEngine::MemoryRef object =
            TextEngine::NewEmbedObject(TextEngine::GetMemoryGlobals(text.GetEngineRef()),
                                       TextEngine::kEmbedBytes, bytes, 4, 0, 0, 0, TextEngine::StartUse::kNo);
        TextEngine::InsertEmbedObject(text.GetEngineRef(), object, offset, 0, nullptr, 0, 0);
    }

    static void InsertField(KVFolioText& text, int offset, int kind) {
        KVEmbeddedHeaderObject field(KVEmbeddedHeaderObject::GetKindName(kind), kind);
        text.InsertEmbeddedRef(field, KVRangeSpec(offset, offset));
    }

    static void SetStyleBits(KVFolioText& text, int start, int end, std::uint32_t bits) {
        const TextEngine::OffsetRange range{start, end};
        KVFolioUtils::ApplyStyleChangeToRange(text.GetEngineRef(), range,
                                              KVFolioUtils::StyleBitsChange(bits, bits), 0);
    }

    // A header of random words, fields of kinds 1 to 9 (a field kind's record decides its
    // display), other objects, faces and case styles over random ranges.
    static void MakeRandomHeader(KVFolioText& header, std::mt19937& random) {
        const std::vector<std::string> words = {"Page ", "scene ", "of ", "\xC3\xA9l\xC3\xA8ve ",
                                                "[",     "]",      "x"};
        header.CopyFrom(KVFolioText());
        const int steps = 2 + static_cast<int>(random() % 8);
        for (int step = 0; step < steps; ++step) {
            const int length = header.GetTextLength();
            const int at = static_cast<int>(random() % static_cast<unsigned>(length + 1));
            switch (random() % 4) {
                case 0:
                case 1:
                    header.SetText(KVString(words[random() % words.size()]), KVRangeSpec(at, at));
                    break;
                case 2:
                    InsertField(header, at, 1 + static_cast<int>(random() % 9));
                    break;
                default:
                    InsertOtherObject(header, at);
                    break;
            }
        }
        const int length = header.GetTextLength();
        for (int styled = 0; styled < 3 && length > 0; ++styled) {
            const int start = static_cast<int>(random() % static_cast<unsigned>(length));
            const int end = start + 1 + static_cast<int>(random() % static_cast<unsigned>(length - start));
            switch (random() % 3) {
                case 0:
                    SetStyleBits(header, start, end, KVStyleRun::kUpperCaseBit);
                    break;
                case 1:
                    SetStyleBits(header, start, end, KVStyleRun::kLowerCaseBit);
                    break;
                default:
                    header.SetFontDesc(KVFontDesc::MakeFont("Helvetica"), KVRangeSpec(start, end),
                                       KVFolioText::UndoRecording::kNone);
                    break;
            }
        }
    }

    // The part's text on the page as a fresh copy with its fields shown reads.
    static KVString FreshShownText(VaryingText& text, KVHeaderMgr::Part part, int page) {
        const std::unique_ptr<KVFolioText> copy =
            text.GetMultiPageData().headerMgr.CreateText(part, {0, 0, 612, 792});
        text.ExpandHeaderFields(*copy, page);
        return copy->GetText(KVRangeSpec(0, copy->GetTextLength()), KVFolioText::CaseMapping::kAsShown,
                             KVFolioText::EmbeddedMarks::kStrip);
    }
};

// Over seeded random headers and footers, edited between walks over the pages, each page's shown
// text equals the fresh copy's.
TEST_F(KVMultiPageShownTextTest, EachPagesShownTextIsWhatAFreshCopyWithItsFieldsShownReads) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 random(seed);
        VaryingText text;
        KVHeaderMgr& headers = text.GetMultiPageData().headerMgr;
        for (int round = 0; round < 8; ++round) {
            const KVHeaderMgr::Part part =
                round % 2 == 0 ? KVHeaderMgr::Part::kHeader : KVHeaderMgr::Part::kFooter;
            KVFolioText& source = headers.GetText(part);
            if (round % 4 == 3) {
                // An edit of the text the template was made from.
                source.SetText(KVString("Ab"), KVRangeSpec(0, 0));
            } else {
                MakeRandomHeader(source, random);
            }
            for (int page = 0; page < 12; ++page)
                ASSERT_EQ(FreshShownText(text, part, page), text.GetShownPartText(part, page))
                    << "seed " << seed << ", round " << round << ", page " << page;
        }
    }
}

TEST_F(KVMultiPageShownTextTest, TheDefaultHeaderShowsThePageLabelAndItsFullStop) {
    KVMultiPageText text;
    EXPECT_EQ(KVString("1."), text.GetShownPartText(KVHeaderMgr::Part::kHeader, 0));
    EXPECT_EQ(KVString("12."), text.GetShownPartText(KVHeaderMgr::Part::kHeader, 11));
}

}  // namespace
