/*
 * Drives the engine's failure handling through Protect, RaiseFailure, FailureFrame and the error
 * procedures. A raise inside Protect unwinds to the innermost frame, while a raise with no frame
 * open calls a procedure from the globals and then throws KVEngineException. The failure tests
 * work on the fixture's globals, whose topFrame heads the chain of open frames and has to be null
 * again once the frames are closed. Two tables cover the mapping of file errors and the statuses
 * that RaiseUnless lets through.
 */
#include "engine/core/TEFailure.h"

#include "tests/engine/support/TEMemoryTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace TextEngine {
namespace {

using Testing::MemoryFixture;

struct ErrorCall {
    Status status;
    std::int64_t detail;
    MemoryRef ref;
};
// Kept at namespace scope because the procedures are installed as plain function pointers and
// can't carry a test object. Calls pile up here until SetUp clears them.
std::vector<ErrorCall> sErrorCalls;
std::vector<ErrorCall> sNoFrameCalls;

void RecordingErrorProc(Status status, std::int64_t detail, MemoryRef ref) {
    sErrorCalls.push_back({status, detail, ref});
}

void RecordingNoFrameProc(MemoryGlobals*, Status status, MemoryRef ref) {
    sNoFrameCalls.push_back({status, 0, ref});
}

class FailureTest : public MemoryFixture {
protected:
    void SetUp() override {
        MemoryFixture::SetUp();
        sErrorCalls.clear();
        sNoFrameCalls.clear();
    }
    // Gives a non-null reference that stays the same within one test. It points at a fixture
    // member, not at a managed block, so the tests only compare it.
    MemoryRef someRef() { return reinterpret_cast<MemoryRef>(&mDummy); }

private:
    Handle mDummy;
};

TEST(EngineExceptionTest, CarriesStatusAsCode) {
    const KVEngineException error(kOutOfMemory);
    EXPECT_EQ(error.GetStatus(), kOutOfMemory);
    EXPECT_EQ(error.GetErrorCode(), -108);
    EXPECT_EQ(error.GetMessage(), "Text engine failure");
}

struct FileErrorCase {
    friend void PrintTo(const FileErrorCase& c, std::ostream* os) {
        *os << "result " << c.result << " to " << c.expected;
    }
    std::int64_t result;
    Status expected;
};

class MapFileErrorTest : public ::testing::TestWithParam<FileErrorCase> {};

TEST_P(MapFileErrorTest, ReducesToEngineStatus) {
    EXPECT_EQ(MapFileError(GetParam().result), GetParam().expected);
}

// Codes such as -36, -39 and -54 come back unchanged, and some are folded into another (-61 to
// -54, -40 to -39, -33 to -34). The remaining rows give -36, among them the positive 1 and even
// -108, the number of the engine's own out-of-memory status.
INSTANTIATE_TEST_SUITE_P(Table, MapFileErrorTest,
                         ::testing::Values(FileErrorCase{0, 0}, FileErrorCase{-36, -36},
                                           FileErrorCase{-38, -38}, FileErrorCase{-39, -39},
                                           FileErrorCase{-44, -44}, FileErrorCase{-45, -45},
                                           FileErrorCase{-54, -54}, FileErrorCase{-61, -54},
                                           FileErrorCase{-40, -39}, FileErrorCase{-33, -34},
                                           FileErrorCase{-34, -34}, FileErrorCase{1, -36},
                                           FileErrorCase{-35, -36}, FileErrorCase{-37, -36},
                                           FileErrorCase{-43, -36}, FileErrorCase{-108, -36}));

TEST_F(FailureTest, RaiseUnwindsToFrameWithStatusAndReference) {
    bool after = false;
    MemoryRef seen = nullptr;
    const Status status = Protect(
        &globals,
        [&] {
            RaiseFailure(&globals, kOutOfMemory, someRef());
            after = true;
        },
        [&](const EngineFailure& failure) {
            seen = failure.ref;
            // With this frame already unlinked, a raise from the failure path goes to the next
            // frame out instead of back into this one.
            EXPECT_EQ(globals.topFrame, nullptr) << "the frame is closed before the failure path runs";
        });
    EXPECT_EQ(status, kOutOfMemory);
    EXPECT_FALSE(after);
    EXPECT_EQ(seen, someRef());
    EXPECT_EQ(globals.status, kOutOfMemory);
    EXPECT_EQ(globals.failedRef, someRef());
    EXPECT_EQ(globals.topFrame, nullptr);
}

// Protect also reports success through its return value, so a raised 0 could pass for a normal
// return. The failure path still sees the 0, but the caller gets kNoFrame.
TEST_F(FailureTest, RaiseWithStatusZeroStillTakesFailurePath) {
    bool failurePath = false;
    const Status status = Protect(
        &globals, [&] { RaiseFailure(&globals, 0, nullptr); },
        [&](const EngineFailure& failure) {
            failurePath = true;
            EXPECT_EQ(failure.status, 0);
        });
    EXPECT_TRUE(failurePath);
    EXPECT_EQ(status, kNoFrame) << "a status-0 failure must not read as success";
    EXPECT_EQ(globals.topFrame, nullptr);
}

TEST_F(FailureTest, InnermostFrameCatchesAndReraiseReachesOuter) {
    std::vector<Status> inner;
    const Status outer = Protect(&globals, [&] {
        // Without a failure path Protect absorbs the failure and returns its status, so the outer
        // body goes on to its next statement.
        inner.push_back(Protect(&globals, [&] { RaiseFailure(&globals, 257, nullptr); }));
        EXPECT_NE(globals.topFrame, nullptr) << "the outer frame is still open";
        Protect(
            &globals, [&] { RaiseFailure(&globals, -39, nullptr); },
            [&](const EngineFailure& failure) { RaiseFailure(&globals, failure.status, failure.ref); });
    });
    EXPECT_EQ(inner, std::vector<Status>{257});
    EXPECT_EQ(outer, -39);
    EXPECT_EQ(globals.topFrame, nullptr);
}

TEST_F(FailureTest, RethrownFailureClosesTheOuterFrameToo) {
    const Status status = Protect(&globals, [&] {
        // A bare throw is valid only while an exception is being handled, so Protect has to run
        // the failure path inside its catch block. The same exception then travels on to the outer
        // Protect.
        Protect(
            &globals, [&] { RaiseFailure(&globals, -36, nullptr); }, [](const EngineFailure&) { throw; });
    });
    EXPECT_EQ(status, -36);
    EXPECT_EQ(globals.topFrame, nullptr);
}

TEST_F(FailureTest, PushClearsStatusAndDetailButNotFailedRef) {
    globals.status = 5;
    globals.failureDetail = 6;
    // Opening a frame resets the status 5 and the detail 6 to 0 but leaves this reference, so
    // failedRef may date from an earlier failure.
    globals.failedRef = someRef();
    FailureFrame frame(&globals);
    EXPECT_EQ(globals.topFrame, &frame);
    EXPECT_EQ(globals.status, 0);
    EXPECT_EQ(globals.failureDetail, 0);
    EXPECT_EQ(globals.failedRef, someRef());
    frame.Pop();
    EXPECT_EQ(globals.topFrame, nullptr);
}

// The status in raised goes into RaiseFailure, and thrown is what the exception must carry. They
// differ only for 0, which becomes kNoFrame.
struct NoFrameCase {
    friend void PrintTo(const NoFrameCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    Status raised;
    Status thrown;
};

class NoFrameRaiseTest : public FailureTest, public ::testing::WithParamInterface<NoFrameCase> {};

// Before, a failure with no frame sent the process the abort signal.
TEST_P(NoFrameRaiseTest, ThrowsEngineExceptionAfterErrorProc) {
    globals.errorProc = RecordingErrorProc;
    try {
        RaiseFailure(&globals, GetParam().raised, someRef());
        FAIL() << "RaiseFailure returned";
    } catch (const KVEngineException& error) {
        EXPECT_EQ(error.GetStatus(), GetParam().thrown);
    }
    ASSERT_EQ(sErrorCalls.size(), 1u);
    // The error procedure is told kNoFrame whatever was raised; the raised status travels in the
    // exception.
    EXPECT_EQ(sErrorCalls[0].status, kNoFrame);
    EXPECT_EQ(sErrorCalls[0].detail, 0);
    EXPECT_EQ(sErrorCalls[0].ref, someRef());
}

INSTANTIATE_TEST_SUITE_P(Table, NoFrameRaiseTest,
                         ::testing::Values(NoFrameCase{"OutOfMemory", kOutOfMemory, kOutOfMemory},
                                           NoFrameCase{"PurgeTooLittle", kPurgeTooLittle, kPurgeTooLittle},
                                           NoFrameCase{"StatusZero", 0, kNoFrame}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FailureTest, NoFrameProcReplacesErrorProc) {
    globals.errorProc = RecordingErrorProc;
    globals.noFrameProc = RecordingNoFrameProc;
    // The no-frame procedure gets the raised status itself, not kNoFrame, and the exception
    // follows even though the procedure returns.
    EXPECT_THROW(RaiseFailure(&globals, kOutOfMemory, someRef()), KVEngineException);
    ASSERT_EQ(sNoFrameCalls.size(), 1u);
    EXPECT_EQ(sNoFrameCalls[0].status, kOutOfMemory);
    EXPECT_EQ(sNoFrameCalls[0].ref, someRef());
    EXPECT_TRUE(sErrorCalls.empty());
}

// Before, this stopped the process; now the default error procedure leaves it to the exception.
TEST_F(FailureTest, DefaultErrorProcLetsTheExceptionThrough) {
    EXPECT_EQ(globals.errorProc, &DefaultErrorProc);
    EXPECT_THROW(RaiseFailure(&globals, kOutOfMemory, nullptr), KVEngineException);
}

TEST_F(FailureTest, PopWithoutFrameReports522) {
    globals.errorProc = RecordingErrorProc;
    try {
        PopFailureFrame(&globals);
        FAIL() << "PopFailureFrame returned";
    } catch (const KVEngineException& error) {
        EXPECT_EQ(error.GetStatus(), kNoFrame);
        EXPECT_EQ(error.GetErrorCode(), 522);
    }
    ASSERT_EQ(sErrorCalls.size(), 1u);
    EXPECT_EQ(sErrorCalls[0].status, kNoFrame);
}

TEST_F(FailureTest, PopOfFrameThatIsNotInnermostReports522AndKeepsChain) {
    globals.errorProc = RecordingErrorProc;
    FailureFrame outer(&globals);
    FailureFrame inner(&globals);
    // The frame is unlinked although this Pop throws, which leaves inner as the head with a null
    // next. That is why inner.Pop() below succeeds and empties the chain.
    EXPECT_THROW(outer.Pop(), KVEngineException);
    EXPECT_EQ(sErrorCalls.size(), 1u);
    EXPECT_EQ(globals.topFrame, &inner);
    EXPECT_EQ(inner.next, nullptr) << "the chain skips the frame taken out";
    inner.Pop();
    EXPECT_EQ(globals.topFrame, nullptr);
}

TEST_F(FailureTest, OtherExceptionsPassThroughAndUnlinkTheFrame) {
    // A std::runtime_error isn't turned into a status. The frame is still closed on the way out,
    // or topFrame would keep pointing at a dead stack object.
    EXPECT_THROW(Protect(&globals, [] { throw std::runtime_error("not an engine failure"); }),
                 std::runtime_error);
    EXPECT_EQ(globals.topFrame, nullptr);
}

TEST_F(FailureTest, SetFailureInfoFillsOnlyEmptyFields) {
    // The second call replaces the status, 257 by 258, but a detail already set is kept, so 7
    // outlives 9. Its null reference leaves the first one in place.
    SetFailureInfo(&globals, 257, someRef(), 7);
    SetFailureInfo(&globals, 258, nullptr, 9);
    EXPECT_EQ(globals.status, 258);
    EXPECT_EQ(globals.failedRef, someRef());
    EXPECT_EQ(globals.failureDetail, 7);
}

struct RaiseUnlessCase {
    friend void PrintTo(const RaiseUnlessCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    Status expected;
    Status status;
    Status answer;  // when it returns
    bool raises;
};

class RaiseUnlessTest : public FailureTest, public ::testing::WithParamInterface<RaiseUnlessCase> {};

TEST_P(RaiseUnlessTest, ReturnsZeroOrExpectedAndRaisesTheRest) {
    Status answer = -1;
    const Status status =
        Protect(&globals, [&] { answer = RaiseUnless(&globals, GetParam().expected, GetParam().status); });
    if (GetParam().raises) {
        EXPECT_EQ(status, GetParam().status);
    } else {
        EXPECT_EQ(status, kNoFailure);
        EXPECT_EQ(answer, GetParam().answer);
    }
}

// With -39 expected, 0 and -39 are returned and -36 is raised. Expecting 0 allows nothing but
// success, so 257 is raised.
INSTANTIATE_TEST_SUITE_P(Table, RaiseUnlessTest,
                         ::testing::Values(RaiseUnlessCase{"Zero", -39, 0, 0, false},
                                           RaiseUnlessCase{"Expected", -39, -39, -39, false},
                                           RaiseUnlessCase{"Other", -39, -36, 0, true},
                                           RaiseUnlessCase{"NoneExpected", 0, 257, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TextEngine
