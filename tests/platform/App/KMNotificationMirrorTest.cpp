// The Qt mirror emits one signal per dispatched notification, also while posting is suppressed.
#include "platform/App/KMNotificationMirror.h"

#include <gtest/gtest.h>

#include <QMetaObject>
#include <QString>

#include <utility>
#include <vector>

#include "Common/Notify/KVGenericMessage.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationSuppressor.h"
#include "platform/App/KMPlatform.h"

namespace {

// Records the emissions of the mirror's signal while it lives (a direct connection, so each
// emission is recorded before the dispatch goes on).
class MirrorRecord {
public:
    // The connected lambda holds this and has no receiver object for Qt to watch, so the
    // destructor must cut the connection itself. For the same reason a record must stay where it
    // was built: a copy would not be the object the lambda writes to.
    explicit MirrorRecord(KMNotificationMirror* mirror) {
        mConnection = QObject::connect(
            mirror, &KMNotificationMirror::NotificationDispatched,
            [this](const QString& name, quintptr sender) { emissions.emplace_back(name, sender); });
    }
    ~MirrorRecord() { QObject::disconnect(mConnection); }

    std::vector<std::pair<QString, quintptr>> emissions;

private:
    QMetaObject::Connection mConnection;
};

class KMNotificationMirrorTest : public ::testing::Test {
protected:
    void SetUp() override { KMPlatform::InstallNotifications(); }
};

TEST_F(KMNotificationMirrorTest, EmitsNameAndSenderOfEveryDispatch) {
    KMNotificationMirror* mirror = KMNotificationMirror::GetInstance();
    ASSERT_NE(mirror, nullptr);
    MirrorRecord record(mirror);
    // A centre of the test's own and the global one are both used, to show that a single mirror
    // hears the dispatches of either.
    KVNotificationCenter center;
    // Only the address counts as the sender; the value is not looked at.
    const int sender = 0;
    center.PostNotification("Szene geändert", &sender);
    KVNotificationCenter::GetInstance().PostNotification("Theme changed");
    // The name arrives decoded from UTF-8, which the umlaut checks, and a post without a sender
    // arrives as 0.
    const std::vector<std::pair<QString, quintptr>> expected{
        {QString::fromUtf8("Szene geändert"), reinterpret_cast<quintptr>(&sender)},
        {QStringLiteral("Theme changed"), quintptr(0)}};
    EXPECT_EQ(record.emissions, expected);
}

TEST_F(KMNotificationMirrorTest, SuppressedDispatchIsMirroredButSuppressedPostIsNot) {
    MirrorRecord record(KMNotificationMirror::GetInstance());
    KVNotificationCenter center;
    // While this lives, posts to the centre are dropped before they are dispatched. Calling
    // Dispatch directly goes past that check, so of the two notifications below just "Typed" is
    // mirrored.
    KVNotificationSuppressor suppressor(center);
    center.PostNotification("Dropped");
    const KVGenericMessage message("Typed");
    center.Dispatch(KVNotification(&message, nullptr));
    const std::vector<std::pair<QString, quintptr>> expected{{QStringLiteral("Typed"), quintptr(0)}};
    EXPECT_EQ(record.emissions, expected);
}

}  // namespace
