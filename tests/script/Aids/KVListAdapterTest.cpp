// Tests of the list adapters: lists of derived entries filled and read through their base.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "Common/Core/KVNameObject.h"
#include "script/Aids/KVDerivedListAdapter.h"
#include "script/Characters/KVCharacter.h"

namespace {

using CharacterAdapter = KVDerivedListAdapter<KVNameObject, KVCharacter>;
using NameAdapter = KVDerivedListAdapter<KVNameObject, KVNameObject>;

TEST(KVListAdapterTest, APlainNameBecomesACharacterWithoutAnActor) {
    std::vector<KVCharacter> characters;
    CharacterAdapter adapter(characters);
    // The base object has no actor to give, so the adapter has to build a KVCharacter from the
    // name alone.
    adapter.Insert(0, KVNameObject("ANNA"));
    ASSERT_EQ(characters.size(), 1u);
    EXPECT_EQ(characters[0].GetName(), "ANNA");
    EXPECT_EQ(characters[0].GetActor(), "");
}

TEST(KVListAdapterTest, ACharacterIsInsertedAsACopyWithItsActor) {
    std::vector<KVCharacter> characters{KVCharacter("BOB")};
    CharacterAdapter adapter(characters);
    KVCharacter anna("ANNA");
    anna.SetActor("Voice 2");
    // The actor checked below shows that the whole character is copied and not just its name part.
    // Index 0 puts it in front and moves BOB to 1.
    adapter.Insert(0, anna);
    ASSERT_EQ(characters.size(), 2u);
    EXPECT_EQ(characters[0].GetName(), "ANNA");
    EXPECT_EQ(characters[0].GetActor(), "Voice 2");
    EXPECT_EQ(adapter.At(1).GetName(), "BOB");
}

TEST(KVListAdapterTest, IndexesPastTheEndAppendEraseNothingOrThrow) {
    std::vector<KVNameObject> names{KVNameObject("DAY")};
    NameAdapter adapter(names);
    // With one entry, index 7 lies past the end and NIGHT lands at 1; erasing 5 then leaves both
    // entries in place.
    adapter.Insert(7, KVNameObject("NIGHT"));
    adapter.Erase(5);
    ASSERT_EQ(adapter.GetSize(), 2u);
    EXPECT_EQ(adapter[1].GetName(), "NIGHT");
    // Two entries make 2 the first index out of range.
    EXPECT_THROW(adapter.At(2), std::out_of_range);
    adapter.Erase(0);
    EXPECT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].GetName(), "NIGHT");
}

TEST(KVListAdapterTest, AnEntryChangedThroughTheBaseChangesTheList) {
    std::vector<KVCharacter> characters{KVCharacter("ANNA")};
    CharacterAdapter adapter(characters);
    // At gives access to the vector's own element; renaming a copy would leave ANNA in the list.
    adapter.At(0).SetName("HANNA");
    EXPECT_EQ(characters[0].GetName(), "HANNA");
}

}  // namespace
