/*
 * Checks that the disk-full alert joins two string resources around the document's name and shows
 * the result as one plain information message.
 */
#include "aids/Alerts/KVDocumentAlerts.h"

#include <gtest/gtest.h>

#include <memory>

#include "Common/Strings/KVStringResourceFactory.h"
#include "tests/support/KVMemoryPrefs.h"
#include "tests/support/KVScriptedAlerts.h"

namespace {

TEST(KVDocumentAlertsTest, TheDiskFullAlertNamesTheDocumentBetweenItsTwoTexts) {
    // Swaps in a table with just the two texts and keeps the former factory, which the last line
    // puts back for later tests.
    std::unique_ptr<KVStringResourceFactory> before =
        KVStringResourceFactory::ExchangeInstance(std::make_unique<kvtest::MapStringResources>(
            std::map<std::int32_t, std::string>{{65010, "Before \""}, {65011, "\" after."}}));
    kvtest::ScriptedAlerts alerts({0});
    KVDocumentAlerts::ShowDiskFull("Pilot.kvx");
    ASSERT_EQ(1u, alerts.shown.size());
    // Text 65010, the name and text 65011, joined with nothing added between them.
    EXPECT_EQ("Before \"Pilot.kvx\" after.", alerts.shown[0].message);
    EXPECT_EQ("", alerts.shown[0].informativeText);
    EXPECT_EQ(KVDialogUtils::kAlertKindInformation, alerts.shown[0].kind);
    EXPECT_EQ("", alerts.shown[0].firstButtonTitle);
    EXPECT_EQ("", alerts.shown[0].secondButtonTitle);
    KVStringResourceFactory::SetInstance(std::move(before));
}

}  // namespace
