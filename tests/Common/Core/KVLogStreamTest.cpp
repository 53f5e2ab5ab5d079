// The application log: file name, line format and the "KVLOG" switch.
#include "Common/Core/KVLogStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Streams/KVFileStream.h"
#include "tests/Common/Streams/KVStreamTestSupport.h"

namespace {

// Takes calendar values and shifts them to the offsets of std::tm: 2026 and 12 become tm_year 126
// and tm_mon 11. The weekday counts from Sunday as 0 and is stored as given, not worked out from
// the date.
std::tm TimeOf(int year, int month, int day, int hour, int minute, int second, int weekday) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    time.tm_wday = weekday;
    return time;
}

// Logs into an in-memory file, with the switch and the clock in the test's hands.
class KVLogStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is static and outlives a test, so a file still open from earlier use is closed
        // before the new hooks come in.
        KVLogStream::Close();
        KVLogStream::Hooks hooks;
        // The hooks capture the fixture and read its fields at each call, so a test can flip the
        // switch or move the clock between two messages.
        hooks.isEnabled = [this] { return mEnabled; };
        hooks.now = [this] { return mNow; };
        hooks.open = [this](const std::string& name) {
            mOpened.push_back(name);
            return kvstreamtest::MakeFileStream(mDisk, KVFileStream::kWrite);
        };
        KVLogStream::SetHooks(hooks);
    }
    void TearDown() override {
        // The hooks point into this fixture and must be taken out before it is destroyed.
        KVLogStream::Close();
        KVLogStream::SetHooks({});
    }
    std::string Written() const { return std::string(mDisk->bytes.begin(), mDisk->bytes.end()); }

    bool mEnabled = true;
    std::tm mNow = TimeOf(2026, 12, 18, 9, 43, 3, 5);
    std::vector<std::string> mOpened;
    std::shared_ptr<kvstreamtest::FakeDisk> mDisk = std::make_shared<kvstreamtest::FakeDisk>();
};

}  // namespace

TEST(KVLogStreamFormatTest, TimeTextAndFileName) {
    struct Case {
        std::tm time;
        const char* text;
        const char* fileName;
    };
    // A one-digit day is padded with a blank, which gives two blanks in "Jan  5". The file name is
    // the same text with dashes for the colons, as Windows allows no colon in a file name.
    const Case cases[] = {
        {TimeOf(2026, 12, 18, 9, 43, 3, 5), "Fri Dec 18 09:43:03 2026",
         "Korvel 11 Fri Dec 18 09-43-03 2026.log"},
        {TimeOf(2027, 1, 5, 23, 0, 59, 2), "Tue Jan  5 23:00:59 2027",
         "Korvel 11 Tue Jan  5 23-00-59 2027.log"},
        {TimeOf(1999, 6, 30, 0, 0, 0, 3), "Wed Jun 30 00:00:00 1999",
         "Korvel 11 Wed Jun 30 00-00-00 1999.log"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, KVLogStream::FormatTime(c.time));
        EXPECT_EQ(c.fileName, KVLogStream::MakeFileName(c.time));
    }
    // Damaged fields give a readable text, not a crash.
    EXPECT_EQ("??? ??? 18 09:43:03 2026", KVLogStream::FormatTime(TimeOf(2026, 13, 18, 9, 43, 3, 9)));
}

TEST_F(KVLogStreamTest, LinesCarryTheTimeAndEndWithCRLF) {
    KVLogStream::Log("first");
    // The clock moves on by one second between the messages: the second line shows 09:43:04, while
    // the file keeps the name made at 09:43:03.
    mNow = TimeOf(2026, 12, 18, 9, 43, 4, 5);
    KVLogStream::Log("second");
    EXPECT_EQ("Fri Dec 18 09:43:03 2026: first\r\nFri Dec 18 09:43:04 2026: second\r\n", Written());
    // One file per run, named by the first message's time; every line is flushed at once.
    EXPECT_EQ(std::vector<std::string>{"Korvel 11 Fri Dec 18 09-43-03 2026.log"}, mOpened);
    // A lower bound, one flush for each line, so further flushes do no harm.
    EXPECT_GE(mDisk->flushes, 2);
}

TEST_F(KVLogStreamTest, OffMakesNoFile) {
    mEnabled = false;
    KVLogStream::Log("dropped");
    EXPECT_TRUE(mOpened.empty());
    EXPECT_EQ("", Written());
}

TEST_F(KVLogStreamTest, SwitchIsReadForEveryMessage) {
    KVLogStream::Log("one");
    mEnabled = false;
    KVLogStream::Log("two");
    mEnabled = true;
    KVLogStream::Log("three");
    EXPECT_EQ("Fri Dec 18 09:43:03 2026: one\r\nFri Dec 18 09:43:03 2026: three\r\n", Written());
    // Switching off drops the message but does not end the file: "three" goes on in the one that
    // "one" opened.
    EXPECT_EQ(1u, mOpened.size());
}

TEST_F(KVLogStreamTest, AFileThatCannotBeOpenedDropsTheLine) {
    KVLogStream::Hooks hooks;
    hooks.isEnabled = [] { return true; };
    int attempts = 0;
    // A null stream stands for a failed open. The failure must neither throw into the caller nor
    // be remembered, so two messages make two attempts.
    hooks.open = [&attempts](const std::string&) {
        ++attempts;
        return std::unique_ptr<KVFileStream>();
    };
    KVLogStream::SetHooks(hooks);
    EXPECT_NO_THROW(KVLogStream::Log("lost"));
    EXPECT_NO_THROW(KVLogStream::Log("lost too"));
    EXPECT_EQ(2, attempts);  // tried again for the next message
}

TEST_F(KVLogStreamTest, MessagesFromInsideTheLogAreDropped) {
    KVLogStream::Hooks hooks;
    // Log asks this hook, which calls Log again before the outer call is done. Without a guard
    // against re-entry the two would call each other without end or block on a lock.
    hooks.isEnabled = [] {
        KVLogStream::Log("from the preferences");  // would wait for itself
        return true;
    };
    hooks.now = [this] { return mNow; };
    hooks.open = [this](const std::string&) {
        return kvstreamtest::MakeFileStream(mDisk, KVFileStream::kWrite);
    };
    KVLogStream::SetHooks(hooks);
    KVLogStream::Log("outer");
    EXPECT_EQ("Fri Dec 18 09:43:03 2026: outer\r\n", Written());
}
