// A subject announces its destruction through the process-wide centre.
#include "Common/Notify/KVSubject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationSuppressor.h"
#include "Common/Notify/KVObserver.h"

namespace {

// Checks that a destroyed subject posts its name and its own address through the process-wide
// centre. The watcher stores both for comparison, and the stored sender must not be dereferenced,
// as the subject is already being destroyed. The fixture registers the watcher for any sender
// before a test and removes it afterwards, because the centre outlives the fixture.
class Watcher : public KVObserver {
public:
    void Notify(const KVNotification& notification) override {
        names.push_back(notification.GetName());
        senders.push_back(notification.GetSender());
    }
    std::vector<std::string> names;
    std::vector<const void*> senders;
};

// KVSubject is the second base, so its address differs from the object's.
class Other {
public:
    virtual ~Other() = default;
    int padding = 0;
};
class Document : public Other, public KVSubject {};

class KVSubjectTest : public ::testing::Test {
protected:
    void SetUp() override { center.AddObserver(&watcher, "Subject was destroyed"); }
    void TearDown() override { center.RemoveObserver(&watcher); }

    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    Watcher watcher;
};

TEST_F(KVSubjectTest, DestructionPostsWithTheSubjectPartAsSender) {
    auto document = std::make_unique<Document>();
    // Taken while the document exists; afterwards the pointer is just compared. It is the address
    // of the subject base, which the next check shows to differ from the document's own.
    const void* subjectPart = static_cast<const KVSubject*>(document.get());
    ASSERT_NE(subjectPart, static_cast<const void*>(document.get()));
    document.reset();
    EXPECT_EQ(watcher.names, std::vector<std::string>{"Subject was destroyed"});
    EXPECT_EQ(watcher.senders, std::vector<const void*>{subjectPart});
}

TEST_F(KVSubjectTest, RegistrationForOneSubjectIgnoresOthers) {
    // Drops the any-sender registration made in SetUp, which would otherwise report the other
    // subject too.
    center.RemoveObserver(&watcher);
    KVSubject watched;
    auto other = std::make_unique<KVSubject>();
    center.AddObserver(&watcher, kKVSubjectWasDestroyed, &watched);
    other.reset();
    EXPECT_TRUE(watcher.names.empty());
}

TEST_F(KVSubjectTest, DestructionWhileSuppressedPostsNothing) {
    {
        // Declared before the subject, so it is destroyed after it: the subject's destructor runs
        // while posting is still suppressed.
        KVNotificationSuppressor suppressor(center);
        KVSubject subject;
    }
    EXPECT_TRUE(watcher.names.empty());
}

}  // namespace
