#include "script/Commands/KVEditUndoFactory.h"

#include <gtest/gtest.h>

#include "Common/Undo/KVUndoObject.h"
#include "FolioText/Display/KVFolioUndo.h"
#include "script/Script/KVScript.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCOpenScriptFixture;

class KVEditUndoFactoryTest : public SCOpenScriptFixture {};

TEST_F(KVEditUndoFactoryTest, KnowsNoActionYetSoTheScriptFallsBackToItsTextsRecord) {
    for (int action : {1, 11, 1017, 1034}) {
        EXPECT_EQ(nullptr, KVEditUndoFactory::CreateUndoObject(action, *mScript)) << action;
        const std::unique_ptr<KVUndoObject> record = mScript->CreateUndoObject(action);
        EXPECT_NE(nullptr, dynamic_cast<KVFolioUndo*>(record.get())) << action;
    }
}

}  // namespace
