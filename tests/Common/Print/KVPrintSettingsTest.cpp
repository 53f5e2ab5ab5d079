/*
 * Tests print settings, the manager that prints with them, and the scope that changes them for a
 * while and restores them. The fakes stand for the platform: settings are a word, sessions count
 * themselves, and the factory holds the process-wide state. Tests that need the factory install
 * it, keep a reference to it, and reset it at the end, after managers and scopes are gone. The
 * others work with default settings, which need no platform.
 */
#include "Common/Print/KVPrintSpec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVNullPrintContextImp.h"
#include "Common/Print/KVPrintAreaImp.h"
#include "Common/Print/KVPrintContext.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Print/KVPrintMgr.h"
#include "Common/Print/KVPrintNullGraphicsImp.h"
#include "Common/Print/KVPrintPreviewContext.h"
#include "Common/Print/KVPrintSessionImp.h"
#include "Common/Print/KVPrintSettingsScope.h"
#include "Common/Print/KVPrintSpecImp.h"

namespace {

// Platform print settings named by a word.
class NamedSpecImp : public KVPrintSpecImp {
public:
    explicit NamedSpecImp(std::string name) : mName(std::move(name)) {}
    std::unique_ptr<KVPrintContextImp> CreatePrintContext() override {
        return std::make_unique<KVNullPrintContextImp>();
    }
    std::string mName;
};

// Counts itself in and out through a reference, so the counter, here a member of the factory, must
// outlive every session.
class LiveSession : public KVPrintSessionImp {
public:
    explicit LiveSession(int& live) : mLive(live) { ++mLive; }
    ~LiveSession() override { --mLive; }

private:
    int& mLive;
};

// Process-wide settings named by a word; sessions only for NamedSpecImp settings.
class FakePrintFactory : public KVPrintFactory {
public:
    std::unique_ptr<KVPrintAreaImp> CreatePrintArea() override { return nullptr; }
    KVPrintSpec GetDefaultPrintSpec() override { return CopyPrintSettings(); }
    std::unique_ptr<KVPrintSessionImp> CreatePrintSession(const KVPrintSpec& spec) override {
        // Settings of another kind get no session, which is how a manager with default settings
        // ends up with a null one.
        if (!dynamic_cast<NamedSpecImp*>(spec.GetImp())) return nullptr;
        return std::make_unique<LiveSession>(mLiveSessions);
    }
    // Each call makes a new implementation holding the current word, so a later reload does not
    // alter a copy taken earlier.
    KVPrintSpec CopyPrintSettings() override {
        return KVPrintSpec(std::make_shared<NamedSpecImp>(mSettings));
    }
    // The settings must hold a NamedSpecImp, as those from CopyPrintSettings do; the reference
    // cast throws std::bad_cast for another kind.
    void RestorePrintSettings(const KVPrintSpec& saved) override {
        mSettings = dynamic_cast<NamedSpecImp&>(*saved.GetImp()).mName;
    }
    // A fixed word that differs from the initial one, so a test can tell that a reload took place.
    void ReloadPrintSettings() override { mSettings = "saved page setup"; }

    std::string mSettings = "user's choice";
    int mLiveSessions = 0;
};

// Replaces the two steps PrintWithDialog is built from: the dialog answers with the value given at
// construction, and Print counts its calls instead of printing.
class CountingMgr : public KVPrintMgr {
public:
    CountingMgr(const KVPrintSpec& spec, bool confirmed) : KVPrintMgr(spec, nullptr), mConfirmed(confirmed) {}
    int mPrinted = 0;

    bool ShowPrintDialog() override { return mConfirmed; }
    bool Print() override {
        ++mPrinted;
        return true;
    }

private:
    bool mConfirmed;
};

// Even without a platform the whole document sequence succeeds, so callers need no special case;
// only the empty paper rectangle shows that nothing is there.
TEST(KVPrintSettingsTest, NullPrintSettingsPrintNothingAndReportNoError) {
    const KVPrintSpec spec;
    KVPrintContext context = spec.CreatePrintContext();
    EXPECT_TRUE(context.BeginDocument("Script"));
    context.BeginPage();
    context.EndPage();
    EXPECT_TRUE(context.EndDocument());
    EXPECT_FALSE(context.PrintsToFile());
    EXPECT_EQ(KVGenericRect<int>(), context.GetPaperRect());
}

TEST(KVPrintSettingsTest, PageRangeTextIsStoredInTheSharedImplementation) {
    KVPrintSpec spec;
    EXPECT_EQ("", spec.GetPageRangeText());
    // Copying the settings shares the implementation, so text set through one object is seen
    // through the other, whichever was made first.
    const KVPrintSpec copy = spec;
    spec.SetPageRangeText("2-3");
    EXPECT_EQ("2-3", copy.GetPageRangeText());
}

TEST(KVPrintSettingsTest, PrintWithDialogPrintsOnlyWhenTheDialogIsConfirmed) {
    CountingMgr declined(KVPrintSpec(), false);
    EXPECT_FALSE(declined.PrintWithDialog());
    EXPECT_EQ(0, declined.mPrinted);
    CountingMgr accepted(KVPrintSpec(), true);
    EXPECT_TRUE(accepted.PrintWithDialog());
    EXPECT_EQ(1, accepted.mPrinted);
    EXPECT_EQ(nullptr, accepted.GetDocument());
}

TEST(KVPrintSettingsTest, TheSessionLivesAsLongAsTheManager) {
    auto factory = std::make_unique<FakePrintFactory>();
    // Taken before the pointer is moved, and usable only until the factory is reset.
    FakePrintFactory& fake = *factory;
    KVPrintFactory::SetInstance(std::move(factory));
    {
        CountingMgr mgr(KVPrintSpec(std::make_shared<NamedSpecImp>("x")), true);
        EXPECT_NE(nullptr, mgr.GetSession());
        EXPECT_EQ(1, fake.mLiveSessions);
        // The second manager has no session, so the count of live sessions stays at 1 beside it.
        CountingMgr nullMgr(KVPrintSpec(), true);
        EXPECT_EQ(nullptr, nullMgr.GetSession());
    }
    // Read before Reset, because the counter lives in the factory.
    EXPECT_EQ(0, fake.mLiveSessions);
    KVPrintFactory::Reset();
}

TEST(KVPrintSettingsTest, PrintSettingsScopeEmptiesTheRangeAndPutsEverythingBack) {
    auto factory = std::make_unique<FakePrintFactory>();
    FakePrintFactory& fake = *factory;
    KVPrintFactory::SetInstance(std::move(factory));
    KVPrintSpec document;
    document.SetPageRangeText("2-3");
    {
        // Construction empties the range and reloads the process-wide settings; leaving the block
        // restores both, "2-3" and "user's choice".
        const KVPrintSettingsScope scope(document);
        EXPECT_EQ("", document.GetPageRangeText());
        EXPECT_EQ("saved page setup", fake.mSettings);
    }
    EXPECT_EQ("2-3", document.GetPageRangeText());
    EXPECT_EQ("user's choice", fake.mSettings);
    KVPrintFactory::Reset();
}

TEST(KVPrintSettingsTest, PrintSettingsScopeWithoutAPrintFactoryHandlesTheRangeText) {
    // Clears any factory first, so the scope has no process-wide settings to copy and must manage
    // with the range text alone.
    KVPrintFactory::Reset();
    KVPrintSpec document;
    document.SetPageRangeText("4-9");
    {
        const KVPrintSettingsScope scope(document);
        EXPECT_EQ("", document.GetPageRangeText());
    }
    EXPECT_EQ("4-9", document.GetPageRangeText());
}

TEST(KVPrintSettingsTest, PreviewContextDrawsIntoThePreviewsGraphics) {
    KVGraphics preview(std::make_unique<KVPrintNullGraphicsImp>(KVGenericRect<int>(0, 0, 612, 792)));
    preview.SetOrigin({-20, -30});
    // Here the preview context is the implementation behind an ordinary print context, so printing
    // code can draw a preview without knowing it. Origin and graphics must come through that extra
    // layer unchanged.
    KVPrintContext context(std::make_unique<KVPrintPreviewContext>(preview));
    EXPECT_TRUE(context.BeginDocument("Act One"));
    EXPECT_TRUE(context.EndDocument());
    EXPECT_FALSE(context.PrintsToFile());
    EXPECT_EQ(KVGenericPoint<int>(-20, -30), context.GetPageOrigin());
    const KVGraphics page = context.CreateGraphics();
    EXPECT_EQ(preview.GetImp(), page.GetImp());
}

}  // namespace
