#include "tests/script/support/SCElementStrings.h"

#include <string>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVStringIDs.h"

namespace sctest {

namespace {

// The "Korvel" list with every entry a placeholder but the element texts.
std::string ElementStringFile() {
    using namespace KVStrings::Korvel;
    const std::pair<const KVStringID*, const char*> texts[] = {
        {&kElementGeneralName, "L-General"},
        {&kElementSceneHeadingName, "L-Scene Heading"},
        {&kElementActionName, "L-Action"},
        {&kElementCharacterName, "L-Character"},
        {&kElementParentheticalName, "L-Parenthetical"},
        {&kElementDialogueName, "L-Dialogue"},
        {&kElementTransitionName, "L-Transition"},
        {&kSceneHeadingStyleName, "S-Scene Heading"},
        {&kActionStyleName, "S-Action"},
        {&kCharacterStyleName, "S-Character"},
        {&kParentheticalStyleName, "S-Parenthetical"},
        {&kDialogueStyleName, "S-Dialogue"},
        {&kTransitionStyleName, "S-Transition"},
    };
    std::vector<std::string> lines(kCount, "-");
    for (const auto& [id, text] : texts) lines[id->GetIndex()] = text;
    std::string file = "##Korvel\n";
    for (const std::string& line : lines) file += line + "\n";
    return file;
}

}  // namespace

LocalizedElementNames::LocalizedElementNames() {
    mManager.LoadStringText(ElementStringFile());
    mPrevious = KVStringResourceMgr::SetOverride(&mManager);
}

LocalizedElementNames::~LocalizedElementNames() {
    KVStringResourceMgr::SetOverride(mPrevious);
}

kvtest::Bytes RecordOf(KVStreamObject& object) {
    KVMemObject block;
    {
        KVOStream out(block);
        out.WriteObject(object);
    }
    return kvtest::Bytes(block.GetData(), block.GetData() + block.GetLength());
}

void ReadRecord(const kvtest::Bytes& bytes, KVStreamObject& object) {
    KVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    block.SetPosition(0);
    KVIStream in(block);
    in.ReadObject(object);
}

}  // namespace sctest
