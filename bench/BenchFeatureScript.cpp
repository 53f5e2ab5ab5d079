/*
 * Loads an already filled screenplay with scene properties, notes, list items, tags and pictures,
 * in amounts fixed by the header's constants. One entry point gives the full feature set with
 * pictures, the other a writer's working set that ends in tagging and a cleared undo history. Both
 * work on the script and text the document owns, and the content is derived from loop counters and
 * fixed seeds, so apart from generated identifiers it repeats from run to run.
 */
#include "bench/BenchFeatureScript.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "Common/Core/KVUUID.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Embedded/KVEmbeddedImage.h"
#include "FolioText/Embedded/KVImage.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Document/KVSPDocument.h"
#include "script/Lists/KVAttributeValueContent.h"
#include "script/Lists/KVAttributeValueText.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListItemType.h"
#include "script/Lists/KVListMgr.h"
#include "script/Notes/KVScriptNote.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Paragraphs/KVSubordinateTo.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tagging/Commands/KVTagAllCharactersCommand.h"
#include "tagging/Manager/KVTagManager.h"

namespace KorvelBench {
namespace {

// A picture of noise, which no image format compresses: about 1 MB as PNG.
KVImageBase::Bytes NoisePicture(unsigned seed) {
    // 580 x 580 pixels at 3 bytes each are 1,009,200 bytes, and noise keeps the PNG close to that
    // size.
    constexpr int kSide = 580;
    QImage image(kSide, kSide, QImage::Format_RGB888);
    std::mt19937 random(seed);
    for (int y = 0; y < kSide; ++y) {
        std::uint8_t* line = image.scanLine(y);
        // Keeps the low 8 bits of each number; the same seed gives the same picture in every run.
        for (int x = 0; x < kSide * 3; ++x) line[x] = static_cast<std::uint8_t>(random());
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return KVImageBase::Bytes(bytes.begin(), bytes.end());
}

void AddSceneProperties(KVScript& script) {
    const KVColor colors[] = {KVColor::Red, KVColor::Blue, KVColor::Green, KVColor::Yellow};
    for (int i = 0; i < script.GetSceneCount(); ++i) {
        const KVScene scene = script.GetScene(i);
        scene.SetTitle("Scene " + std::to_string(i + 1));
        scene.SetColor(colors[i % 4]);
        scene.SetSummaryText("What happens in scene " + std::to_string(i + 1) + " and why it matters.");
        // The link cycles with the scene index: for i = 10 the numbers passed are 1.0 + 2 = 3.0
        // and 1.
        scene.SetSubordinateTo(KVSubordinateTo(KVSubordinateTo::kStructurePoint, 1.0 + i % 8, i % 3));
    }
}

void AddNotes(KVSPText& text, int count) {
    KVScriptNoteMgr& notes = text.GetScriptNoteMgr();
    // Dividing by count + 1 keeps the notes off both ends: a text of 10,200 with 50 notes gives a
    // step of 200 and offsets 200 to 10,000. A text shorter than count + 1 gives step 0, which
    // puts every note at offset 0.
    const int step = text.GetTextLength() / (count + 1);
    for (int n = 1; n <= count; ++n) {
        const std::int32_t id =
            notes.CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, KVScriptNoteMgr::kNewID, n * step);
        if (KVScriptNote* note = notes.GetNote(id))
            note->text = "Tighten this beat, note " + std::to_string(n) + ".";
    }
}

void AddListItems(KVScript& script, int count) {
    KVListMgr& lists = script.GetListMgr();
    for (int n = 0; n < count; ++n) {
        int result = 0;
        // Even turns create type 0 and odd turns type 2. The result code is not read; a null item
        // is what skips the turn.
        const std::shared_ptr<KVListItem> item = lists.CreateItem(n % 2 == 0 ? 0 : 2, result);
        if (!item) continue;
        if (auto* title = item->FindValue(kTitleAttributeKey))
            title->SetValue(KVString("Beat " + std::to_string(n)));
        if (auto* content = item->FindValue(kContentAttributeKey)) {
            // Each item gets a text object of its own, so no two items share a body.
            auto text = std::make_shared<KVFolioText>();
            text->InsertTextAt(KVString("The turn that moves the story on, " + std::to_string(n) + "."),
                               KVRangeSpec(0));
            content->SetValue(text);
        }
        item->SetColor(KVColor::Blue);
        // The item joins the list only after its title, content and colour are set.
        lists.AddItemToList(item);
    }
}

// Beats and structure points with page goals spread over the script's pages: the story map's
// markers.
void AddMarkers(KVScript& script, int count) {
    // At least 1, because the page count is the divisor of the remainder below.
    const int pages = std::max(1, script.GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut));
    for (int n = 0; n < count; ++n) {
        int result = 0;
        // Every fourth item is a structure point, so 50 markers make 12 of them and 38 beats.
        const std::shared_ptr<KVListItem> item =
            script.CreateListItem(n % 4 == 3 ? kStructurePointListItem : kBeatListItem, result);
        if (!item) continue;
        script.GetListMgr().AddItemToList(item);
        // The goal is set by ID, after the item is in the list. It stays between 1 and the page
        // count: with 100 pages, n = 20 gives 1 + 140 % 100 = 41.
        script.SetItemPageGoal(item->GetID(), 1.0 + (n * 7) % pages);
    }
}

// The stretches of the text that carry a tag.
int CountTags(KVScript& script) {
    // Without a tag manager the count is 0.
    const KVTagManager* tags = script.GetTagManager();
    return tags ? static_cast<int>(
                      tags->GetOverlappingDefinitions({0, script.GetText()->GetTextLength()}).size())
                : 0;
}

void AddPictures(KVSPText& text) {
    for (int n = 0; n < kFeatureImages; ++n) {
        const KVUUID id = KVUUID::Generate();
        const std::shared_ptr<KVImage> record = KVImage::FindOrRegister(id);
        if (!record) continue;
        // The record gets its bytes before load is called on it; seeds start at 1 and differ, so
        // no picture repeats another's noise.
        record->SetBytes(NoisePicture(static_cast<unsigned>(n + 1)));
        record->load(id);
        KVEmbeddedImage image(id, {144, 144});
        // Read again on each turn, since every inserted picture moves the end of the text.
        const int end = text.GetTextLength();
        text.InsertEmbeddedRef(image, KVRangeSpec(end, end));
    }
}

}  // namespace

void AddEveryFeature(KVSPDocument& document) {
    KVScript& script = *document.GetScript();
    KVSPText& text = *document.GetText();
    AddSceneProperties(script);
    AddNotes(text, kFeatureNotes);
    AddListItems(script, kFeatureListItems);
    // Pictures come last because they lengthen the text, and the notes are spaced by its length
    // before that.
    AddPictures(text);
}

int DressAsWriter(KVSPDocument& document, bool everything) {
    KVScript& script = *document.GetScript();
    KVSPText& text = *document.GetText();
    if (everything) {
        AddListItems(script, kDressedBeats);
        AddMarkers(script, kDressedMarkers);
        AddNotes(text, kDressedNotes);
    }
    // Tagging runs whether or not the extras were added, so the answer is meaningful in both
    // cases.
    KVTagAllCharactersCommand(script).Execute();
    // Drops the undo steps recorded so far, so the caller gets the script without a history from
    // this set-up.
    script.GetUndoMgr()->ClearAll();
    return CountTags(script);
}

}  // namespace KorvelBench
