// The screenplay print options: loading from and saving to the print settings and the page-range
// text, the page/scene switch, the character and revision pop-up rules.
#include "FolioText/Print/KVScreenplayPrintOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Print/KVPrintPrefs.h"
#include "Common/Print/KVPrintSpec.h"

namespace {

using Options = KVScreenplayPrintOptions;
using Switch = KVScreenplayPrintOptions::Switch;

Options MakeOptions(const std::string& initialRevision = "Pink") {
    return Options({"ALICE", "BOB"}, {"Blue", "Pink", "Yellow"}, initialRevision);
}

// Answers the pages of the scenes "1" to "3" only, and records what it was asked.
struct FakeScenes {
    std::vector<std::string> asked;
    Options::SceneRangeResolver Resolver() {
        return [this](const std::string& scenes) {
            asked.push_back(scenes);
            return scenes == "1-3" ? std::string("1,2,3,4") : std::string();
        };
    }
};

// The settings record's side of each switch.
struct SwitchField {
    Switch which;
    bool (KVPrintPrefs::*get)() const;
    void (KVPrintPrefs::*set)(bool);
};

const SwitchField kSwitchFields[] = {
    {Switch::kBackwards, &KVPrintPrefs::GetPrintBackwards, &KVPrintPrefs::SetPrintBackwards},
    {Switch::kTitlePage, &KVPrintPrefs::GetPrintTitlePage, &KVPrintPrefs::SetPrintTitlePage},
    {Switch::kColoredText, &KVPrintPrefs::GetPrintColoredText, &KVPrintPrefs::SetPrintColoredText},
    {Switch::kColoredRevisions, &KVPrintPrefs::GetPrintColoredRevisions,
     &KVPrintPrefs::SetPrintColoredRevisions},
    {Switch::kNameAtTop, &KVPrintPrefs::GetCharacterNameAtTop, &KVPrintPrefs::SetCharacterNameAtTop},
};

TEST(KVScreenplayPrintOptionsTest, EachStoredSwitchLoadsAndSavesItsOwnField) {
    for (const SwitchField& field : kSwitchFields) {
        SCOPED_TRACE(static_cast<int>(field.which));
        KVPrintPrefs prefs;
        (prefs.*field.set)(true);
        Options options = MakeOptions();
        options.LoadFromPrefs(prefs, KVPrintSpec());
        for (const SwitchField& other : kSwitchFields)
            EXPECT_EQ(other.which == field.which, options.Get(other.which));

        KVPrintPrefs saved;
        KVPrintSpec spec;
        ASSERT_EQ(Options::SaveResult::kSaved, options.Save(saved, spec, {}));
        for (const SwitchField& other : kSwitchFields)
            EXPECT_EQ(other.which == field.which, (saved.*other.get)());
    }
}

TEST(KVScreenplayPrintOptionsTest, WhichPagesLoadsItsItemAndAnythingElseAsAllPages) {
    const struct {
        int stored;
        int item;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}, {99, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        KVPrintPrefs prefs;
        prefs.SetPrintWhichPages(c.stored);
        Options options = MakeOptions();
        options.LoadFromPrefs(prefs, KVPrintSpec());
        EXPECT_EQ(c.item, options.GetWhichPagesItem());
        KVPrintSpec spec;
        options.Save(prefs, spec, {});
        EXPECT_EQ(c.item, prefs.GetPrintWhichPages());
    }
}

TEST(KVScreenplayPrintOptionsTest, RevisionChoiceLoadsItsCodeAndEnablesThePopupOnlyForOneSet) {
    const struct {
        int stored;
        int choice;
        bool popupEnabled;
    } cases[] = {{0, 0, false}, {1, 1, true}, {2, 2, false}, {3, 3, false}, {4, 0, false}, {-1, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        KVPrintPrefs prefs;
        prefs.SetPrintRevisionSet(c.stored);
        Options options = MakeOptions();
        options.LoadFromPrefs(prefs, KVPrintSpec());
        EXPECT_EQ(c.choice, options.GetRevisionChoice());
        EXPECT_EQ(c.popupEnabled, options.IsRevisionPopupEnabled());
    }
}

TEST(KVScreenplayPrintOptionsTest, LoadStartsWithNoCharacterAndTheInitialRevisionSet) {
    const struct {
        std::string initial;
        int item;
        std::string name;
    } cases[] = {{"Pink", 1, "Pink"}, {"Yellow", 2, "Yellow"}, {"Green", -1, ""}, {"", -1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.initial);
        KVPrintPrefs prefs;
        prefs.SetPrintCharacterSides("BOB");
        Options options = MakeOptions(c.initial);
        options.LoadFromPrefs(prefs, KVPrintSpec());
        EXPECT_EQ(0, options.GetCharacterItem());
        EXPECT_EQ("", options.GetCharacterSideCharacter());
        EXPECT_EQ(c.item, options.GetRevisionItem());
        EXPECT_EQ(c.name, options.GetSelectedRevisionName());
    }
}

TEST(KVScreenplayPrintOptionsTest, TypingInOneRangeFieldChoosesItAndEmptiesTheOther) {
    Options options = MakeOptions();
    options.EditPageRange("2-4");
    options.EditSceneRange("1-3");
    EXPECT_EQ(Options::Range::kScenes, options.GetRange());
    EXPECT_EQ("", options.GetPageRange());
    EXPECT_EQ("1-3", options.GetSceneRange());

    options.EditPageRange("5");
    EXPECT_EQ(Options::Range::kPages, options.GetRange());
    EXPECT_EQ("5", options.GetPageRange());
    EXPECT_EQ("", options.GetSceneRange());
}

TEST(KVScreenplayPrintOptionsTest, SaveWritesThePageRangeAsTypedOrThePagesOfTheScenes) {
    const struct {
        const char* label;
        bool scenes;
        std::string typed;
        std::string pageRange;
    } cases[] = {
        {"pages as typed", false, "1A-3, 7", "1A-3, 7"},
        {"no pages: every page", false, "", ""},
        {"scenes become their pages", true, "1-3", "1,2,3,4"},
        {"blank scenes: every page", true, "  ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Options options = MakeOptions();
        if (c.scenes)
            options.EditSceneRange(c.typed);
        else
            options.EditPageRange(c.typed);
        FakeScenes scenes;
        KVPrintPrefs prefs;
        KVPrintSpec spec;
        spec.SetPageRangeText("9");
        EXPECT_EQ(Options::SaveResult::kSaved, options.Save(prefs, spec, scenes.Resolver()));
        EXPECT_EQ(c.pageRange, spec.GetPageRangeText());
        EXPECT_EQ(c.scenes ? std::vector<std::string>{c.typed} : std::vector<std::string>(), scenes.asked);
    }
}

// A scene range naming no scene gave an empty page range, which prints every page.
TEST(KVScreenplayPrintOptionsTest, ASceneRangeThatMatchesNoSceneChangesNothing) {
    Options options = MakeOptions();
    options.EditSceneRange("99");
    options.Set(Switch::kBackwards, true);
    options.SetWhichPagesItem(2);
    FakeScenes scenes;
    KVPrintPrefs prefs;
    KVPrintSpec spec;
    spec.SetPageRangeText("2-3");
    EXPECT_EQ(Options::SaveResult::kNoSceneMatched, options.Save(prefs, spec, scenes.Resolver()));
    EXPECT_EQ("2-3", spec.GetPageRangeText());
    EXPECT_FALSE(prefs.GetPrintBackwards());
    EXPECT_EQ(0, prefs.GetPrintWhichPages());
}

TEST(KVScreenplayPrintOptionsTest, CharacterItemZeroDisablesTheNameAtTopBoxWhichKeepsItsState) {
    Options options = MakeOptions();
    EXPECT_FALSE(options.IsNameAtTopEnabled());
    options.ChooseCharacterItem(2);
    EXPECT_TRUE(options.IsNameAtTopEnabled());
    EXPECT_EQ("BOB", options.GetCharacterSideCharacter());
    options.Set(Switch::kNameAtTop, true);

    options.ChooseCharacterItem(0);
    EXPECT_FALSE(options.IsNameAtTopEnabled());
    EXPECT_TRUE(options.Get(Switch::kNameAtTop));
    EXPECT_EQ("", options.GetCharacterSideCharacter());
    options.ChooseCharacterItem(3);
    EXPECT_EQ(0, options.GetCharacterItem());

    KVPrintPrefs prefs;
    prefs.SetPrintCharacterSides("ALICE");
    KVPrintSpec spec;
    options.Save(prefs, spec, {});
    EXPECT_EQ("", prefs.GetPrintCharacterSides());
    EXPECT_TRUE(prefs.GetCharacterNameAtTop());
}

TEST(KVScreenplayPrintOptionsTest, ItemTitlesAtAnIndexAreEmptyOutsideThePopups) {
    const Options options = MakeOptions();
    const struct {
        int index;
        std::string character;
        std::string revision;
    } cases[] = {{-1, "", ""}, {0, "None", "Blue"}, {2, "BOB", "Yellow"}, {3, "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(c.character, options.GetCharacterAt(c.index));
        EXPECT_EQ(c.revision, options.GetRevisionAt(c.index));
    }
    EXPECT_EQ("", Options({}, {}, "Blue").GetRevisionAt(0));
}

TEST(KVScreenplayPrintOptionsTest, OnlyChoosingOneRevisionSetEnablesTheSetPopup) {
    const struct {
        const char* label;
        int chooseFirst;  // -1: nothing chosen before
        std::string title;
        int choice;
        bool popupEnabled;
    } cases[] = {
        {"title selects without enabling", -1, "Revision", 1, false},
        {"other title disables", 1, "Entire", 0, false},
        {"same title keeps enabled", 1, "Revision", 1, true},
        {"unrevised", 0, "Unrevised", 3, false},
        {"unknown title changes nothing", 1, "Revised", 1, true},
        {"compared byte for byte", 2, "all", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Options options = MakeOptions();
        if (c.chooseFirst >= 0) options.ChooseRevisionSet(c.chooseFirst);
        options.SelectRevisionChoiceByTitle(c.title);
        EXPECT_EQ(c.choice, options.GetRevisionChoice());
        EXPECT_EQ(c.popupEnabled, options.IsRevisionPopupEnabled());
        EXPECT_TRUE(options.IsRevisionChoiceSelected(Options::kRevisionChoiceTitles[c.choice]));
    }
    Options options = MakeOptions();
    options.ChooseRevisionSet(1);
    EXPECT_TRUE(options.IsRevisionPopupEnabled());
    options.ChooseRevisionSet(7);
    EXPECT_EQ(1, options.GetRevisionChoice());
    EXPECT_FALSE(options.IsRevisionChoiceSelected("revision"));
}

TEST(KVScreenplayPrintOptionsTest, SaveStoresTheRevisionChoiceAndTheSelectedSetName) {
    Options options = MakeOptions();
    options.ChooseRevisionSet(KVPrintPrefs::kOneRevisionSet);
    options.SetRevisionItem(2);
    KVPrintPrefs prefs;
    KVPrintSpec spec;
    options.Save(prefs, spec, {});
    EXPECT_EQ(KVPrintPrefs::kOneRevisionSet, prefs.GetPrintRevisionSet());
    EXPECT_EQ("Yellow", prefs.GetRevisionSetName());
    options.SetRevisionItem(5);
    options.Save(prefs, spec, {});
    EXPECT_EQ("", prefs.GetRevisionSetName());
}

TEST(KVScreenplayPrintOptionsTest, OpeningAgainShowsTheOptionsLastSaved) {
    KVPrintPrefs prefs;
    KVPrintSpec spec;
    Options first = MakeOptions();
    first.LoadFromPrefs(prefs, spec);
    first.EditPageRange("3-5");
    first.SetWhichPagesItem(KVPrintPrefs::kEvenPages);
    first.Set(Switch::kTitlePage, true);
    first.ChooseRevisionSet(KVPrintPrefs::kAllRevisedPages);
    ASSERT_EQ(Options::SaveResult::kSaved, first.Save(prefs, spec, {}));

    Options second = MakeOptions();
    second.LoadFromPrefs(prefs, spec);
    EXPECT_EQ(Options::Range::kPages, second.GetRange());
    EXPECT_EQ("3-5", second.GetPageRange());
    EXPECT_EQ(KVPrintPrefs::kEvenPages, second.GetWhichPagesItem());
    EXPECT_TRUE(second.Get(Switch::kTitlePage));
    EXPECT_FALSE(second.Get(Switch::kBackwards));
    EXPECT_EQ(KVPrintPrefs::kAllRevisedPages, second.GetRevisionChoice());
}

}  // namespace
