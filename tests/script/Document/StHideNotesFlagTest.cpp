// The guards that hide a document's script notes or omitted scenes for their life: each hides
// what is shown and shows it again at its end, leaves alone what was already hidden, and touches
// only its own switch.
#include "script/Document/StHideNotesFlag.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/StHideOmittedScenes.h"
#include "script/Document/StHideScriptNotes.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Text/KVSPTextData.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

class HideNotesFlagTest : public ScriptTesting::SCScriptFixture {
protected:
    // The letter print factory is in place and the print area info invalidated before the document
    // is built, so its layout does not depend on the machine's printer.
    void SetUp() override {
        SCScriptFixture::SetUp();
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
        mDocument = std::make_shared<KVSPDocument>(&mPlatform);
    }
    void TearDown() override {
        // The document goes first, while the factory it was built under is still installed.
        // Invalidating after the factory's reset keeps letter measurements from reaching later
        // tests.
        mDocument.reset();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
        SCScriptFixture::TearDown();
    }

    KVScriptNoteMgr& Notes() { return *KVSPTextData::Of(*mDocument->GetText()).GetScriptNoteMgr(); }

    // Declared before the document, which holds its address, so that it is also destroyed after
    // it.
    kvtest::FakePlatformDocument mPlatform;
    std::shared_ptr<KVSPDocument> mDocument;
};

// Getter and setter of one hidden flag as member pointers, so that a single test body can drive
// either flag.
struct Switch {
    bool (KVScriptNoteMgr::*isHidden)() const;
    void (KVScriptNoteMgr::*setHidden)(bool);
};

const Switch kNotes{&KVScriptNoteMgr::IsHidden, &KVScriptNoteMgr::SetHidden};
const Switch kOmitted{&KVScriptNoteMgr::AreOmittedScenesHidden, &KVScriptNoteMgr::SetOmittedScenesHidden};

// A guard under test: make starts its life on a document, own is the flag it must change, and
// other is the one it must leave alone. The guard is held and deleted through its base type, which
// relies on a virtual destructor there.
struct GuardCase {
    const char* name;
    std::function<std::unique_ptr<StHideNotesFlag>(KVSPDocument&)> make;
    Switch own;
    Switch other;
};

// Both guards appear with own and other exchanged, so each flag is tested once as the target and
// once as the bystander.
const std::vector<GuardCase>& Guards() {
    static const std::vector<GuardCase> guards = {
        {"script notes", [](KVSPDocument& d) { return std::make_unique<StHideScriptNotes>(d); }, kNotes,
         kOmitted},
        {"omitted scenes", [](KVSPDocument& d) { return std::make_unique<StHideOmittedScenes>(d); }, kOmitted,
         kNotes},
    };
    return guards;
}

TEST_F(HideNotesFlagTest, AGuardHidesWhatIsShownAndShowsItAgainAtItsEnd) {
    for (const GuardCase& guard : Guards()) {
        // The other flag is tried both ways, since a guard that wrongly set it to true would go
        // unnoticed if it were true already.
        for (const bool otherHidden : {false, true}) {
            KVScriptNoteMgr& notes = Notes();
            (notes.*guard.own.setHidden)(false);
            (notes.*guard.other.setHidden)(otherHidden);
            {
                const std::unique_ptr<StHideNotesFlag> hide = guard.make(*mDocument);
                EXPECT_TRUE((notes.*guard.own.isHidden)()) << guard.name;
                EXPECT_EQ(otherHidden, (notes.*guard.other.isHidden)()) << guard.name;
            }
            EXPECT_FALSE((notes.*guard.own.isHidden)()) << guard.name;
            EXPECT_EQ(otherHidden, (notes.*guard.other.isHidden)()) << guard.name;
        }
    }
}

// Two halves are needed. A guard that restored the saved "hidden" value would fail the first,
// where the notes are shown during its life; a guard that showed them regardless would fail the
// second, where nobody touches the flag.
TEST_F(HideNotesFlagTest, AGuardLeavesHiddenWhatWasHiddenBeforeIt) {
    for (const GuardCase& guard : Guards()) {
        KVScriptNoteMgr& notes = Notes();
        (notes.*guard.own.setHidden)(true);
        {
            const std::unique_ptr<StHideNotesFlag> hide = guard.make(*mDocument);
            EXPECT_TRUE((notes.*guard.own.isHidden)()) << guard.name;
            // Shown meanwhile by someone else: the guard that did not hide it does not hide it again.
            (notes.*guard.own.setHidden)(false);
        }
        EXPECT_FALSE((notes.*guard.own.isHidden)()) << guard.name;
        (notes.*guard.own.setHidden)(true);
        { const std::unique_ptr<StHideNotesFlag> hide = guard.make(*mDocument); }
        // Nothing was shown in between this time, so the flag must still be true after the guard's
        // end.
        EXPECT_TRUE((notes.*guard.own.isHidden)()) << guard.name;
        (notes.*guard.own.setHidden)(false);
    }
}

TEST_F(HideNotesFlagTest, NestedGuardsShowAgainOnlyAtTheOuterEnd) {
    for (const GuardCase& guard : Guards()) {
        KVScriptNoteMgr& notes = Notes();
        (notes.*guard.own.setHidden)(false);
        {
            // The outer guard finds the flag false and sets it. The inner one finds it true, so
            // its end must change nothing; otherwise the check after it would see the flag cleared
            // while the outer guard still lives.
            const std::unique_ptr<StHideNotesFlag> outer = guard.make(*mDocument);
            { const std::unique_ptr<StHideNotesFlag> inner = guard.make(*mDocument); }
            EXPECT_TRUE((notes.*guard.own.isHidden)()) << guard.name;
        }
        EXPECT_FALSE((notes.*guard.own.isHidden)()) << guard.name;
    }
}

}  // namespace
