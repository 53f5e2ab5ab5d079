// The names database window's logic: a look-up by first letters in any case, the names shown in
// title case with their count, nothing for empty or non-letter input, and Add to SmartType adding
// the stored name to the characters (its parenthesised part to the extensions).
#include "dialogs/NamesDatabase/KVNamesDatabaseDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aids/smarttype/KVSmartTypeLists.h"
#include "script/Text/KVSPText.h"
#include "tests/dialogs/support/DLScreenplayFixture.h"
#include "tests/support/KVTestSupport.h"

namespace {

// Looks names up in a small database file written afresh for each test and feeds chosen rows to
// the SmartType lists. A look-up fills the dialog's result rows, and adding refers to those rows
// by index, so LookUp has to come before CanAdd or AddToSmartType. The stored spelling is what
// gets added; the title-case form is for showing.
class KVNamesDatabaseDialogTest : public DialogTesting::DLScreenplayFixture {
protected:
    void SetUp() override {
        DLScreenplayFixture::SetUp();
        // "Amara" contains "mar" but does not begin with it, so it must stay out of the results
        // for "mar".
        ASSERT_TRUE(KVNameDatabase::WriteDatabase(
            {"MARA", "mark", "Marianne", "MARTHA (V.O.)", "BOB", "Amara", "\u00C9mile"}, mPath));
    }
    KVNamesDatabaseDialog Dialog() const { return KVNamesDatabaseDialog(KVNameDatabase(mPath)); }

    kvtest::TempDir mFolder;
    // Must stay declared after mFolder: members are initialised in order of declaration, and the
    // path is built from the folder.
    std::string mPath = mFolder.File("Names.kvdat");
};

TEST_F(KVNamesDatabaseDialogTest, ALookUpListsTheNamesThatBeginWithTheLettersInTitleCase) {
    const struct {
        const char* letters;
        std::vector<std::string> names;
        // Title case lowers each letter that follows another letter or a full stop inside a word,
        // so "(V.O.)" is shown as "(V.o.)".
        std::vector<std::string> shown;
    } cases[] = {
        {"mar", {"MARA", "mark", "Marianne", "MARTHA (V.O.)"}, {"Mara", "Mark", "Marianne", "Martha (V.o.)"}},
        {"MARI", {"Marianne"}, {"Marianne"}},
        {"b", {"BOB"}, {"Bob"}},
        {"", {}, {}},
        {"1ab", {}, {}},
        {"zz", {}, {}},
    };
    for (const auto& c : cases) {
        KVNamesDatabaseDialog dialog = Dialog();
        dialog.LookUp(c.letters);
        EXPECT_EQ(c.names, dialog.GetNames()) << c.letters;
        EXPECT_EQ(c.shown, dialog.GetShownNames()) << c.letters;
        EXPECT_EQ(std::to_string(c.names.size()), dialog.GetCountText()) << c.letters;
    }
}

TEST_F(KVNamesDatabaseDialogTest, AddToSmartTypeAddsTheStoredNameToTheCharacters) {
    KVNamesDatabaseDialog dialog = Dialog();
    dialog.LookUp("mar");
    EXPECT_FALSE(dialog.CanAdd(0, nullptr));
    EXPECT_FALSE(dialog.CanAdd(-1, mTextOf));
    // "mar" finds four names, rows 0 to 3, so 4 is the first row out of range.
    EXPECT_FALSE(dialog.CanAdd(4, mTextOf));
    EXPECT_FALSE(dialog.AddToSmartType(9, mTextOf));
    ASSERT_TRUE(dialog.CanAdd(3, mTextOf));
    EXPECT_TRUE(dialog.AddToSmartType(1, mTextOf));
    // Row 3 is "MARTHA (V.O.)", which is split: the name goes to the characters and "(V.O.)" to
    // the extensions.
    EXPECT_TRUE(dialog.AddToSmartType(3, mTextOf));
    KVSmartTypeLists lists(*mTextOf);
    EXPECT_GE(lists.Find(KVSmartTypeListNumber::kCharacters, "MARK"), 0);
    EXPECT_GE(lists.Find(KVSmartTypeListNumber::kCharacters, "MARTHA"), 0);
    EXPECT_GE(lists.Find(KVSmartTypeListNumber::kExtensions, "(V.O.)"), 0);
    dialog.Reset();
    EXPECT_TRUE(dialog.GetNames().empty());
    EXPECT_EQ("0", dialog.GetCountText());
}

}  // namespace
