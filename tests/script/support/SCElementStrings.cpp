/*
 * Builds the text of a "Korvel" string file, loads it into a manager owned by a scope object, and
 * makes that manager the override until the scope ends. Scopes have to nest, since each one puts
 * back the manager it found. Two further functions carry a stream object to bytes and back through
 * a memory block.
 */
#include "tests/script/support/SCElementStrings.h"

#include <string>
#include <utility>
#include <vector>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVStringIDs.h"

namespace sctest {

namespace {

using Texts = std::vector<std::pair<const KVStringID*, const char*>>;

// The "Korvel" list with every entry a placeholder but the given texts.
std::string StringFile(const Texts& texts) {
    // An entry is found by its line, so every index needs one, placeholder or not. If an id is
    // given twice, the later text wins.
    std::vector<std::string> lines(KVStrings::Korvel::kCount, "-");
    for (const auto& [id, text] : texts) lines[id->GetIndex()] = text;
    std::string file = "##Korvel\n";
    for (const std::string& line : lines) file += line + "\n";
    return file;
}

// The "Korvel" list with every entry a placeholder but the element texts.
std::string ElementStringFile() {
    using namespace KVStrings::Korvel;
    const Texts texts = {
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
    return StringFile(texts);
}

}  // namespace

LocalizedElementNames::LocalizedElementNames() {
    mManager.LoadStringText(ElementStringFile());
    mPrevious = KVStringResourceMgr::SetOverride(&mManager);
}

LocalizedElementNames::~LocalizedElementNames() {
    // The destructor body runs before mManager is destroyed, so the override does not outlive the
    // manager it points to.
    KVStringResourceMgr::SetOverride(mPrevious);
}

LocalizedTexts::LocalizedTexts(const Texts& texts) {
    mManager.LoadStringText(StringFile(texts));
    mPrevious = KVStringResourceMgr::SetOverride(&mManager);
}

LocalizedTexts::~LocalizedTexts() {
    KVStringResourceMgr::SetOverride(mPrevious);
}

kvtest::Bytes RecordOf(KVStreamObject& object) {
    KVMemObject block;
    {
        // The inner scope ends the stream before the block's bytes are copied out.
        KVOStream out(block);
        out.WriteObject(object);
    }
    return kvtest::Bytes(block.GetData(), block.GetData() + block.GetLength());
}

void ReadRecord(const kvtest::Bytes& bytes, KVStreamObject& object) {
    KVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    // Reading has to begin at the first byte and not where the write ended.
    block.SetPosition(0);
    KVIStream in(block);
    in.ReadObject(object);
}

}  // namespace sctest
