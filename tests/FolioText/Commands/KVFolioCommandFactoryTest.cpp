/*
 * Checks how a menu id, a window and a title become a command, and what those commands do to the
 * text. The fixture installs a fresh factory as the shared instance and builds a pane over its
 * text, and Create goes through that instance. The tests check the concrete type with
 * dynamic_cast, then the value read from the title, and run some commands on a selection. An id
 * outside the table, or a window with no text, gives a not-handled command rather than null,
 * whereas a missing instance gives an empty command.
 */
#include "FolioText/Commands/KVFolioCommandFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Graphics/KVColor.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Commands/KVFolioCommand.h"
#include "FolioText/Commands/KVNotHandledCommand.h"
#include "FolioText/Display/KVScalingMenuCommand.h"
#include "tests/FolioText/support/FTCommandDoubles.h"
#include "tests/FolioText/support/FTEditingFixture.h"
#include "tests/FolioText/support/FTTestPane.h"

namespace {

class KVFolioCommandFactoryTest : public FolioTesting::FTEditingFixture {
protected:
    void SetUp() override {
        // The base fixture goes first because the pane is built on its mText. SetInstance changes
        // state shared by the whole process, which TearDown has to undo.
        FTEditingFixture::SetUp();
        mPane = std::make_unique<FolioTesting::FTTestPane>(mText.get());
        KVFolioCommandFactory::SetInstance(std::make_unique<KVFolioCommandFactory>());
    }
    void TearDown() override {
        KVFolioCommandFactory::Reset();
        // The pane was given a raw pointer to the text, so it goes while the base fixture still
        // holds that text.
        mPane.reset();
        FTEditingFixture::TearDown();
    }
    KVFolioCommandFactory::Window Window() { return {mPane.get(), mText.get()}; }
    std::unique_ptr<KVCommandImp> Create(int id, const std::string& title) {
        return KVFolioCommandFactory::GetInstance().CreateCommand(id, Window(), title);
    }

    std::unique_ptr<FolioTesting::FTTestPane> mPane;
};

TEST_F(KVFolioCommandFactoryTest, TheIdTableMakesTheValueCarryingCommands) {
    const auto zoom = Create(140, "75%");
    // The pointer cast is asserted first: on a wrong type the test stops here, before the
    // reference casts below could throw std::bad_cast.
    ASSERT_NE(nullptr, dynamic_cast<KVScalingMenuCommand*>(zoom.get()));
    EXPECT_EQ(714, dynamic_cast<KVScalingMenuCommand&>(*zoom).GetLevel());
    EXPECT_EQ(mText.get(), dynamic_cast<KVScalingMenuCommand&>(*zoom).GetText());

    const auto font = Create(50001, "Courier");
    ASSERT_NE(nullptr, dynamic_cast<KVFontMenuCommand*>(font.get()));
    EXPECT_EQ("Courier", dynamic_cast<KVFontMenuCommand&>(*font).GetFontName());

    const auto size = Create(50011, "18");
    ASSERT_NE(nullptr, dynamic_cast<KVFontSizeMenuCommand*>(size.get()));
    EXPECT_EQ("18", dynamic_cast<KVFontSizeMenuCommand&>(*size).GetSizeText());

    const auto space = Create(50051, "3");
    ASSERT_NE(nullptr, dynamic_cast<KVSpaceBeforeMenuCommand*>(space.get()));
    EXPECT_EQ(3, dynamic_cast<KVSpaceBeforeMenuCommand&>(*space).GetLines());
    // A title that is no number gives -1, which the command refuses.
    const auto badSpace = Create(50051, "many");
    EXPECT_EQ(-1, dynamic_cast<KVSpaceBeforeMenuCommand&>(*badSpace).GetLines());
    // The command is still created for an unusable title; the refusal comes when it runs.
    EXPECT_FALSE(badSpace->Execute());
}

TEST_F(KVFolioCommandFactoryTest, AnyOtherIdGivesTheNotHandledCommand) {
    // Several of these ids sit right beside served ones, such as 141 beside 140 and 50000 and
    // 50002 around 50001, so a range check in place of an exact match would fail here.
    for (int id : {1, 0, -1, 141, 50000, 50002, 50012, 50052}) {
        const auto command = Create(id, "12");
        auto* notHandled = dynamic_cast<KVNotHandledCommand*>(command.get());
        ASSERT_NE(nullptr, notHandled) << id;
        EXPECT_FALSE(command->Execute());
        FolioTesting::FTRecordingItem item(id);
        EXPECT_FALSE(command->UpdateUI(item.item));
        // An unset value shows that the item was left alone, which differs from being disabled.
        EXPECT_FALSE(item.Recorded().enabled.has_value());
        EXPECT_EQ("not handled", notHandled->GetName());
        EXPECT_EQ(-99, notHandled->GetNumber());
    }
}

TEST_F(KVFolioCommandFactoryTest, AWindowWithoutATextGetsNoTextCommand) {
    const KVFolioCommandFactory::Window empty;
    for (int id : {140, 50001, 50011, 50051}) {
        const auto command = KVFolioCommandFactory::GetInstance().CreateCommand(id, empty, "12");
        EXPECT_NE(nullptr, dynamic_cast<KVNotHandledCommand*>(command.get())) << id;
    }
}

TEST_F(KVFolioCommandFactoryTest, MakeCommandWrapsTheInstancesCommandAndNeedsAnInstance) {
    // The size command works on the selection, so the range selected here is the one read back
    // below.
    Select(0, 3);
    EXPECT_TRUE(KVFolioCommandFactory::MakeCommand(50011, Window(), "30").Execute());
    EXPECT_EQ(30, mText->GetFontDesc(KVRangeSpec(0, 3)).GetSize());
    // Id 1 still yields a wrapped not-handled command, whose Execute returns false. That is
    // another case than the empty command at the end.
    EXPECT_FALSE(KVFolioCommandFactory::MakeCommand(1, Window(), "30").Execute());
    // With the instance gone, MakeCommand does not create a new one.
    KVFolioCommandFactory::Reset();
    EXPECT_TRUE(KVFolioCommandFactory::MakeCommand(50011, Window(), "30").IsEmpty());
}

TEST_F(KVFolioCommandFactoryTest, ZoomTitlesGiveTheLevelOfTheirStep) {
    EXPECT_EQ(1000, KVFolioCommandFactory::GetZoomLevelForTitle("100%"));
    // Levels are not the percentage times ten: 125% gives 1285, not 1250, and 300% gives 2857.
    EXPECT_EQ(1285, KVFolioCommandFactory::GetZoomLevelForTitle("125%"));
    EXPECT_EQ(2857, KVFolioCommandFactory::GetZoomLevelForTitle("300%"));
}

TEST_F(KVFolioCommandFactoryTest, TheMenuCommandsApplyTheirValuesAndReportTheirEvents) {
    Select(0, 3);
    FolioTesting::FTUsageEvents events;
    EXPECT_TRUE(KVColorMenuCommand(mText.get(), KVColor::Red).Execute());
    EXPECT_TRUE(KVHiliteColorMenuCommand(mText.get(), KVColor::Yellow).Execute());
    EXPECT_TRUE(KVSpaceBeforeMenuCommand(mText.get(), 1).Execute());
    EXPECT_TRUE(KVFontSizeMenuCommand(mText.get(), "17").Execute());
    const KVFontDesc desc = mText->GetFontDesc(KVRangeSpec(0, 3));
    EXPECT_EQ(KVColor::Red, desc.GetTextColor());
    EXPECT_EQ(KVColor::Yellow, desc.GetBackgroundColor());
    EXPECT_EQ(17, desc.GetSize());
    // Four commands ran but three names are recorded: the font size command reports no event here,
    // though it does add its own undo step.
    EXPECT_EQ((std::vector<std::string>{"Color", "Highlight", "Space Before 1"}), events.names);
    EXPECT_EQ(4u, mUndo.GetUndoCount());
    // The commands leave validation to the handler.
    FolioTesting::FTRecordingItem item(50011, "17");
    EXPECT_FALSE(KVFontSizeMenuCommand(mText.get(), "17").UpdateUI(item.item));
}

}  // namespace
