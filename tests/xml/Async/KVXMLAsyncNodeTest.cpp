// Tests of the nodes whose element can be built on a worker thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVNoRoomForThreads.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Async/KVXMLAsyncNode.h"
#include "xml/Cursor/KVXML.h"

namespace {

// A gate the worker waits at until the test opens it.
class Gate {
public:
    void Open() {
        {
            std::lock_guard lock(mMutex);
            mOpen = true;
        }
        mChanged.notify_all();
    }
    void Pass() {
        {
            std::lock_guard lock(mMutex);
            mReached = true;
        }
        mChanged.notify_all();
        std::unique_lock lock(mMutex);
        mChanged.wait(lock, [this] { return mOpen; });
    }
    void WaitUntilReached() {
        std::unique_lock lock(mMutex);
        mChanged.wait(lock, [this] { return mReached; });
    }

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    bool mOpen = false;
    bool mReached = false;
};

// What the test node's worker does besides writing.
struct Work {
    std::vector<std::string> scenes;
    Gate* gate = nullptr;                // waited at before writing, when set
    bool fail = false;                   // throws instead of writing
    bool leaveCursorInside = false;      // ends with the cursor on the last scene
    std::atomic<bool> finished = false;  // set when the writer returns
};

// A small list node: "Scenes" with a count and one "Scene" child per name of its work.
class ScenesNode final : public KVXMLAsyncNode<ScenesNode> {
public:
    ScenesNode(KVXML& xml, KVDocument& document, Work& work) : KVXMLAsyncNode(xml, document), mWork(work) {}
    ~ScenesNode() override { WaitForWriteAsync(); }

    std::string GetName() const override { return "Scenes"; }
    void WriteContent() override { WriteContentInto(GetXML()); }
    void Read() override {}
    void WriteContentInto(KVXML& document) override {
        if (mWork.gate) mWork.gate->Pass();
        if (mWork.fail) throw std::runtime_error("the scene list is damaged");
        const KVXMLNodeHandle element = document.GetCurrentNode();
        document.SetIntAttribute("Count", static_cast<int>(mWork.scenes.size()));
        for (const std::string& scene : mWork.scenes) {
            document.CreateChild("Scene");
            document.SetAttribute("Heading", scene);
            document.MoveToParent();
        }
        if (mWork.leaveCursorInside && document.MoveToFirstChild()) {
            while (document.MoveToNextSibling()) {
            }
        } else {
            document.SetCurrentNode(element);
        }
        mWork.finished = true;
    }

private:
    Work& mWork;
};

class KVXMLAsyncNodeTest : public testing::Test {
protected:
    // A main document whose root holds one element before the node's.
    static std::unique_ptr<KVXML> MainDocument() { return xmltest::Parse("<Korvel><Content/></Korvel>"); }

    ScriptTesting::SCDocument mDocument;
};

TEST_F(KVXMLAsyncNodeTest, LaunchAndFinishAppendWhatWriteWrites) {
    const struct {
        const char* name;
        bool leaveCursorInside;
    } cases[] = {
        {"the writer leaves the cursor on the element", false},
        // Before, the cursor's node was copied: the last scene alone landed in the document.
        {"the writer leaves the cursor inside the element", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Work work{{"INT. HALL - DAY", "EXT. ROAD - NIGHT"}};
        work.leaveCursorInside = c.leaveCursorInside;
        auto written = MainDocument();
        ScenesNode(*written, mDocument, work).Write();
        auto launched = MainDocument();
        ScenesNode node(*launched, mDocument, work);
        node.LaunchWriteAsync();
        node.FinishWriteAsync();
        EXPECT_EQ(xmltest::Serialise(*launched), xmltest::Serialise(*written));
        EXPECT_EQ(launched->GetNodeName(), "Korvel");
    }
}

TEST_F(KVXMLAsyncNodeTest, TheElementLandsWhereTheWorkIsFinished) {
    Work work{{"INT. HALL - DAY"}};
    auto document = MainDocument();
    ScenesNode node(*document, mDocument, work);
    node.LaunchWriteAsync();
    document->CreateChild("TagData");
    document->MoveToParent();
    node.FinishWriteAsync();
    EXPECT_EQ(xmltest::WalkNames(*document), "Korvel Content TagData Scenes Scene");
}

TEST_F(KVXMLAsyncNodeTest, FinishingWithoutALaunchChangesNothing) {
    Work work{{"INT. HALL - DAY"}};
    auto document = MainDocument();
    const std::string before = xmltest::Serialise(*document);
    ScenesNode node(*document, mDocument, work);
    node.FinishWriteAsync();
    node.LaunchWriteAsync();
    node.FinishWriteAsync();
    // The pending work was consumed: a second finish appends nothing more.
    const std::string once = xmltest::Serialise(*document);
    node.FinishWriteAsync();
    EXPECT_EQ(xmltest::Serialise(*document), once);
    EXPECT_NE(once, before);

    auto untouched = MainDocument();
    ScenesNode(*untouched, mDocument, work).FinishWriteAsync();
    EXPECT_EQ(xmltest::Serialise(*untouched), before);
}

TEST_F(KVXMLAsyncNodeTest, DestroyingANodeWaitsForItsWorkerAndDiscardsTheElement) {
    Gate gate;
    Work work{{"INT. HALL - DAY"}};
    work.gate = &gate;
    auto document = MainDocument();
    const std::string before = xmltest::Serialise(*document);
    std::thread opener([&] {
        gate.WaitUntilReached();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate.Open();
    });
    {
        ScenesNode node(*document, mDocument, work);
        node.LaunchWriteAsync();
        gate.WaitUntilReached();
    }
    EXPECT_TRUE(work.finished);
    opener.join();
    EXPECT_EQ(xmltest::Serialise(*document), before);
}

TEST_F(KVXMLAsyncNodeTest, AnExceptionOnTheWorkerIsThrownByFinish) {
    Work work{{"INT. HALL - DAY"}};
    work.fail = true;
    auto document = MainDocument();
    const std::string before = xmltest::Serialise(*document);
    ScenesNode node(*document, mDocument, work);
    node.LaunchWriteAsync();
    try {
        node.FinishWriteAsync();
        ADD_FAILURE() << "the worker's exception was not thrown";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "the scene list is damaged");
    }
    EXPECT_EQ(xmltest::Serialise(*document), before);
    EXPECT_NO_THROW(node.FinishWriteAsync());
}

TEST_F(KVXMLAsyncNodeTest, ALaunchReplacesUnfinishedEarlierWork) {
    Work work{{"INT. HALL - DAY"}};
    auto document = MainDocument();
    ScenesNode node(*document, mDocument, work);
    node.LaunchWriteAsync();
    node.LaunchWriteAsync();
    node.FinishWriteAsync();
    node.FinishWriteAsync();
    EXPECT_EQ(xmltest::WalkNames(*document), "Korvel Content Scenes Scene");
}

TEST_F(KVXMLAsyncNodeTest, ManyNodesBuildTheirElementsInParallel) {
    constexpr int kNodes = 24;
    std::vector<std::unique_ptr<Work>> works;
    std::vector<std::unique_ptr<ScenesNode>> nodes;
    auto document = MainDocument();
    for (int i = 0; i < kNodes; ++i) {
        works.push_back(std::make_unique<Work>());
        for (int scene = 0; scene <= i; ++scene)
            works.back()->scenes.push_back("SCENE " + std::to_string(scene));
        nodes.push_back(std::make_unique<ScenesNode>(*document, mDocument, *works.back()));
        nodes.back()->LaunchWriteAsync();
    }
    // Finished from the last to the first: the elements land in the order of the finishes.
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) (*node)->FinishWriteAsync();
    ASSERT_TRUE(document->MoveToChild("Scenes"));
    for (int i = kNodes - 1; i >= 0; --i) {
        EXPECT_EQ(document->GetIntAttribute("Count"), i + 1);
        document->MoveToNextSiblingNamed("Scenes");
    }
    document->MoveToParent();
    EXPECT_EQ(document->CountElements(), 2 + kNodes + kNodes * (kNodes + 1) / 2);
}

// In a fresh process (no thread stacks kept for reuse) whose address space may grow by a
// megabyte only, so that no thread stack fits: launches, prints what was thrown and exits with 3
// when it was the system error, the main document unchanged.
[[noreturn]] void LaunchWithNoRoomForAThread() {
    Work work{{"INT. HALL - DAY"}};
    ScriptTesting::SCDocument owner;
    auto document = xmltest::Parse("<Korvel><Content/></Korvel>");
    ScenesNode node(*document, owner, work);
    kvtest::LeaveNoRoomForAThread();
    try {
        node.LaunchWriteAsync();
    } catch (const std::system_error& error) {
        node.FinishWriteAsync();
        std::fprintf(stderr, "%s\n", error.what());
        std::_Exit(xmltest::WalkNames(*document) == "Korvel Content" ? 3 : 4);
    }
    std::_Exit(5);
}

TEST_F(KVXMLAsyncNodeTest, AThreadThatCannotStartThrowsSystemError) {
#ifdef KORVEL_UNDER_SANITIZER
    GTEST_SKIP() << "a sanitizer's reserved address space leaves no room to limit";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(LaunchWithNoRoomForAThread(), testing::ExitedWithCode(3), "^thread constructor failed");
#endif
}

}  // namespace
