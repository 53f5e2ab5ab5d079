// The application's feature observer over real navigator tables.
#include "app/Shell/KVAppFeatureObserver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "analytics/KVFeatureObserver.h"
#include "navigator/Characters/KVCharactersDynamicTableDelegate.h"
#include "navigator/Panes/KVNavCastListController.h"
#include "navigator/Scenes/KVCastListDynamicTableDelegate.h"
#include "navigator/Tables/KVDynamicTable.h"

namespace {

// Collects usage events as text while the real feature observer listens to tables and
// notifications. The constructor swaps in a sink that stores the bare name when an event has no
// category and "name|category" otherwise, and the destructor puts the previous sink back before
// the vector it writes to is destroyed.
class KVAppFeatureObserverTest : public ::testing::Test {
protected:
    KVAppFeatureObserverTest()
        : mPrevious(KVUsageAnalytics::SetSink([this](const KVUsageAnalytics::Event& e) {
              events.push_back(e.category.empty() ? e.name : e.name + "|" + e.category);
          })) {}
    ~KVAppFeatureObserverTest() override { KVUsageAnalytics::SetSink(std::move(mPrevious)); }

    // Declared before mPrevious on purpose: members are built in this order, and initialising
    // mPrevious installs the sink that writes here.
    std::vector<std::string> events;

private:
    KVUsageAnalytics::Sink mPrevious;
};

TEST_F(KVAppFeatureObserverTest, ATablesSortAndFilterAreReportedByItsIdentifier) {
    const std::unique_ptr<KVFeatureObserver> observer = KVAppFeatureObserver::Make();
    KVDynamicTable scenes("Sc", std::make_shared<KVCastListDynamicTableDelegate>());
    KVDynamicTable characters("Char", std::make_shared<KVCharactersDynamicTableDelegate>());
    scenes.SetSort("Scene #", true);
    characters.SetSort("Speaking Scenes", true);
    characters.SetSort("Height", true);
    KVNotificationCenter::GetInstance().PostNotificationWithData(KVFeatureObserver::kUpdateFilter, "bo",
                                                                 characters.GetSubjectSender());
    // Events come in the order of the calls. "Height" is reported as CustomTrait, without its own
    // name, and the filter text "bo" does not appear either.
    EXPECT_EQ(
        (std::vector<std::string>{"ScSortSceneNum", "CharSortSpeakingScen|CharacterTraits",
                                  "CharSortCustomTrait|CharacterTraits", "NavFilterChar|CharacterTraits"}),
        events);
}

// The navigator's cast list names its choices as the observer hears them; before, nothing in the
// program posted them and a chosen character was never reported.
TEST_F(KVAppFeatureObserverTest, ACharacterChosenInTheCastListIsHeard) {
    // Held in a variable so that it lives through both posts; a discarded result would be
    // destroyed at the end of this statement.
    const std::unique_ptr<KVFeatureObserver> observer = KVAppFeatureObserver::Make();
    const KVNavCastListController pane;
    auto& center = KVNotificationCenter::GetInstance();
    // The pane serves as the sender, and the character's name is left out of the event.
    center.PostNotificationWithData(KVNavCastListController::kSpeakingCharacterSelected, "BOB", &pane);
    center.PostNotificationWithData(KVNavCastListController::kNonSpeakingCharacterSelected, "DOORMAN", &pane);
    EXPECT_EQ((std::vector<std::string>{"SelectSpeakChar", "SelectNSChar"}), events);
}

}  // namespace
