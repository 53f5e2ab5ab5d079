// The Linux command UI objects over QActions, button groups and plain Booleans.
#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QImage>
#include <QPushButton>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "Common/Strings/KVStringResourceFactory.h"
#include "Common/UI/KVCommandUIObject.h"
#include "platform/Files/KMKorvelDirectoryFactory.h"
#include "platform/UI/KMCommandBOOLImp.h"
#include "platform/UI/KMEmptyCommandUIObject.h"
#include "platform/UI/KMMenuCommandUIObject.h"
#include "platform/UI/KMSegmentedControlCommandUIObject.h"
#include "platform/UI/KMToolbarCommandUIObject.h"
#include "tests/support/KVEmptyServiceScope.h"
#include "tests/support/KVScopedEnvironment.h"
#include "tests/support/KVTestSupport.h"

namespace {

constexpr int kOff = KVCommandUIObjectImp::kStateOff;
constexpr int kOn = KVCommandUIObjectImp::kStateOn;
constexpr int kMixed = KVCommandUIObjectImp::kStateMixed;

TEST(KMMenuCommandUIObjectTest, TitleAndTagLiveOnTheActionAndEnablingIsTheAnswer) {
    QAction action("Bold");
    action.setData(42);
    bool result = false;
    KVCommandUIObject item(new KMMenuCommandUIObject(&action, &result));
    EXPECT_EQ(42, item.GetTag());
    EXPECT_EQ("Bold", item.GetTitle());
    // Qt reads an ampersand in an action's text as the mark of a shortcut letter, and the title
    // reaches the action without it.
    item.SetTitle("Hide Story &Map");
    EXPECT_EQ("Hide Story Map", action.text().toStdString());
    // The action is disabled first, so that the two checks below can tell the places apart:
    // enabling sets the caller's result and leaves the action as it was.
    action.setEnabled(false);
    item.SetEnabled(true);
    EXPECT_TRUE(result);
    EXPECT_FALSE(action.isEnabled());
    EXPECT_FALSE(item.IsToolbarItem());
}

struct StateCase {
    int state;
    bool checked;
};

// GoogleTest finds this by the type of its argument and uses it to describe a failing case, where
// it would otherwise print raw bytes.
void PrintTo(const StateCase& c, std::ostream* os) {
    *os << "state " << c.state;
}

class KMMenuCommandUIObjectStateTest : public ::testing::TestWithParam<StateCase> {};

// The check alone cannot tell on from mixed, as both show it, so GetState must get the exact state
// back from the action. The action is not made checkable here, and Qt reports such an action as
// unchecked, so setting the state has to make it checkable.
TEST_P(KMMenuCommandUIObjectStateTest, StateShowsAsTheCheck) {
    QAction action("Italic");
    bool result = false;
    KVCommandUIObject item(new KMMenuCommandUIObject(&action, &result));
    item.SetState(GetParam().state);
    EXPECT_EQ(GetParam().checked, action.isChecked());
    EXPECT_EQ(GetParam().state, KMMenuCommandUIObject::GetState(action));
}

INSTANTIATE_TEST_SUITE_P(States, KMMenuCommandUIObjectStateTest,
                         ::testing::Values(StateCase{kOff, false}, StateCase{kOn, true},
                                           StateCase{kMixed, true}));

TEST(KMMenuCommandUIObjectTest, CheckedSetsAndClearsTheCheck) {
    QAction action("Ruler");
    bool result = false;
    KVCommandUIObject item(new KMMenuCommandUIObject(&action, &result));
    item.SetMarked(true);
    EXPECT_TRUE(action.isChecked());
    item.SetMarked(false);
    EXPECT_FALSE(action.isChecked());
}

// The command object can outlive its action. After the deletion the setters do nothing and the
// getters answer an empty title and tag 0.
TEST(KMMenuCommandUIObjectTest, ADeletedActionIsIgnored) {
    auto action = std::make_unique<QAction>("Gone");
    bool result = false;
    KVCommandUIObject item(new KMMenuCommandUIObject(action.get(), &result));
    action.reset();
    item.SetTitle("x");
    item.SetState(kOn);
    EXPECT_EQ("", item.GetTitle());
    EXPECT_EQ(0, item.GetTag());
}

// Answers one text for the story-map identifier's resource and none for any other id.
class StoryMapStrings : public KVStringResourceFactory {
public:
    static constexpr const char* kIdentifier = "StoryMapItem";

    std::unique_ptr<KVStringResourceImp> CreateStringResource(std::int32_t id) override {
        struct Text : KVStringResourceImp {
            using KVStringResourceImp::KVStringResourceImp;
            std::string GetString() const override {
                return GetID() == KMToolbarCommandUIObject::kStoryMapIdentifierResource ? kIdentifier : "";
            }
        };
        return std::make_unique<Text>(id);
    }
};

struct ToolbarTagCase {
    int tag;
    const char* identifier;
    int command;
};

void PrintTo(const ToolbarTagCase& c, std::ostream* os) {
    *os << "tag " << c.tag << " identifier \"" << c.identifier << "\"";
}

class KMToolbarCommandUIObjectTagTest : public ::testing::TestWithParam<ToolbarTagCase> {
protected:
    // Being a member, this is in place before the test body sets its own string factory and ends
    // only after the body is done.
    kvtest::EmptyServiceScope<KVStringResourceFactory> mNoStrings;
};

// The action's data holds the tag and its object name the identifier. Tag 2901 becomes 1441 if the
// identifier equals the text of the story-map resource, and stays 2901 for "Beats". Tag -1 becomes
// 9 for "Print" and stays -1 for "Save". With tag 1402 the identifier "Print" changes nothing.
TEST_P(KMToolbarCommandUIObjectTagTest, TheIdentifierDecidesTheCommandOfTwoTags) {
    // The identifier to compare with is read from the string resources, so the factory has to be
    // set before GetTag is called.
    KVStringResourceFactory::SetInstance(std::make_unique<StoryMapStrings>());
    QAction action;
    action.setData(GetParam().tag);
    action.setObjectName(QString::fromLatin1(GetParam().identifier));
    bool result = false;
    KVCommandUIObject item(new KMToolbarCommandUIObject(&action, &result));
    EXPECT_EQ(GetParam().command, item.GetTag());
    EXPECT_TRUE(item.IsToolbarItem());
}

INSTANTIATE_TEST_SUITE_P(Tags, KMToolbarCommandUIObjectTagTest,
                         ::testing::Values(ToolbarTagCase{2901, StoryMapStrings::kIdentifier, 1441},
                                           ToolbarTagCase{2901, "Beats", 2901},
                                           ToolbarTagCase{-1, "Print", 9}, ToolbarTagCase{-1, "Save", -1},
                                           ToolbarTagCase{1402, "Print", 1402}));

// A resources folder whose "Images" hold the plain and the selected picture of one item.
class KMToolbarCommandUIObjectImageTest : public ::testing::Test {
protected:
    KMToolbarCommandUIObjectImageTest()
        : mResources(KMKorvelDirectoryFactory::kResourcesVariable, mDir.Path().string()) {
        std::filesystem::create_directory(mDir.Path() / "Images");
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        for (const char* name : {"NightMode", "NightModeSelected"})
            picture.save(QString::fromStdString((mDir.Path() / "Images" / name).string() + ".png"));
        // The property holds the name of the image shown, without folder or extension. It lives on
        // the action, so it carries over from one validation to the next.
        mAction.setProperty(KMToolbarCommandUIObject::kImageProperty, QStringLiteral("NightMode"));
    }

    // One validation that enables the item (or not) and then sets the state.
    void Validate(bool enable, int state) {
        bool result = false;
        KVCommandUIObject item(new KMToolbarCommandUIObject(&mAction, &result));
        // The enabling must come before the state, because the image follows the state only for an
        // item that has been enabled in the same validation.
        if (enable) item.SetEnabled(true);
        item.SetState(state);
    }

    QString Image() const { return mAction.property(KMToolbarCommandUIObject::kImageProperty).toString(); }

    // The folder must be declared before the environment variable: members are built in this
    // order, and the variable is given the folder's path.
    kvtest::TempDir mDir;
    kvtest::ScopedEnvironment mResources;
    QAction mAction;
};

// Turning on appends "Selected" to the image name and turning off strips it again. The repeated
// validation with state on guards against a second suffix, which would ask for
// NightModeSelectedSelected.
TEST_F(KMToolbarCommandUIObjectImageTest, StateOnShowsTheSelectedImageOnceAndOffTheStrippedOne) {
    Validate(true, kOn);
    EXPECT_EQ(QStringLiteral("NightModeSelected"), Image());
    EXPECT_FALSE(mAction.icon().isNull());
    Validate(true, kOn);
    EXPECT_EQ(QStringLiteral("NightModeSelected"), Image());
    Validate(true, kOff);
    EXPECT_EQ(QStringLiteral("NightMode"), Image());
}

TEST_F(KMToolbarCommandUIObjectImageTest, AnItemNotEnabledFirstKeepsItsImage) {
    Validate(false, kOn);
    EXPECT_EQ(QStringLiteral("NightMode"), Image());
}

TEST_F(KMToolbarCommandUIObjectImageTest, AMissingPictureLeavesTheItemWithoutImage) {
    // The folder has no picture for this name, plain or selected. The failed lookup clears both
    // the icon and the stored name instead of keeping the old one.
    mAction.setProperty(KMToolbarCommandUIObject::kImageProperty, QStringLiteral("Tags"));
    Validate(true, kOn);
    EXPECT_TRUE(mAction.icon().isNull());
    EXPECT_EQ(QString(), Image());
}

// Unlike the menu object, this one keeps the title to itself: the action's text stays empty.
TEST(KMToolbarCommandUIObjectTest, KeepsItsOwnTitleAndWritesOnlyTheAnswer) {
    QAction action;
    bool result = false;
    KVCommandUIObject item(new KMToolbarCommandUIObject(&action, &result));
    item.SetTitle("Night");
    EXPECT_EQ("Night", item.GetTitle());
    EXPECT_TRUE(action.text().isEmpty());
    item.SetEnabled(true);
    EXPECT_TRUE(result);
}

// For a checkable action the state goes to the check, and here it does so without SetEnabled being
// called first, unlike the image.
TEST(KMToolbarCommandUIObjectTest, ACheckableButtonShowsTheStateByItsCheck) {
    QAction action;
    action.setCheckable(true);
    bool result = false;
    KVCommandUIObject item(new KMToolbarCommandUIObject(&action, &result));
    item.SetState(kOn);
    EXPECT_TRUE(action.isChecked());
    item.SetState(kOff);
    EXPECT_FALSE(action.isChecked());
}

// Two segments tagged 300 and 301, none selected.
class KMSegmentedControlCommandUIObjectTest : public ::testing::Test {
protected:
    KMSegmentedControlCommandUIObjectTest() {
        for (QPushButton* segment : {&mLeft, &mRight}) segment->setCheckable(true);
        mGroup.addButton(&mLeft, 300);
        mGroup.addButton(&mRight, 301);
    }

    // Declared before the buttons, so the buttons are destroyed first and can still take
    // themselves out of the group.
    QButtonGroup mGroup;
    QPushButton mLeft{"L"}, mRight{"R"};
};

// The last argument is the segment's index, so 1 selects the button with id 301, while 77 is
// merely the tag that GetTag answers.
TEST_F(KMSegmentedControlCommandUIObjectTest, BySegmentIndexStateOnSelectsAndOffDeselects) {
    KVCommandUIObject item(new KMSegmentedControlCommandUIObject(&mGroup, 77, 1));
    EXPECT_EQ(77, item.GetTag());
    item.SetState(kOn);
    EXPECT_EQ(301, mGroup.checkedId());
    // Qt does not let the checked button of an exclusive group be unchecked directly, so
    // deselecting has to get past that and then leave the group exclusive, as the last check
    // demands.
    item.SetState(kOff);
    EXPECT_EQ(-1, mGroup.checkedId());
    EXPECT_TRUE(mGroup.exclusive());
}

// With kByTag the tag itself names the segment. Turning it off is ignored, so the selection moves
// when another segment is turned on, and validating an unselected tag cannot empty the control.
TEST_F(KMSegmentedControlCommandUIObjectTest, ByTagStateOnSelectsTheTaggedSegmentAndOffIsIgnored) {
    KVCommandUIObject item(
        new KMSegmentedControlCommandUIObject(&mGroup, 300, KMSegmentedControlCommandUIObject::kByTag));
    item.SetState(kOn);
    EXPECT_EQ(300, mGroup.checkedId());
    item.SetState(kOff);
    EXPECT_EQ(300, mGroup.checkedId());
}

// The object is made for segment 0, yet disabling it disables both buttons, so the segments of one
// control cannot be enabled separately through it.
TEST_F(KMSegmentedControlCommandUIObjectTest, EnablesTheWholeControlAndHasAFixedTitle) {
    KVCommandUIObject item(new KMSegmentedControlCommandUIObject(&mGroup, 300, 0));
    item.SetEnabled(false);
    EXPECT_FALSE(mLeft.isEnabled());
    EXPECT_FALSE(mRight.isEnabled());
    item.SetTitle("ignored");
    EXPECT_EQ("Segmented Control from a toolbar", item.GetTitle());
    EXPECT_FALSE(item.IsToolbarItem());
}

// The object writes to the caller's Boolean by reference. The title and the state set after the
// enabling are dropped and leave the answer true.
TEST(KMCommandBOOLTest, WritesOnlyTheValidationAnswer) {
    bool enabled = false;
    KVCommandUIObject item(new KMCommandBOOLImp(enabled, 11));
    item.SetEnabled(true);
    item.SetTitle("ignored");
    item.SetState(kOn);
    EXPECT_TRUE(enabled);
    EXPECT_EQ("", item.GetTitle());
    EXPECT_EQ(11, item.GetTag());
    EXPECT_FALSE(item.IsToolbarItem());
}

// Stands in where there is no control at all: the answer still reaches the caller's result, while
// the title is dropped and the tag is 0.
TEST(KMEmptyCommandUIObjectTest, RecordsTheAnswerWithTagZeroAndNoTitle) {
    bool result = false;
    KVCommandUIObject item(new KMEmptyCommandUIObject(&result));
    item.SetTitle("ignored");
    item.SetEnabled(true);
    EXPECT_TRUE(result);
    EXPECT_EQ(0, item.GetTag());
    EXPECT_EQ("", item.GetTitle());
    EXPECT_FALSE(item.IsToolbarItem());
}

}  // namespace
