// The one validation routine: the application's veto first, then the responder, with an answer
// that starts disabled.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QToolBar>

#include <ostream>
#include <set>
#include <stdexcept>

#include "Common/UI/KVCommandUIObject.h"
#include "app/platform/Commands/KMCommandUtils.h"
#include "app/platform/Commands/KMCommandValidator.h"
#include "platform/App/KMPlatform.h"
#include "tests/app/support/APCommandDoubles.h"

namespace {

using KMCommandUtils::ItemKind;
using KMCommandUtils::ValidateUserInterfaceItem;

// One row: who objects or enables, then the expected answer and the expected calls on the
// validator. A veto means no update and one notice; without a veto it is the other way round.
struct VetoCase {
    const char* name;
    bool vetoed;
    bool validatorEnables;
    bool answer;
    int updates;
    int toldValidated;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of VetoCase;
// otherwise failures print raw bytes.
void PrintTo(const VetoCase& c, std::ostream* os) {
    *os << c.name;
}

class KMCommandUtilsVetoTest : public ::testing::TestWithParam<VetoCase> {};

TEST_P(KMCommandUtilsVetoTest, TheApplicationVetoComesFirstAndTheAnswerStartsDisabled) {
    const VetoCase& c = GetParam();
    apptest::VetoingApp app(c.vetoed ? std::set<int>{1402} : std::set<int>{});
    apptest::RecordingValidator validator(c.validatorEnables ? std::set<int>{1402} : std::set<int>{});
    QAction action("Insert Scene");
    action.setData(1402);
    // The action is in no menu or toolbar, so the kind is passed explicitly.
    EXPECT_EQ(c.answer, ValidateUserInterfaceItem(&action, validator, ItemKind::kMenuItem));
    EXPECT_EQ(c.updates, validator.updates);
    EXPECT_EQ(c.toldValidated, validator.toldValidated);
}

INSTANTIATE_TEST_SUITE_P(Cases, KMCommandUtilsVetoTest,
                         ::testing::Values(VetoCase{"enabledByTheValidator", false, true, true, 1, 0},
                                           VetoCase{"leftAloneByTheValidator", false, false, false, 1, 0},
                                           VetoCase{"vetoedByTheApplication", true, true, false, 0, 1}),
                         [](const ::testing::TestParamInfo<VetoCase>& info) {
                             // The names go into the test names, so they must be unique and free
                             // of spaces and punctuation.
                             return std::string(info.param.name);
                         });

TEST(KMCommandUtilsTest, TheSenderDecidesTheUIObject) {
    apptest::VetoingApp app({});
    // Enables 0 as well as 7, because a sender without a tag is validated as 0 and should still
    // get a true answer below.
    apptest::RecordingValidator validator({7, 0});
    QAction inToolbar("Print");
    inToolbar.setData(7);
    QToolBar toolbar;
    toolbar.addAction(&inToolbar);
    EXPECT_TRUE(ValidateUserInterfaceItem(&inToolbar, validator));
    EXPECT_TRUE(validator.lastWasToolbarItem);

    QMenu menu;
    // The action is now in the toolbar and the menu at once, and the menu decides.
    menu.addAction(&inToolbar);
    EXPECT_TRUE(ValidateUserInterfaceItem(&inToolbar, validator));
    EXPECT_FALSE(validator.lastWasToolbarItem);
    EXPECT_EQ(7, validator.lastTag);

    // A plain QObject has neither data nor text, so the validator must see tag 0 and an empty
    // title.
    QObject other;
    EXPECT_TRUE(ValidateUserInterfaceItem(&other, validator));
    EXPECT_EQ(0, validator.lastTag);
    EXPECT_EQ("", validator.lastTitle);
}

TEST(KMCommandUtilsTest, TheStoryMapToolbarItemIsKnownByTheIdentifierOfTheStringTables) {
    // The identifier is looked up in the string tables, so they must be installed before the item
    // is validated.
    KMPlatform::InstallFileSystem();
    KMPlatform::InstallStrings();
    apptest::VetoingApp app({});
    apptest::RecordingValidator validator({});
    QAction item;
    // Differs from the expected 1441 on purpose: the object name, not this number, must decide the
    // tag.
    item.setData(2901);
    item.setObjectName(QStringLiteral("ShowHideStoryMap"));
    ValidateUserInterfaceItem(&item, validator, ItemKind::kToolbarItem);
    EXPECT_EQ(1441, validator.lastTag);
}

TEST(KMCommandUtilsTest, AValidatorThatThrowsPassesTheExceptionOn) {
    apptest::VetoingApp app({});
    apptest::RecordingValidator validator({});
    // Matches the action's data below, so the throw comes from validating that very item.
    validator.throwOn = 5;
    QAction action;
    action.setData(5);
    EXPECT_THROW(ValidateUserInterfaceItem(&action, validator, ItemKind::kMenuItem), std::runtime_error);
}

}  // namespace
