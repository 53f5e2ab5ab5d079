// The idle-pass refresh of the header and footer bands, on a handler of its own over an open
// script's text: what a run redraws, which offsets it forgets, and when it may be requested again.

#include "FolioText/Paged/KVMultiPageData.h"
#include "script/Pages/KVHeaderFooterTimeHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/App/KVTimeHandler.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceImp.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/script/support/SCRecordingSurface.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using Rect = KVGenericRect<int>;

using RecordingSurface = ScriptTesting::SCRecordingSurface;

// One row of the run test: the two offsets set before the run, then what the handler must hold
// afterwards. An offset of -1 means that the band has no redraw pending, while 0 is a real offset
// and does count as pending.
struct RunCase {
    const char* name;
    bool active;
    int header;
    int footer;
    // After the run.
    int headerAfter;
    int footerAfter;
    // True when the run must record at least one rectangle. Which band the rectangle covers is not
    // checked.
    bool redraws;
};

class KVHeaderFooterTimeHandlerTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        mText->SetPageView();
        mText->GetMultiPageData().headerMgr.headerVisible = true;
        mText->GetMultiPageData().headerMgr.footerVisible = true;
        std::string text;
        for (int i = 0; i < 20; ++i) text += "line\r";
        mText->SetText(KVString(text), KVRangeSpec(0, 0));
        mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
        // Runs whatever the layout above has scheduled, so that a later ProcessAll in a test does
        // not carry out leftovers of the set-up.
        KVTimeHandler::ProcessAll();
        // The surface goes in after the layout and shares its list with the fixture, which can
        // still read the rectangles once the surface has been moved into the text.
        mText->SetPaintSurface(
            KVPaintSurface(std::make_unique<RecordingSurface>(Rect{0, 0, 700, 900}, mInvalidated)));
        mInvalidated->clear();
    }

    kvtest::ScopedGraphicsFactory mGraphics;
    std::shared_ptr<std::vector<Rect>> mInvalidated = std::make_shared<std::vector<Rect>>();
};

class KVHeaderFooterTimeHandlerRunTest : public KVHeaderFooterTimeHandlerTest,
                                         public ::testing::WithParamInterface<RunCase> {};

TEST_P(KVHeaderFooterTimeHandlerRunTest, ARunRedrawsThePendingBandsOfAnActiveText) {
    const RunCase& c = GetParam();
    KVHeaderFooterTimeHandler handler(*mText);
    // The list is not cleared after this call, so the rows that expect no redraw also require that
    // activating the text and setting the offsets record nothing.
    mText->SetActive(c.active);
    handler.SetHeaderRedrawOffset(c.header);
    handler.SetFooterRedrawOffset(c.footer);
    handler.Request();
    EXPECT_TRUE(handler.IsPending());
    KVTimeHandler::ProcessAll();
    EXPECT_FALSE(handler.IsPending());
    EXPECT_EQ(c.headerAfter, handler.GetHeaderRedrawOffset());
    EXPECT_EQ(c.footerAfter, handler.GetFooterRedrawOffset());
    EXPECT_EQ(c.redraws, !mInvalidated->empty());
}

// InactiveKeepsBoth uses 0 and 5, two different values, so offsets that were swapped or reset to
// -1 during the run would show.
INSTANTIATE_TEST_SUITE_P(Offsets, KVHeaderFooterTimeHandlerRunTest,
                         ::testing::Values(RunCase{"NothingPending", true, -1, -1, -1, -1, false},
                                           RunCase{"HeaderOnly", true, 0, -1, -1, -1, true},
                                           RunCase{"FooterOnly", true, -1, 0, -1, -1, true},
                                           RunCase{"Both", true, 0, 0, -1, -1, true},
                                           RunCase{"InactiveKeepsBoth", false, 0, 5, 0, 5, false},
                                           RunCase{"InactiveNothingPending", false, -1, -1, -1, -1, false}),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                             // GoogleTest builds the test's name from this, so row names must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// A single ProcessAll must clear what three requests scheduled.
TEST_F(KVHeaderFooterTimeHandlerTest, RequestsBeforeTheRunScheduleItOnce) {
    KVHeaderFooterTimeHandler handler(*mText);
    for (int i = 0; i < 3; ++i) handler.Request();
    EXPECT_TRUE(KVTimeHandler::IsScheduled(&handler));
    KVTimeHandler::ProcessAll();
    EXPECT_FALSE(KVTimeHandler::IsScheduled(&handler));
    // Once run, the next request schedules it again.
    handler.Request();
    EXPECT_TRUE(handler.IsPending());
    EXPECT_TRUE(KVTimeHandler::IsScheduled(&handler));
    // Runs the last request while the handler, a local, still exists.
    KVTimeHandler::ProcessAll();
}

}  // namespace
