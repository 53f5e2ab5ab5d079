// The Linux text menu command factory over the stand-in's window: the window's text view gives
// the commands their display and text.
#include "app/platform/Views/KMFolioCommandFactory.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QWidget>

#include <memory>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Commands/KVFolioCommand.h"
#include "FolioText/Commands/KVNotHandledCommand.h"
#include "FolioText/Display/KVScalingMenuCommand.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "tests/app/support/APStandInShell.h"

namespace {

class KMFolioCommandFactoryTest : public ::testing::Test {
protected:
    // Runs while mShell still exists, since gtest calls TearDown before it destroys the fixture
    // and its members. No factory instance is carried from one test into the next.
    void TearDown() override { KVFolioCommandFactory::Reset(); }

    apptest::StandInShell mShell;
};

TEST_F(KMFolioCommandFactoryTest, AWindowStandsForItsTextView) {
    const KVFolioCommandFactory::Window window = KMFolioCommandFactory::WindowOf(&mShell.GetWindow());
    EXPECT_EQ(mShell.GetView().GetTextDisplay(), window.display);
    EXPECT_EQ(mShell.GetView().GetFolioText(), window.text);
    // With no window both pointers come back null, so a caller has to check them before use. A
    // plain widget holding no text view likewise gives a null text.
    const KVFolioCommandFactory::Window none = KMFolioCommandFactory::WindowOf(nullptr);
    EXPECT_EQ(nullptr, none.display);
    EXPECT_EQ(nullptr, none.text);
    QWidget empty;
    EXPECT_EQ(nullptr, KMFolioCommandFactory::WindowOf(&empty).text);
}

TEST_F(KMFolioCommandFactoryTest, TheInstalledFactoryMakesTheCommandsOfItsIdTable) {
    KMFolioCommandFactory::Install();
    // Resetting after Install makes the cast below show that the installed kind outlasts a Reset.
    KVFolioCommandFactory::Reset();
    auto* factory = dynamic_cast<KMFolioCommandFactory*>(&KVFolioCommandFactory::GetInstance());
    ASSERT_NE(nullptr, factory);
    QMainWindow& window = mShell.GetWindow();
    const auto zoom = factory->CreateCommandForWindow(140, &window, "150%");
    // The pointer cast is asserted first, so the reference cast after it cannot throw
    // std::bad_cast.
    ASSERT_NE(nullptr, dynamic_cast<KVScalingMenuCommand*>(zoom.get()));
    // The level is not the label times ten: "150%" gives 1571, not 1500.
    EXPECT_EQ(1571, dynamic_cast<KVScalingMenuCommand&>(*zoom).GetLevel());
    EXPECT_NE(nullptr, dynamic_cast<KVFontMenuCommand*>(
                           factory->CreateCommandForWindow(50001, &window, "Courier").get()));
    EXPECT_NE(nullptr, dynamic_cast<KVFontSizeMenuCommand*>(
                           factory->CreateCommandForWindow(50011, &window, "14").get()));
    EXPECT_NE(nullptr, dynamic_cast<KVSpaceBeforeMenuCommand*>(
                           factory->CreateCommandForWindow(50051, &window, "1").get()));
    // The title "14" made a size command under 50011; under id 1 it makes the not-handled one, so
    // the id picks the kind.
    const auto other = factory->CreateCommandForWindow(1, &window, "14");
    ASSERT_NE(nullptr, dynamic_cast<KVNotHandledCommand*>(other.get()));
    EXPECT_FALSE(other->Execute());
    EXPECT_EQ(-99, dynamic_cast<KVNotHandledCommand&>(*other).GetNumber());

    // The size command sizes the view's selection.
    KVFolioText* text = mShell.GetView().GetFolioText();
    ASSERT_NE(nullptr, text);
    text->SetText(KVString("Rain"), KVRangeSpec(0, 0));
    // "Rain" has four characters, so 0 to 4 covers just the inserted word.
    text->SetSelection(KVRangeSpec(0, 4), KVFolioText::CaretDisplay::kHidden);
    // Same id as with "14" above, so the 19 read back can only come from the title.
    EXPECT_TRUE(factory->CreateCommandForWindow(50011, &window, "19")->Execute());
    EXPECT_EQ(19, text->GetFontDesc(KVRangeSpec(0, 4)).GetSize());
}

}  // namespace
