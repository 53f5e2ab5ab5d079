// Dialog types, their process-wide constants, and the alert's button titles and presenter.
#include "Common/UI/KVDialogType.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/UI/KVDialogUtils.h"
#include "tests/support/KVScriptedAlerts.h"

namespace {

using Titles = std::vector<std::string>;

TEST(DialogType, ConstantsHaveTheKindsZeroOneOneZero) {
    EXPECT_EQ(0, KVDialogType::GetConstant(0).GetKind());
    EXPECT_EQ(1, KVDialogType::GetConstant(1).GetKind());
    EXPECT_EQ(1, KVDialogType::GetConstant(2).GetKind());
    EXPECT_EQ(0, KVDialogType::GetConstant(3).GetKind());
    EXPECT_EQ(1, KVDialogType::Get(KVDialogType::Role::kQuestion).GetKind());
    EXPECT_THROW(KVDialogType::GetConstant(4), KVException);
    EXPECT_THROW(KVDialogType::GetConstant(-1), KVException);
}

TEST(DialogType, EqualWhenKindsAreEqualAndCopiesShareTheImplementation) {
    const KVDialogType a(new KVDialogTypeImp(2));
    const KVDialogType b(new KVDialogTypeImp(2));
    const KVDialogType copy = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetImp(), copy.GetImp());
    EXPECT_NE(a.GetImp(), b.GetImp());
    EXPECT_NE(a, KVDialogType::GetConstant(0));
    EXPECT_EQ(KVDialogType::GetConstant(1), KVDialogType::GetConstant(2));
}

TEST(DialogType, NullImplementationIsRefused) {
    EXPECT_THROW(KVDialogType(static_cast<KVDialogTypeImp*>(nullptr)), KVException);
}

TEST(DialogType, InstalledConstantsReplaceThePlainOnesInPlace) {
    const KVDialogType& first = KVDialogType::GetConstant(0);
    auto imp = std::make_shared<KVDialogTypeImp>(0);
    KVDialogType::SetConstants({KVDialogType(imp), KVDialogType(new KVDialogTypeImp(1)),
                                KVDialogType(new KVDialogTypeImp(1)), KVDialogType(new KVDialogTypeImp(0))});
    EXPECT_EQ(imp.get(), first.GetImp());  // references handed out earlier see the new constant
}

struct TitleCase {
    int boxKind;
    int alertKind;
    std::string first;
    std::string second;
    Titles expected;
};

void PrintTo(const TitleCase& c, std::ostream* out) {
    *out << "box " << c.boxKind << ", alert " << c.alertKind << ", \"" << c.first << "\", \"" << c.second
         << '"';
}

class AlertButtonTitles : public testing::TestWithParam<TitleCase> {};

TEST_P(AlertButtonTitles, DefaultsAndCallerTitles) {
    const TitleCase& c = GetParam();
    KVAlertRequest request;
    request.dialogType = KVDialogType(new KVDialogTypeImp(c.boxKind));
    request.kind = c.alertKind;
    request.firstButtonTitle = c.first;
    request.secondButtonTitle = c.second;
    EXPECT_EQ(c.expected, KVDialogUtils::GetButtonTitles(request));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AlertButtonTitles,
    testing::Values(TitleCase{0, 0, "", "", {"OK"}}, TitleCase{1, 0, "", "", {"OK", "Cancel"}},
                    TitleCase{2, 0, "", "", {"Yes", "No"}}, TitleCase{3, 0, "", "", {"OK", "No", "Cancel"}},
                    TitleCase{1, 2, "", "", {"Yes", "Cancel"}},  // a question's first button is "Yes"
                    TitleCase{0, 0, "Revert", "Keep", {"Revert"}},
                    TitleCase{1, 0, "Revert", "", {"Revert", "Cancel"}},
                    TitleCase{1, 0, "", "Don't Save", {"OK", "Don't Save"}},
                    TitleCase{3, 2, "Save", "Discard", {"Save", "No", "Discard"}},
                    TitleCase{9, 0, "", "", {"OK"}}));

TEST(DialogUtils, AlertGoesToThePresenterWithAllItsFields) {
    KVAlertRequest seen;
    KVDialogUtils::SetPresenter([&](const KVAlertRequest& request) {
        seen = request;
        return 1;
    });
    const int answer = KVDialogUtils::Alert("Revert?", "Changes are lost.", KVDialogUtils::kAlertKindWarning,
                                            KVDialogType::GetConstant(2), nullptr, "Revert", "Cancel");
    KVDialogUtils::SetPresenter(nullptr);
    EXPECT_EQ(1, answer);
    EXPECT_EQ("Revert?", seen.message);
    EXPECT_EQ("Changes are lost.", seen.informativeText);
    EXPECT_EQ(KVDialogUtils::kAlertKindWarning, seen.kind);
    EXPECT_EQ(KVDialogType::GetConstant(2).GetImp(), seen.dialogType.GetImp());
    EXPECT_EQ("Revert", seen.firstButtonTitle);
    EXPECT_EQ("Cancel", seen.secondButtonTitle);
}

TEST(DialogUtils, MessageOnlyAlertUsesTheFirstConstant) {
    KVAlertRequest seen;
    KVDialogUtils::SetPresenter([&](const KVAlertRequest& request) {
        seen = request;
        return 0;
    });
    KVDialogUtils::Alert("Saved.");
    KVDialogUtils::SetPresenter(nullptr);
    EXPECT_EQ("", seen.informativeText);
    EXPECT_EQ(0, seen.kind);
    EXPECT_EQ(KVDialogType::GetConstant(0).GetImp(), seen.dialogType.GetImp());
    EXPECT_EQ(nullptr, seen.parent);
    EXPECT_EQ(Titles{"OK"}, KVDialogUtils::GetButtonTitles(seen));
}

TEST(DialogUtils, ThreeButtonQuestionShowsBAThenCAndAnswersByPlace) {
    std::vector<KVAlertRequest> seen;
    int choice = 0;
    KVDialogUtils::SetPresenter([&](const KVAlertRequest& request) {
        seen.push_back(request);
        return choice;
    });
    std::vector<int> answers;
    for (choice = -1; choice <= 3; ++choice)
        answers.push_back(
            KVDialogUtils::AskYesNoCancel("Unomit", "Restore?", "", "&View", "&Unomit", "Cancel"));
    KVDialogUtils::SetPresenter(nullptr);
    EXPECT_EQ((std::vector<int>{0, 222, 111, 333, 0}), answers);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ("Unomit", seen[0].identifier);
    EXPECT_EQ("Restore?", seen[0].message);
    EXPECT_EQ((Titles{"&Unomit", "&View", "Cancel"}), KVDialogUtils::GetButtonTitles(seen[0]));
    EXPECT_EQ(0, KVDialogUtils::AskYesNoCancel("Unomit", "Restore?", "", "A", "B", "C")) << "not shown";
}

// Each title's flag enables its button where it is shown (B, A, C); Return chooses B's button,
// or A's while B's is disabled; a disabled button the presenter answers counts as no answer.
TEST(DialogUtils, ThreeButtonQuestionEnablesButtonsByTitleFlag) {
    struct Case {
        bool a, b, c;
        std::vector<bool> shownEnabled;
        int returnChooses;
        int answerOfSecondShown;
    };
    const std::vector<Case> table = {
        {true, true, true, {true, true, true}, 0, 111},
        {true, false, true, {false, true, true}, 1, 111},
        {false, true, true, {true, false, true}, 0, 0},
        {false, false, true, {false, false, true}, 2, 0},
    };
    for (const Case& row : table) {
        KVAlertRequest seen;
        KVDialogUtils::SetPresenter([&](const KVAlertRequest& request) {
            seen = request;
            return 1;
        });
        const int answer = KVDialogUtils::AskYesNoCancel("", "Delete?", "", "Entire Script", "Scene Only",
                                                         "Cancel", row.a, row.b, row.c);
        KVDialogUtils::SetPresenter(nullptr);
        std::vector<bool> shown;
        for (std::size_t i = 0; i < 3; ++i) shown.push_back(seen.IsButtonEnabled(i));
        EXPECT_EQ(row.shownEnabled, shown) << row.a << row.b << row.c;
        EXPECT_EQ(row.returnChooses, seen.GetDefaultButton(3)) << row.a << row.b << row.c;
        EXPECT_EQ(row.answerOfSecondShown, answer) << row.a << row.b << row.c;
    }
}

TEST(DialogUtils, WithoutPresenterNothingCountsAsConfirmed) {
    KVDialogUtils::SetPresenter(nullptr);
    EXPECT_EQ(KVDialogUtils::kNotShown, KVDialogUtils::Alert("Revert?", "", 0, KVDialogType::GetConstant(1)));
}

}  // namespace

// ---- Alerts with a completion ------------------------------------------------------------------

TEST(DialogUtils, AnAlertWithACompletionCallsItOnceWithTheAnswer) {
    kvtest::ScriptedAlerts alerts({1});
    KVAlertRequest request;
    request.message = "Import Categories from another file?";
    request.kind = KVDialogUtils::kAlertKindWarning;
    request.dialogType = KVDialogType::GetConstant(1);
    request.firstButtonTitle = "Continue";
    std::vector<int> answers;
    KVDialogUtils::Alert(request, [&](int answer) { answers.push_back(answer); });
    EXPECT_EQ(answers, std::vector<int>{1});
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(KVDialogUtils::GetButtonTitles(alerts.shown[0]), (Titles{"Continue", "Cancel"}));
    // Without a completion the answer is dropped.
    KVDialogUtils::Alert(request, nullptr);
    EXPECT_EQ(alerts.shown.size(), 2u);
}

TEST(DialogUtils, AnAsynchronousAlertReturnsAtOnceAndCompletesWhenAnswered) {
    kvtest::ScriptedAlerts alerts;
    std::vector<int> answers;
    KVDialogUtils::AlertAsync("BOB is already in the scene", "", KVDialogUtils::kAlertKindInformation,
                              KVDialogType::GetConstant(0), "", "",
                              [&](int answer) { answers.push_back(answer); });
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].message, "BOB is already in the scene");
    EXPECT_EQ(KVDialogUtils::GetButtonTitles(alerts.shown[0]), Titles{"OK"});
    EXPECT_TRUE(answers.empty()) << "nothing is answered before the writer dismisses the alert";
    EXPECT_EQ(alerts.PendingCount(), 1u);
    EXPECT_TRUE(alerts.AnswerPending(0));
    EXPECT_EQ(answers, std::vector<int>{0});
    EXPECT_FALSE(alerts.AnswerPending(0)) << "each completion is called once";
    // A question's first button reads "Yes" unless titled.
    KVDialogUtils::AlertAsync("Merge?", "", KVDialogUtils::kAlertKindQuestion, KVDialogType::GetConstant(1),
                              "", "", nullptr);
    EXPECT_EQ(KVDialogUtils::GetButtonTitles(alerts.shown[1]), (Titles{"Yes", "Cancel"}));
    EXPECT_TRUE(alerts.AnswerPending(1)) << "an alert without a completion is answered all the same";
}

TEST(DialogUtils, WithoutAnAsynchronousPresenterTheAlertIsShownModallyAndCompletedAtOnce) {
    KVAlertRequest seen;
    const auto previous = KVDialogUtils::SetPresenter([&](const KVAlertRequest& request) {
        seen = request;
        return 0;
    });
    const auto previousAsync = KVDialogUtils::SetAsyncPresenter(nullptr);
    std::vector<int> answers;
    KVDialogUtils::AlertAsync("Saved.", "", 0, KVDialogType::GetConstant(0), "", "",
                              [&](int answer) { answers.push_back(answer); });
    EXPECT_EQ(seen.message, "Saved.");
    EXPECT_EQ(answers, std::vector<int>{0});
    // With no presenter at all the alert is logged and answers kNotShown, so nothing counts as
    // confirmed.
    KVDialogUtils::SetPresenter(nullptr);
    KVDialogUtils::AlertAsync("Lost?", "", 0, KVDialogType::GetConstant(0), "", "",
                              [&](int answer) { answers.push_back(answer); });
    EXPECT_EQ(answers, (std::vector<int>{0, KVDialogUtils::kNotShown}));
    KVDialogUtils::SetPresenter(previous);
    KVDialogUtils::SetAsyncPresenter(previousAsync);
}
