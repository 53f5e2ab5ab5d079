// Xerces-C starts only when a document needs it: a file the common reader takes leaves it
// unstarted, the full parser and the DOM start it once from any thread, and the last factory
// stops it so that a later one can start it again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Common/Streams/KVMemObject.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Cursor/detail/KVXercesLibrary.h"
#include "xml/Cursor/detail/KVXercesXML.h"

namespace {

KVMemObject Block(const std::string& text) {
    KVMemObject block(static_cast<int>(text.size()));
    block.Write(text.data(), static_cast<int>(text.size()));
    return block;
}

// A fresh factory with the library stopped, as at a launch.
struct FreshFactory {
    FreshFactory() {
        KVXMLFactory::Reset();
        KVXMLFactory::GetInstance();
    }
    ~FreshFactory() { KVXMLFactory::Reset(); }
};

const char kCommon[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Korvel><A x=\"1\">text</A></Korvel>";
const char kLatin1[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Korvel><A>caf\xe9</A></Korvel>";

// Before, opening any file started the whole library, though the common reader parsed it.
TEST(KVXercesLibraryTest, AFileTheCommonReaderTakesStartsNoLibrary) {
    const FreshFactory factory;
    ASSERT_FALSE(KVXercesLibrary::IsStarted());
    std::unique_ptr<KVXML> read = KVXMLFactory::GetInstance().LoadXML(Block(kCommon));
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->MoveToChild("A"));
    EXPECT_EQ("text", read->GetText());
    std::unique_ptr<KVXML> made = KVXMLFactory::GetInstance().CreateXML();
    made->CreateDocument("Korvel");
    EXPECT_EQ("a", KVXMLFactory::GetInstance().CleanText("a"));
    EXPECT_FALSE(KVXercesLibrary::IsStarted());
}

TEST(KVXercesLibraryTest, AFileNeedingTheFullParserStartsItAndIsRead) {
    const FreshFactory factory;
    std::unique_ptr<KVXML> read = KVXMLFactory::GetInstance().LoadXML(Block(kLatin1));
    ASSERT_TRUE(read);
    EXPECT_TRUE(KVXercesLibrary::IsStarted());
    ASSERT_TRUE(read->MoveToChild("A"));
    EXPECT_EQ("caf\xc3\xa9", read->GetText());
}

TEST(KVXercesLibraryTest, TheDomStartsIt) {
    const FreshFactory factory;
    KVXercesXML dom;
    EXPECT_TRUE(KVXercesLibrary::IsStarted());
    ASSERT_TRUE(dom.LoadText(kCommon));
    EXPECT_EQ("Korvel", dom.GetNodeName());
}

TEST(KVXercesLibraryTest, TheLastFactoryStopsItAndALaterOneStartsItAgain) {
    {
        const FreshFactory factory;
        ASSERT_TRUE(KVXMLFactory::GetInstance().LoadXML(Block(kLatin1)));
    }
    EXPECT_FALSE(KVXercesLibrary::IsStarted());
    const FreshFactory again;
    EXPECT_TRUE(KVXMLFactory::GetInstance().LoadXML(Block(kLatin1)));
    EXPECT_TRUE(KVXercesLibrary::IsStarted());
}

// Workers may be the first to need the library; each starts it or finds it started.
TEST(KVXercesLibraryTest, WorkersStartingItTogetherEachReadTheirFile) {
    const FreshFactory factory;
    constexpr int kWorkers = 6;
    std::vector<int> read(kWorkers, 0);
    std::vector<std::thread> workers;
    for (int i = 0; i < kWorkers; ++i) {
        workers.emplace_back([&read, i] {
            KVXercesXML dom;
            read[static_cast<std::size_t>(i)] = dom.LoadText(kLatin1) && dom.MoveToChild("A");
        });
    }
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(std::vector<int>(kWorkers, 1), read);
}

}  // namespace
