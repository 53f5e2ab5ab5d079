// Tests of the node reader framework: the hook order, the walk over every child node, and the
// progress increment every 20 counted nodes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "Common/UI/KVProgressMessages.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Text/KVNullXMLNodeReader.h"
#include "xml/Text/KVXMLNodeReader.h"
#include "xml/Text/KVXMLText.h"

namespace {

// A counting reader of "Counted" elements that logs its hooks.
class LoggingReader : public KVXMLNodeReader {
public:
    LoggingReader(KVXMLText* owner, KVXML& document, std::string& log)
        : KVXMLNodeReader(owner, document), mLog(log) {}

protected:
    void ReadAttributes() override { mLog += "attributes(" + GetDocument().GetAttribute("n") + ") "; }
    void ReadContent() override { mLog += "content "; }
    void ApplyContent() override { mLog += "apply "; }

private:
    std::string& mLog;
};

class LoggingCodec : public KVXMLText {
public:
    using KVXMLText::KVXMLText;
    std::unique_ptr<KVXMLNodeReader> CreateNodeReader() override {
        if (GetDocument().GetNodeName() == "Counted")
            return std::make_unique<LoggingReader>(this, GetDocument(), log);
        return std::make_unique<KVNullXMLNodeReader>(this, GetDocument());
    }
    std::string log;
};

// Sums the steps of the progress increments dispatched while it lives.
class ProgressSteps : public KVObserver {
public:
    ProgressSteps() {
        KVNotificationCenter::GetInstance().AddObserver(this, KVProgressMessages::kIncrementProgress,
                                                        nullptr);
    }
    ~ProgressSteps() override { KVNotificationCenter::GetInstance().RemoveObserver(this); }
    void Notify(const KVNotification& notification) override {
        if (auto* message = dynamic_cast<const KVProgressMessages::KVIncrementProgressMessage*>(
                notification.GetMessage())) {
            ++increments;
            steps += message->GetSteps();
            EXPECT_EQ(message->GetCaption(), "");
        }
    }
    int increments = 0;
    int steps = 0;
};

TEST(KVXMLNodeReaderTest, HooksRunInOrderAndEveryChildIsRead) {
    auto document =
        xmltest::Parse("<Content><Counted n='1'>text<Other><Counted n='2'/></Other></Counted></Content>");
    LoggingCodec codec(*document, nullptr);
    codec.ReadElement("Counted");
    EXPECT_EQ(codec.log, "attributes(1) content apply attributes(2) content apply ");
    EXPECT_EQ(document->GetNodeName(), "Content");
}

TEST(KVXMLNodeReaderTest, EveryTwentiethCountedNodePostsAnIncrementOfTwenty) {
    std::string xml = "<Content><List>";
    for (int i = 0; i < 45; ++i) xml += "<Counted/><Other/>text";
    xml += "</List></Content>";
    auto document = xmltest::Parse(xml);
    LoggingCodec codec(*document, nullptr);
    const int before = KVXMLNodeReader::GetNodesRead();
    ProgressSteps progress;
    codec.ReadElement("List");
    // Null readers (unknown elements, text nodes) do not count.
    EXPECT_EQ(KVXMLNodeReader::GetNodesRead(), before + 45);
    const int expected = (before + 45) / 20 - before / 20;
    EXPECT_EQ(progress.increments, expected);
    EXPECT_EQ(progress.steps, 20 * expected);
}

// Nodes counted several at once post what counting them one by one posts: one increment for
// every twentieth node passed.
TEST(KVXMLNodeReaderTest, NodesCountedTogetherPostAnIncrementForEveryTwentiethPassed) {
    for (const int count : {0, 1, 3, 19, 20, 21, 39, 40, 45, 117}) {
        SCOPED_TRACE(count);
        const int before = KVXMLNodeReader::GetNodesRead();
        ProgressSteps progress;
        KVXMLNodeReader::CountNodesRead(count);
        EXPECT_EQ(KVXMLNodeReader::GetNodesRead(), before + count);
        const int expected = (before + count) / 20 - before / 20;
        EXPECT_EQ(progress.increments, expected);
        EXPECT_EQ(progress.steps, 20 * expected);
    }
}

}  // namespace
