// The navigator's tags table: counting a tag in a scene, its columns in the script, pruning and
// the filter.
#include "tagging/Navigator/KVTagsDynamicTableDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "navigator/Tables/KVDynamicTable.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"
#include "script/Embedded/KVSPDualDialogueParagraph.h"
#include "script/Scenes/KVScene.h"
#include "script/Text/KVSPText.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "tests/support/KVSeamSwap.h"
#include "tests/tagging/support/TGTaggingFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using TaggingTesting::TGTaggingFixture;
using Delegate = KVTagsDynamicTableDelegate;

// Sets up a two-scene script with a "car" tag and checks the table through its static counting
// functions, its column handling and its rows. Uses are counted from tagged ranges, not from words
// found in the text. The delegate remembers column ids between calls: LoadColumns and MakeColumn
// add to them and PruneColumns drops those whose tag or category is gone, so the tests that prune
// or compare rows load columns first. Tests that type text or build a dual dialogue call
// ScriptChanged before they count again.
class KVTagsDynamicTableDelegateTest : public TGTaggingFixture {
protected:
    void SetUp() override {
        TGTaggingFixture::SetUp();
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        // 0 "INT. A" 7 "A car, a car and a car." 31 "EXT. B" 38 "No cars."
        SetParagraphs({{"INT. A", SH}, {"A car, a car and a car.", A}, {"EXT. B", SH}, {"No cars.", A}});
        // This category starts without tags, while AddPropTag puts "car" into Props. The tests
        // rely on having one empty and one filled category.
        mCast = Manager().AddCategoryWithNewId("Cast Members", KVFontDesc());
        mCar = AddPropTag("car");
        mDelegate = std::make_shared<Delegate>();
        mTable = std::make_unique<KVDynamicTable>("Tags", mDelegate);
    }
    void TearDown() override {
        // The table was built on the delegate, so it goes first; both are gone before the base
        // fixture tears down its part.
        mTable.reset();
        mDelegate.reset();
        TGTaggingFixture::TearDown();
    }
    // The scene is fetched anew on each call, so its range fits the text at that moment and not an
    // earlier state.
    KVScene Scene(int index) { return mScript->GetScene(index); }
    // Goes straight to the static count, so no column has to be loaded or shown. The answer is the
    // cell's text, which for no use is empty and not "0".
    std::string Count(const std::string& text, int scene = 0) {
        return Delegate::GetCountOfDefInScene(*mScript, Scene(scene), Delegate::MakeTagColumnId(text));
    }

    KVUUID mCast;
    KVUUID mCar;
    std::shared_ptr<Delegate> mDelegate;
    std::unique_ptr<KVDynamicTable> mTable;
};

}  // namespace

TEST_F(KVTagsDynamicTableDelegateTest, ThreeUsesCountThreeAndASplitUseOnce) {
    Manager().AddTag(mCar, {9, 12}, false);
    Manager().AddTag(mCar, {16, 19}, false);
    Manager().AddTag(mCar, {26, 29}, false);
    EXPECT_EQ("3", Count("car"));
    EXPECT_EQ("3", Count("CAR ")) << "case and trailing blanks do not matter";
    EXPECT_EQ("", Count("car", 1)) << "none: an empty cell";
    // A style change splits the last use into adjacent runs with numbers of their own.
    const KVUUID red = AddPropTag("red");
    // The range lies inside the use at 26 to 29 and leaves the runs 26-27, 27-28 and 28-29. All
    // three carry "car" and touch each other, so they count as one use and the total stays 3
    // instead of rising to 5.
    Manager().AddTag(red, {27, 28}, false);
    EXPECT_EQ("3", Count("car"));
}

TEST_F(KVTagsDynamicTableDelegateTest, ANamedCategoryRestrictsTheCount) {
    // A second definition with the same name but another category. The bare name "car" matches
    // both, giving 2, and the part after " : " narrows the count to one of them.
    const KVUUID bob = Manager().AddDefinitionWithNewId("car", mCast);
    Manager().AddTag(mCar, {9, 12}, false);
    Manager().AddTag(bob, {16, 19}, false);
    EXPECT_EQ("2", Count("car"));
    EXPECT_EQ("1", Count("car : Cast Members"));
    EXPECT_EQ("1", Count("car : Props"));
}

TEST_F(KVTagsDynamicTableDelegateTest, CategoryCellsListNamesOnceSortedIgnoringCase) {
    const KVUUID zebra = AddPropTag("Zebra");
    const KVUUID apple = AddPropTag("apple");
    // In text order the uses are Zebra, car, apple, car. The expected list drops the second car
    // and sorts without regard to case; a plain byte sort would put the capital Z first.
    Manager().AddTag(zebra, {7, 8}, false);
    Manager().AddTag(mCar, {9, 12}, false);
    Manager().AddTag(apple, {14, 15}, false);
    Manager().AddTag(mCar, {16, 19}, false);
    EXPECT_EQ("apple \u2022 car \u2022 Zebra",
              Delegate::GetCategoryDefsInScene(*mScript, Scene(0), Delegate::MakeCategoryColumnId("Props")));
    // The category exists but has no use in this scene, which gives an empty text.
    EXPECT_EQ("", Delegate::GetCategoryDefsInScene(*mScript, Scene(0),
                                                   Delegate::MakeCategoryColumnId("Cast Members")));
    EXPECT_EQ("apple \u2022 car \u2022 Zebra",
              Delegate::GetSceneTagsText(*mScript, Scene(0), " \u2022 ").GetText());
    // Only categories with a use in the scene are listed, so Cast Members is absent although the
    // script has it.
    EXPECT_EQ("Props", Delegate::GetSceneCategoriesText(*mScript, Scene(0), " \u2022 ").GetText());
}

TEST_F(KVTagsDynamicTableDelegateTest, ColumnsAreKeptInTheScript) {
    // The stored form keeps the plain name and a type for tag and category columns; columns such
    // as Page have an empty type. Loading turns the type into trailing blanks of the name: one for
    // a tag, two for a category.
    mScript->GetTagsTablePrefs().SetColumns({{"Page", 70, ""},
                                             {"car", 0, Delegate::kTagColumnType},
                                             {"Props", 90, Delegate::kCategoryColumnType},
                                             {"Nonsense", 40, ""}});
    // Four columns go in and four come out, but not the same four, so the size alone proves little
    // and the names are checked as well.
    const std::vector<KVTableColumn> columns = mDelegate->LoadColumns(mScript.get());
    ASSERT_EQ(4u, columns.size()) << "the unknown column is dropped and Order appended";
    EXPECT_EQ("Page", columns[0].name);
    EXPECT_EQ(70, columns[0].width);
    EXPECT_EQ("car ", columns[1].name);
    EXPECT_EQ(50, columns[1].width) << "no stored width: the default";
    EXPECT_EQ("Props  ", columns[2].name);
    EXPECT_EQ("Order", columns[3].name);
    mDelegate->SaveColumns(mScript.get(), columns);
    // Saving strips the blanks and writes the type back. The round trip is not an identity: the
    // width 0 of "car" is now stored as 50, "Nonsense" is gone and "Order" has been added with 52.
    EXPECT_EQ((KVNavigatorTablePrefs::Columns{{"Page", 70, ""},
                                              {"car", 50, Delegate::kTagColumnType},
                                              {"Props", 90, Delegate::kCategoryColumnType},
                                              {"Order", 52, ""}}),
              mScript->GetTagsTablePrefs().GetColumns());
    // With nothing stored the result is empty, without the appended Order column, so an empty list
    // remains distinguishable from a stored one.
    mScript->GetTagsTablePrefs().SetColumns({});
    EXPECT_TRUE(mDelegate->LoadColumns(mScript.get()).empty());
}

TEST_F(KVTagsDynamicTableDelegateTest, DefaultColumnsAndMenu) {
    const std::vector<KVTableColumn> columns = mDelegate->GetDefaultColumns(mScript.get());
    std::string names;
    // Names and widths are joined into one string, so that one comparison covers order, widths and
    // the trailing blanks. The two blanks after Synopsis and Cast Members mark them as category
    // columns.
    for (const KVTableColumn& column : columns)
        names += column.name + "|" + std::to_string(column.width) + " ";
    EXPECT_EQ(
        "Page|50 Scene #|64 Intro|50 Location|260 Time|90 Length|60 Synopsis  |360 Cast Members  |360 "
        "Tags|360 Order|52 ",
        names);
    const std::vector<KVTableColumn> menu = mDelegate->GetMenuColumns();
    EXPECT_EQ("Show Tag...", menu[0].name);
    EXPECT_EQ("Show Category...", menu[1].name);
    EXPECT_EQ("Cast Members  ", menu[3].name);
    EXPECT_EQ("Categories", menu.back().name);
}

TEST_F(KVTagsDynamicTableDelegateTest, ChosenColumnsAreAddedOnce) {
    {
        // The chooser answers in place of a dialog: it gets false for a tag and true for a
        // category. The braces end this swap before the next one is made.
        const kvtest::SeamSwap chooser(
            &Delegate::SetChooser, [](bool category) -> std::string { return category ? "Props" : "car"; });
        EXPECT_EQ("car ", mDelegate->MakeColumn(Delegate::kShowTag).name);
        // The delegate remembers the column made by the line before, so the same choice now yields
        // the marker name that tells the caller to add nothing.
        EXPECT_EQ(KVDynamicTableDelegate::kDoNotAddColumn, mDelegate->MakeColumn(Delegate::kShowTag).name);
        EXPECT_EQ("Props  ", mDelegate->MakeColumn(Delegate::kShowCategory).name);
    }
    // An empty string from the chooser means that nothing was chosen, and leads to the same marker
    // as a duplicate.
    const kvtest::SeamSwap cancelled(&Delegate::SetChooser, [](bool) { return std::string(); });
    EXPECT_EQ(KVDynamicTableDelegate::kDoNotAddColumn, mDelegate->MakeColumn(Delegate::kShowCategory).name);
}

TEST_F(KVTagsDynamicTableDelegateTest, ColumnsOfGoneTagsAndCategoriesArePruned) {
    mScript->GetTagsTablePrefs().SetColumns({{"car", 0, Delegate::kTagColumnType},
                                             {"car : Props", 0, Delegate::kTagColumnType},
                                             {"hat", 0, Delegate::kTagColumnType},
                                             {"Props", 0, Delegate::kCategoryColumnType},
                                             {"Cast Members", 0, Delegate::kCategoryColumnType}});
    // Pruning works on the ids held by the delegate, so they must be loaded from the script first.
    mDelegate->LoadColumns(mScript.get());
    mDelegate->PruneColumns(*mScript);
    // "hat" names no tag of the script and goes; "car" and "car : Props" both find the definition
    // in Props and stay.
    EXPECT_EQ((std::vector<std::string>{"car ", "car : Props "}), mDelegate->GetTagColumnIds());
    Manager().DeleteCategory(mCast);
    // Deleting Props also leaves the two "car" columns without a tag to show.
    Manager().DeleteCategory(mProps);
    mDelegate->PruneColumns(*mScript);
    // Both categories are gone by now, yet a pass drops just one category column, Props first. A
    // caller that needs them all gone has to prune again.
    EXPECT_EQ(std::vector<std::string>{"Cast Members  "}, mDelegate->GetCategoryColumnIds())
        << "one per pass";
    mDelegate->PruneColumns(*mScript);
    EXPECT_TRUE(mDelegate->GetCategoryColumnIds().empty());
    EXPECT_TRUE(mDelegate->GetTagColumnIds().empty());
}

TEST_F(KVTagsDynamicTableDelegateTest, TheFilterSearchesTagNamesAndShownCategories) {
    Manager().AddTag(mCar, {9, 12}, false);
    EXPECT_TRUE(mDelegate->MatchesFilter("ca", *mScript, Scene(0), *mTable));
    // The second scene contains the word "cars" but no tag, so the filter looks at tags and not at
    // the text.
    EXPECT_FALSE(mDelegate->MatchesFilter("ca", *mScript, Scene(1), *mTable));
    EXPECT_FALSE(mDelegate->MatchesFilter("props", *mScript, Scene(0), *mTable))
        << "categories only when shown";
    // The filter asks the table which columns it shows; once Categories is there, "props" finds
    // "Props", ignoring case.
    mTable->AddColumn(mDelegate->MakeColumn(Delegate::kCategoriesColumn));
    EXPECT_TRUE(mDelegate->MatchesFilter("props", *mScript, Scene(0), *mTable));
    // An empty filter lets every scene through, even this one, which has no tags.
    EXPECT_TRUE(mDelegate->MatchesFilter("", *mScript, Scene(1), *mTable));
}

// The rows take each scene's range from one pass over the scene list; they must count what each
// scene's own range counts, before and after the text changes under the prepared rows.
TEST_F(KVTagsDynamicTableDelegateTest, RowsCountWhatEachScenesOwnRangeCounts) {
    // 0 "INT. A" 7 "A car." 14 "EXT. B" 21 "A car, a car." 35 "INT. C" 42 "Car."
    SetParagraphs(
        {{"INT. A", SH}, {"A car.", A}, {"EXT. B", SH}, {"A car, a car.", A}, {"INT. C", SH}, {"Car.", A}});
    Manager().AddTag(mCar, {9, 12}, false);
    Manager().AddTag(mCar, {23, 26}, false);
    Manager().AddTag(mCar, {30, 33}, false);
    // A use across the end of the second scene counts in both.
    const KVUUID rain = AddPropTag("rain");
    // The range starts on the last letter of the "car" at 30 and runs past the heading at 35. It
    // also splits that "car" into 30-32 and 32-33, which must still count once, so the second
    // scene keeps 2.
    Manager().AddTag(rain, {32, 44}, false);
    mScript->GetTagsTablePrefs().SetColumns(
        {{"car", 0, Delegate::kTagColumnType}, {"rain", 0, Delegate::kTagColumnType}});
    // Gives the delegate the two tag columns whose cells the rows are compared on.
    mDelegate->LoadColumns(mScript.get());
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        // A failing ASSERT returns from the lambda only; the test itself goes on after the call.
        ASSERT_EQ(3, mScript->GetSceneCount());
        for (int index = 0; index < mScript->GetSceneCount(); ++index) {
            SCOPED_TRACE(index);
            const KVTableTypes::Row row = mDelegate->MakeRow(index, mScript.get(), *mTable, false);
            // The row's cell is compared with the static function, which works from the scene's
            // own range.
            EXPECT_EQ(KVTableTypes::GetCellText(row, Delegate::kTagsColumn),
                      Delegate::GetSceneTagsText(*mScript, Scene(index), " \u2022 ").GetText());
            for (const char* tag : {"car", "rain"})
                EXPECT_EQ(KVTableTypes::GetCellText(row, Delegate::MakeTagColumnId(tag)), Count(tag, index));
        }
    };
    mDelegate->PrepareRows(mScript.get());
    check("prepared");
    // Fixed numbers beside the comparison, since two equal but wrong texts would pass the check
    // above.
    EXPECT_EQ("2", Count("car", 1));
    EXPECT_EQ("1", Count("rain", 1));
    EXPECT_EQ("1", Count("rain", 2));
    // Text typed at the start moves every scene: the prepared ranges no longer hold.
    mText->SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kHidden);
    // Two characters at offset 0 push the later headings from 14 and 35 to 16 and 37. PrepareRows
    // is not called again, so the rows have to notice the change themselves.
    mText->TypeText(KVString("AB"));
    mScript->ScriptChanged();
    check("after typing");
}

// Failed before: every run inside a dual dialogue stands at the block's offset in the script, so
// one use split into adjacent runs in a column counted once for each run.
TEST_F(KVTagsDynamicTableDelegateTest, TagsInsideADualDialogueCountInTheirColumns) {
    // 0 "INT. A" 7 the block of "ANN" / "My car." and "BOB" / "Car!"; then "EXT. B" and "No cars."
    SetParagraphs({{"INT. A", SH},
                   {"ANN", C},
                   {"My car.", D},
                   {"BOB", C},
                   {"Car!", D},
                   {"EXT. B", SH},
                   {"No cars.", A}});
    const KVUUID red = AddPropTag("red");
    // The four character and dialogue paragraphs from offset 7 on become one block, and the call
    // returns the offset where it stands.
    ASSERT_EQ(7, KVEmbeddedDualDialogue(mText).CreateFromText(KVRangeSpec(7)));
    mScript->ScriptChanged();
    {
        KVSPDualDialogueParagraph block(7, mText);
        ASSERT_NE(nullptr, block.GetDualDialogue());
        KVFolioText& left = *block.GetDualDialogue()->GetLeftText();
        KVFolioText& right = *block.GetDualDialogue()->GetRightText();
        // "ANN\rMy car." and "BOB\rCar!": a use in each column, the left one split in three.
        Manager().AddTagInText(left, mCar, {7, 10}, false);
        // Splits the left use into 7-8, 8-9 and 9-10. With the one in the right column the
        // expected count is 2, where counting runs would give 4.
        Manager().AddTagInText(left, red, {8, 9}, false);
        Manager().AddTagInText(right, mCar, {4, 7}, false);
    }
    mScript->ScriptChanged();
    ASSERT_EQ(2, mScript->GetSceneCount());
    EXPECT_EQ("2", Count("car"));
    EXPECT_EQ("1", Count("red"));
    EXPECT_EQ("", Count("car", 1));
    EXPECT_EQ("car \u2022 red", Delegate::GetSceneTagsText(*mScript, Scene(0), " \u2022 ").GetText());
    EXPECT_EQ("", Delegate::GetSceneTagsText(*mScript, Scene(1), " \u2022 ").GetText());
}
