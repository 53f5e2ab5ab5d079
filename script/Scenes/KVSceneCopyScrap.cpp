#include "script/Scenes/KVSceneCopyScrap.h"

#include <algorithm>

#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVRequiredRecord.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVClipboardType.h"
#include "script/Scenes/KVScene.h"
#include "script/Scrap/KVSPScrapText.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

// Each stored scene takes at least its index and its scrap's record length.
constexpr int kSceneHeadBytes = 8;

}  // namespace

KVSceneCopyScrap::KVSceneCopyScrap() {
    SetStreamID(GetRecordID());
}

KVSceneCopyScrap::KVSceneCopyScrap(KVScript& script, const std::vector<KVScene>& scenes)
    : KVSceneCopyScrap() {
    KVSPText* text = script.GetText();
    if (!text) return;
    for (const KVScene& scene : scenes) {
        const int index = script.IndexOfScene(scene);
        if (index < 0 || index >= script.GetSceneCount()) continue;
        std::unique_ptr<KVFolioScrapText> copy =
            text->CopyToNewScrap(KVRangeSpec(script.GetSceneRange(index)));
        auto* screenplay = dynamic_cast<KVSPScrapText*>(copy.get());
        if (!screenplay) continue;
        copy.release();
        mScenes[index].reset(screenplay);
    }
}

KVSceneCopyScrap::~KVSceneCopyScrap() = default;

std::int32_t KVSceneCopyScrap::GetRecordID() {
    static const std::int32_t id = KVClipboardType(KVString("SCNE")).GetTypeCode();
    return id;
}

const KVClipboardType& KVSceneCopyScrap::GetClipboardType() {
    static const KVClipboardType type{KVString(kClipboardTypeString)};
    return type;
}

// ---- Pasting -------------------------------------------------------------------------------

// Each scene goes where the text that followed the previous one now starts, so the scenes keep
// their order. Each lands on an empty paragraph of its own, made with an undoable edit, so that
// undoing the paste takes the paragraph break away too.
void KVSceneCopyScrap::PasteIntoScript(KVScript& script, int sceneIndex) {
    KVSPText* text = script.GetText();
    if (!text || mScenes.empty()) return;
    const int offset = PasteOffset(script, sceneIndex);
    const int following = text->GetTextSize() - offset;
    for (const auto& [index, scrap] : mScenes) {
        const int at = OpenEmptyParagraph(*text, text->GetTextSize() - following);
        const std::unique_ptr<KVSPScrapText> copy = CopyOf(*scrap);
        DropLastReturn(*copy);
        text->PasteScrap(*copy, KVRangeSpec(at, at));
    }
    script.MarkScenesStale();
}

// The offset is at a paragraph's start or at the end of the text; answers the empty
// paragraph's start.
int KVSceneCopyScrap::OpenEmptyParagraph(KVSPText& text, int offset) {
    const KVGenericRange<int> paragraph = text.GetParagraphRange(offset);
    const bool empty =
        paragraph.IsEmpty() || (paragraph.GetLength() == 1 && text.GetCharacter(paragraph.start) == u'\r');
    if (empty) return offset;
    text.SetText(KVString("\r"), KVRangeSpec(offset));
    return paragraph.start < offset ? offset + 1 : offset;
}

// The empty paragraph's own break ends the pasted scene.
void KVSceneCopyScrap::DropLastReturn(KVSPScrapText& scrap) {
    const std::shared_ptr<KVFolioText>& text = scrap.GetText();
    const int size = text ? text->GetTextSize() : 0;
    if (size > 0 && text->GetCharacter(size - 1) == u'\r') {
        scrap.DropEndingReturn();
        return;
    }
    KVSmartCopyPasteState state = scrap.GetSmartCopyPasteState();
    state.SetEndsWithParagraphBreak(false);
    scrap.SetSmartCopyPasteState(state);
}

int KVSceneCopyScrap::PasteOffset(KVScript& script, int sceneIndex) {
    script.UpdateSceneList();
    const int count = script.GetSceneCount();
    const int index = std::clamp(sceneIndex, 0, count);
    if (index == count) return script.GetText()->GetTextSize();
    return script.GetSceneRange(index).start;
}

// A paste may change the scrap it pastes (its text's last return, revision marks).
std::unique_ptr<KVSPScrapText> KVSceneCopyScrap::CopyOf(KVSPScrapText& scrap) {
    KVMemObject block;
    {
        KVOStream out(block);
        out.WriteObject(scrap);
    }
    block.SetPosition(0);
    KVIStream in(block);
    return ReadSceneScrap(in);
}

// ---- Stream form ---------------------------------------------------------------------------

void KVSceneCopyScrap::Write(KVOStream& stream) {
    stream << static_cast<std::int32_t>(mScenes.size());
    for (const auto& [index, scrap] : mScenes) {
        stream << index;
        stream.WriteObject(*scrap);
    }
}

void KVSceneCopyScrap::Read(KVIStream& stream) {
    mScenes = ReadScenes(stream);
}

KVSceneCopyScrap::SceneScraps KVSceneCopyScrap::ReadScenes(KVIStream& stream) {
    std::int32_t count = 0;
    if (!stream.ReadCount(count)) KVIStream::ThrowCorrupted();
    stream.CheckCount(count, kSceneHeadBytes);
    SceneScraps scenes;
    for (std::int32_t i = 0; i < count; ++i) {
        if (stream.GetBytesLeft() < kSceneHeadBytes) KVIStream::ThrowCorrupted();
        std::int32_t index = 0;
        stream >> index;
        if (index < 0 || scenes.contains(index)) KVIStream::ThrowCorrupted();
        scenes[index] = ReadSceneScrap(stream);
    }
    return scenes;
}

// A scene's scrap record that is not there is damaged, not empty. The stream reads the record
// its own way (a data stream heads each object with its link word and stream id).
std::unique_ptr<KVSPScrapText> KVSceneCopyScrap::ReadSceneScrap(KVIStream& stream) {
    auto scrap = std::make_unique<KVSPScrapText>();
    KVRequiredRecord record(*scrap);
    stream.ReadObject(record);
    if (!record.WasRead()) KVIStream::ThrowCorrupted();
    return scrap;
}

// ---- Clipboard -----------------------------------------------------------------------------

void KVSceneCopyScrap::PutOnClipboard(int board) {
    KVClipboard::PutObject(GetClipboardType(), *this, board);
}

std::unique_ptr<KVSceneCopyScrap> KVSceneCopyScrap::ReadFromClipboard(int board) {
    auto scrap = std::make_unique<KVSceneCopyScrap>();
    const std::unique_ptr<KVMemObject> data = KVClipboard::GetData(GetClipboardType(), board);
    if (!data) return scrap;
    KVIDataStream stream(*data);
    if (!stream.FindObject(*scrap, GetRecordID())) KVIStream::ThrowCorrupted();
    return scrap;
}
