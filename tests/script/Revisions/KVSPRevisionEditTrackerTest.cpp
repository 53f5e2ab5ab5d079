// What a deletion in revision mode reports once the edit's lines are laid out: the lines around its
// deleted-text mark, once, and nothing outside revision mode.

#include "script/Revisions/KVSPRevisionEditTracker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVTextLayoutListener.h"
#include "FolioText/Text/KVFolioTextLayoutWatch.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using Rect = KVGenericRect<int>;

// The bands a text reports changed while it is listened to.
class RecordedBands final : public KVTextLayoutListener {
public:
    struct Band {
        std::int64_t top;
        std::int64_t bottom;
    };
    void LinesChanged(std::int64_t top, std::int64_t bottom) override { bands.push_back({top, bottom}); }
    bool GetShownBand(std::int64_t&, std::int64_t&) const override { return false; }
    // Whether a band reported covers the rectangle's rows.
    bool Cover(const Rect& rect) const {
        for (const Band& band : bands)
            if (band.top <= rect.y && band.bottom >= rect.y + rect.height) return true;
        return false;
    }
    std::vector<Band> bands;
};

class KVSPRevisionEditTrackerTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        mText->SetPaintSurface(
            KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(Rect{0, 0, 700, 900})));
        mText->SetPageView();
        ScriptTesting::FillParagraphs(
            *mScript, {{ScriptTesting::RepeatedSentence("She waits by the door for a long time.", 8),
                        KVElementTypes::kAction}});
        Revisions().SetRevisions({KVRevisionObject("Blue", KVColor::Blue, 11)});
        Revisions().SetActiveIndex(0);
        mText->GetLayoutWatch().AddListener(mBands);
    }
    void TearDown() override {
        mText->GetLayoutWatch().RemoveListener(mBands);
        SCOpenScriptFixture::TearDown();
    }

    KVRevisionMgr& Revisions() { return mText->GetTextData().GetRevisionMgr(); }
    // The line rectangle at the offset, in the bands' coordinates.
    Rect LineAt(int offset) {
        return mText->GetLineRect(KVFolioText::RectOrigin::kView, KVFolioText::RectUnits::kDocument,
                                  KVRangeSpec(offset));
    }
    // The offset where the text's second line starts.
    int SecondLineStart() {
        const int first = LineAt(0).y;
        for (int offset = 1; offset < mText->GetTextLength(); ++offset)
            if (LineAt(offset).y != first) return offset;
        return -1;
    }
    // Deletes the character at the offset, then reports as a view does once the edit is laid out;
    // answers the bands the report added.
    void DeleteAndFollow(int offset) {
        mText->DeleteText(KVRangeSpec(offset, offset + 1));
        mBands.bands.clear();
        mText->FollowDecorations();
    }

    RecordedBands mBands;
};

// Where the deleted character stood: the last of a line (its mark lands at the next line's start),
// inside a line, the first of a line.
TEST_F(KVSPRevisionEditTrackerTest, ADeletionReportsTheLinesAroundItsMarkOnce) {
    const int second = SecondLineStart();
    ASSERT_GT(second, 1);
    struct Case {
        const char* where;
        int offset;
    };
    const Case cases[] = {{"the last character of a line", second - 1},
                          {"inside a line", second + 5},
                          {"the first character of a line", second}};
    for (const Case& c : cases) {
        Revisions().SetRevisionMode(true);
        DeleteAndFollow(c.offset);
        EXPECT_TRUE(mBands.Cover(LineAt(c.offset))) << c.where;
        EXPECT_TRUE(mBands.Cover(LineAt(c.offset - 1))) << c.where;
        mBands.bands.clear();
        mText->FollowDecorations();
        EXPECT_TRUE(mBands.bands.empty()) << c.where << ": reported again";
    }
    EXPECT_FALSE(mScript->GetDeletionMgr().GetDeletionRuns().empty());
}

TEST_F(KVSPRevisionEditTrackerTest, ADeletionOutsideRevisionModeLeavesNoMarkToReport) {
    Revisions().SetRevisionMode(false);
    DeleteAndFollow(SecondLineStart() - 1);
    EXPECT_TRUE(mBands.bands.empty());
    EXPECT_TRUE(mScript->GetDeletionMgr().GetDeletionRuns().empty());
}

}  // namespace
