// The counting walk over style runs: into both columns of a dual-dialogue block of a screenplay,
// past its other embedded objects, with the walk's own character counter and stop statuses.

#include "FolioText/Text/KVStyleRunDiver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedRef.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVStyleRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCOpenScriptFixture;

// One call of the walk's callback. Texts are compared by address, which tells the two columns and
// the screenplay apart whatever they contain.
struct Visit {
    const KVFolioText* text;
    int counter;
    int length;

    bool operator==(const Visit&) const = default;
};

// The test library finds this by its name and prints failed comparisons with it.
void PrintTo(const Visit& v, std::ostream* os) {
    *os << "{text " << v.text << ", counter " << v.counter << ", length " << v.length << "}";
}

// The tag number changes the font description of the range, which gives those characters a style
// run of their own.
void Tag(KVFolioText& text, int start, int end, int number) {
    text.ApplyFontDesc(KVFontDesc::MakeTagNumber(number), KVRangeSpec(start, end),
                       KVFolioText::UndoRecording::kNone);
}

// An embedded object of the type at the offset.
void Insert(KVFolioText& text, EmbeddedType type, int offset) {
    // The range is empty, so the object is put between characters and replaces none.
    KVEmbeddedRef object(type, 0, 0);
    text.InsertEmbeddedRef(object, KVRangeSpec(offset, offset));
}

// "aaaa" and "bbbb" (two runs) around a dual-dialogue block at 4 (an embedded object takes two
// units of the text) whose columns read "left" and "right!".
class KVStyleRunDiverTest : public SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        mText->SetText(KVString("aaaabbbb"), KVRangeSpec(0, 0));
        Tag(*mText, 0, 4, 3);
        mLeft = Column("left");
        mRight = Column("right!");
        // The opener ignores which object it is asked about and answers with the same two columns,
        // left before right, which is the order the walk must keep.
        KVStyleRunDiver::SetTextOpener(kDualDialogueType, [this](TextEngine::MemoryRef) {
            return std::vector<std::shared_ptr<KVFolioText>>{mLeft, mRight};
        });
        // The object takes 4 to 6 and moves "bbbb" to 6 to 10, so the whole text is 10 units long.
        Insert(*mText, kDualDialogueType, 4);
    }
    void TearDown() override {
        // The opener is registered statically and captures this fixture, so it must not outlast
        // the test.
        KVStyleRunDiver::SetTextOpener(kDualDialogueType, nullptr);
        mLeft.reset();
        mRight.reset();
        SCOpenScriptFixture::TearDown();
    }

    static std::shared_ptr<KVFolioText> Column(const char* text) {
        auto column = std::make_shared<KVFolioText>();
        column->SetText(KVString(text), KVRangeSpec(0, 0));
        return column;
    }

    // Every callback of a walk over the range; the callback stops at `stopAt` calls with 1.
    std::vector<Visit> Walk(const KVRangeSpec& range, KVDiverStatus& status, int stopAt = -1) {
        std::vector<Visit> visits;
        status = KVStyleRunDiver().Dive(mText, range, [&](KVStyleRun* run, KVFolioText* text, int counter) {
            visits.push_back(Visit{text, counter, static_cast<int>(run->GetLength())});
            // The visit is recorded before the comparison, so the call that stops the walk is part
            // of the result. The default of -1 never matches a size, and such a walk runs to its
            // end.
            return static_cast<int>(visits.size()) == stopAt ? 1 : KVStyleRunDiver::kGoOn;
        });
        return visits;
    }

    std::shared_ptr<KVFolioText> mLeft;
    std::shared_ptr<KVFolioText> mRight;
};

TEST_F(KVStyleRunDiverTest, BothColumnsAreWalkedAndTheCounterJumpsByOneBetweenThem) {
    KVDiverStatus status = -1;
    const std::vector<Visit> visits = Walk(KVRangeSpec(0, 10), status);
    EXPECT_EQ(KVStyleRunDiver::kGoOn, status);
    // The counter goes 0 + 4 = 4 for the left column, 4 + 4 + 1 = 9 for the right one, and 9 + 6 =
    // 15 for "bbbb". The jump of one comes only between the columns, and the object's own two
    // units are not counted.
    const std::vector<Visit> expected = {
        {mText, 0, 4}, {mLeft.get(), 4, 4}, {mRight.get(), 9, 6}, {mText, 15, 4}};
    EXPECT_EQ(expected, visits);
}

TEST_F(KVStyleRunDiverTest, TheCounterStartsAtTheRangeStartAndRunsAreClippedToTheRange) {
    KVDiverStatus status = -1;
    const std::vector<Visit> visits = Walk(KVRangeSpec(2, 8), status);
    // The range cuts "aaaa" to its last two characters and "bbbb" to its first two, while the
    // columns are walked whole. The counter starts at 2, reaches 4 at the block and then runs as
    // in the full walk.
    const std::vector<Visit> expected = {
        {mText, 2, 2}, {mLeft.get(), 4, 4}, {mRight.get(), 9, 6}, {mText, 15, 2}};
    EXPECT_EQ(expected, visits);
}

TEST_F(KVStyleRunDiverTest, AStatusOtherThanGoOnEndsTheWalkAtOnce) {
    // The first stop falls in the screenplay text, the second inside the left column, from where
    // the status has to end the outer walk as well.
    for (int stopAt : {1, 2}) {
        KVDiverStatus status = -1;
        const std::vector<Visit> visits = Walk(KVRangeSpec(0, 10), status, stopAt);
        EXPECT_EQ(1, status);
        EXPECT_EQ(static_cast<std::size_t>(stopAt), visits.size());
    }
}

TEST_F(KVStyleRunDiverTest, ANullTextOrAnEmptyRangeWalksNothing) {
    int calls = 0;
    const KVStyleRunDiver::Callback count = [&](KVStyleRun*, KVFolioText*, int) {
        ++calls;
        return KVStyleRunDiver::kGoOn;
    };
    // A missing text, an empty range and a default range all give the same status, and the count
    // below shows that the callback was not called for any of them.
    EXPECT_EQ(KVStyleRunDiver::kNothingToWalk, KVStyleRunDiver().Dive(nullptr, KVRangeSpec(0, 4), count));
    EXPECT_EQ(KVStyleRunDiver::kNothingToWalk, KVStyleRunDiver().Dive(mText, KVRangeSpec(3, 3), count));
    EXPECT_EQ(KVStyleRunDiver::kNothingToWalk, KVStyleRunDiver().Dive(mText, KVRangeSpec(), count));
    EXPECT_EQ(0, calls);
}

TEST_F(KVStyleRunDiverTest, ACallbacksExceptionPassesThroughAndLeavesTheTextUsable) {
    // An empty callback is not filtered out beforehand: calling it throws, and that exception
    // reaches the caller like one thrown by the callback itself.
    EXPECT_THROW(KVStyleRunDiver().Dive(mText, KVRangeSpec(0, 10), KVStyleRunDiver::Callback()),
                 std::bad_function_call);
    EXPECT_THROW(KVStyleRunDiver().Dive(mText, KVRangeSpec(0, 10),
                                        [](KVStyleRun*, KVFolioText*, int) -> KVDiverStatus {
                                            throw std::runtime_error("callback failed");
                                        }),
                 std::runtime_error);
    mText->SetText(KVString("cc"), KVRangeSpec(0, 0));
    // The 10 units of the fixture's text plus the two just inserted.
    EXPECT_EQ(12, mText->GetTextLength());
}

TEST_F(KVStyleRunDiverTest, OtherEmbeddedObjectsOfAScreenplayAreNeverHandedOut) {
    Insert(*mText, kImageType, 0);
    // The image has pushed everything on by two units, so 12 is now the end of the text and this
    // object becomes its last.
    Insert(*mText, kOmittedSceneType, 12);
    KVDiverStatus status = -1;
    const std::vector<Visit> visits = Walk(KVRangeSpec(0, 14), status);
    // These are the visits of the plain walk. Skipped objects do not move the counter either:
    // "aaaa" now begins at offset 2 and is still counted from 0.
    const std::vector<Visit> expected = {
        {mText, 0, 4}, {mLeft.get(), 4, 4}, {mRight.get(), 9, 6}, {mText, 15, 4}};
    EXPECT_EQ(expected, visits);
}

TEST_F(KVStyleRunDiverTest, InAnyOtherTextAnEmbeddedObjectsRunGoesToTheCallback) {
    Insert(*mLeft, kImageType, 2);
    std::vector<bool> embedded;
    std::vector<int> counters;
    // The column is walked directly here, as a text in its own right and not through the block.
    KVStyleRunDiver().Dive(mLeft.get(), KVRangeSpec(mLeft->GetDocumentRange()),
                           [&](KVStyleRun* run, KVFolioText* text, int counter) {
                               EXPECT_EQ(mLeft.get(), text);
                               embedded.push_back(run->GetEmbeddedObject() != nullptr);
                               counters.push_back(counter);
                               return KVStyleRunDiver::kGoOn;
                           });
    // The image splits "left" into "le", the object and "ft", so the middle run is the one
    // carrying an object. It is counted from 2, right after "le".
    EXPECT_EQ((std::vector<bool>{false, true, false}), embedded);
    EXPECT_EQ((std::vector<int>{0, 2}), std::vector<int>(counters.begin(), counters.begin() + 2));
}

}  // namespace
