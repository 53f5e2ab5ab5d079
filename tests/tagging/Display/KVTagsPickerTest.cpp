// The entries of the tag and category pickers of the tags table.
#include "tagging/Display/KVTagsPicker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "tagging/Display/KVTagDisplayMgr.h"
#include "tagging/Model/KVTagCategory.h"
#include "tests/tagging/support/TGTaggingFixture.h"

namespace {

using TaggingTesting::TGTaggingFixture;

// Keeps the order of the entries, so a comparison with the result checks the sorting as well as
// the words.
std::vector<std::string> TextsOf(const std::vector<KVTagsPicker::Entry>& entries) {
    std::vector<std::string> texts;
    for (const KVTagsPicker::Entry& entry : entries) texts.push_back(entry.text);
    return texts;
}

class KVTagsPickerTest : public TGTaggingFixture {};

}  // namespace

TEST_F(KVTagsPickerTest, NamesSharedIgnoringCaseNameTheirCategory) {
    // The manager is emptied first, so the lists expected below hold just the names added here.
    Manager().Clear();
    const KVUUID props = Manager().AddCategoryWithNewId("Props", KVFontDesc());
    const KVUUID wardrobe = Manager().AddCategoryWithNewId("Wardrobe", KVFontDesc());
    Manager().AddDefinitionWithNewId("hat", props);
    Manager().AddDefinitionWithNewId("Hat", wardrobe);
    Manager().AddDefinitionWithNewId("cane", props);
    KVTagDisplayMgr display(mScript.get());
    display.Rebuild();
    // "hat" and "Hat" differ only in case, so both get " : " and their category, while "cane" is
    // unique and stays bare. The entries come sorted, not in the order added, which was hat, Hat,
    // cane.
    EXPECT_EQ((std::vector<std::string>{"cane", "hat : Props", "Hat : Wardrobe"}),
              TextsOf(KVTagsPicker::TagEntries(display)));
    const std::vector<KVTagsPicker::Entry> categories = KVTagsPicker::CategoryEntries(display);
    EXPECT_EQ((std::vector<std::string>{"Props", "Wardrobe"}), TextsOf(categories)) << "display order";
    EXPECT_EQ(wardrobe, categories[1].category->GetId());
    // A display manager without a script must give an empty list.
    KVTagDisplayMgr empty(nullptr);
    EXPECT_TRUE(KVTagsPicker::TagEntries(empty).empty());
}
