/*
 * Checks which kind of undo record the script makes for an action number. Scene data actions get a
 * KVSceneDataUndo with a name of its own, while for the others tried the factory answers null and
 * the script falls back to the text's KVFolioUndo.
 */
#include "script/Commands/KVEditUndoFactory.h"

#include <gtest/gtest.h>

#include "Common/Undo/KVUndoObject.h"
#include "FolioText/Display/KVFolioUndo.h"
#include "script/Script/KVScript.h"
#include "script/Undo/KVSceneDataUndo.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCOpenScriptFixture;

class KVEditUndoFactoryTest : public SCOpenScriptFixture {};

TEST_F(KVEditUndoFactoryTest, MakesTheSceneDataRecordNamedAfterItsAction) {
    // The name depends on the action number alone, although the record type is the same for the
    // five.
    const std::pair<int, const char*> cases[] = {{1013, "Scene Title"},
                                                 {1014, "Scene Summary"},
                                                 {1015, "Scene Color"},
                                                 {1016, "Cast List"},
                                                 {1028, "Arc Beat"}};
    for (const auto& [action, name] : cases) {
        const std::unique_ptr<KVUndoObject> record = mScript->CreateUndoObject(action);
        ASSERT_NE(nullptr, dynamic_cast<KVSceneDataUndo*>(record.get())) << action;
        EXPECT_EQ(name, record->GetName()) << action;
        // Nothing recorded yet: the group would leave no step behind.
        EXPECT_TRUE(record->IsEmpty()) << action;
    }
}

TEST_F(KVEditUndoFactoryTest, LeavesEveryOtherActionToTheTextsRecord) {
    for (int action : {1, 11, 1017, 1034}) {
        // Asks the factory directly first: null is its way of declining, and the script's own call
        // below must still give a record.
        EXPECT_EQ(nullptr, KVEditUndoFactory::CreateUndoObject(action, *mScript)) << action;
        const std::unique_ptr<KVUndoObject> record = mScript->CreateUndoObject(action);
        EXPECT_NE(nullptr, dynamic_cast<KVFolioUndo*>(record.get())) << action;
    }
}

}  // namespace
