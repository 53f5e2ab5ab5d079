// The record kinds of the screenplay text's side data, each read alone as its record: the whole
// side data record (without a text, and as a script's text keeps it), every item it holds, and
// the records nested in those items.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "Common/Core/KVNameObject.h"
#include "Common/Core/KVSet.h"
#include "Common/Core/KVSetMember.h"
#include "Common/Document/KVUserDataCollection.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVNamedColor.h"
#include "Common/Streams/KVStreamObjectVector.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Text/KVParagraphSpec.h"
#include "FolioText/Paged/KVHeaderMgr.h"
#include "FolioText/Text/KVAltManager.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Aids/KVActor.h"
#include "script/Aids/KVDualDialogueObject.h"
#include "script/Aids/KVVoicePrefs.h"
#include "script/Characters/KVCharacter.h"
#include "script/Elements/KVElement.h"
#include "script/Macros/KVMacroObject.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Pages/KVPageRun.h"
#include "script/Panes/KVIndexCardPrefs.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Revisions/KVDeletionRun.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCFuzzEntries.h"
#include "tests/script/support/SCFuzzRoundTrip.h"
#include "tests/script/support/SCFuzzScripts.h"

namespace scfuzz {
namespace {

// A kind's reader, and its seed: the record its writer gives for a new object.
struct Kind {
    std::function<Verdict(const Bytes&)> read;
    std::function<Bytes()> seed;
};

template <class T>
Kind Record(Refusal refusal = Refusal::kLeavesTarget) {
    return {[refusal](const Bytes& input) {
                return RecordRoundTrip<T>(
                    input, [] { return std::make_unique<T>(); }, refusal);
            },
            [] { return RecordOf(*std::make_unique<T>()); }};
}

// A list of records, as the side data writes and reads its lists: into a copy, so that a list the
// record fails in keeps its elements.
template <class T>
class ListRecord : public KVStreamObject {
public:
    void Read(KVIStream& stream) override {
        std::vector<T> read = mValues;
        KVStreamObjectVector<T>(read).Read(stream);
        mValues = std::move(read);
    }
    void Write(KVOStream& stream) override { KVStreamObjectVector<T>(mValues).Write(stream); }

private:
    std::vector<T> mValues;
};

// A record read only into a new element of its list: a refusal leaves the list, not the element,
// as it was.
template <class T>
Kind Element() {
    return Record<T>(Refusal::kKeepsItemsRead);
}

template <class T>
Kind List() {
    return Record<ListRecord<T>>();
}

// A record whose object belongs to a fresh small script's text.
template <class T>
class ScriptItem : public KVStreamObject {
public:
    explicit ScriptItem(T& (*item)(KVSPText&)) : mItem(item) {}
    void Read(KVIStream& stream) override { mItem(*mScript.Get().GetText()).Read(stream); }
    void Write(KVOStream& stream) override { mItem(*mScript.Get().GetText()).Write(stream); }
    KVScript& GetScript() { return mScript.Get(); }

private:
    SmallScript mScript;
    T& (*mItem)(KVSPText&);
};

// The seed is the item of a script holding a few paragraphs.
template <class T>
Kind OfScriptText(T& (*item)(KVSPText&), Refusal refusal = Refusal::kLeavesTarget) {
    return {[item, refusal](const Bytes& input) {
                return RecordRoundTrip<ScriptItem<T>>(
                    input, [item] { return std::make_unique<ScriptItem<T>>(item); }, refusal,
                    FreshTarget::kVaries);
            },
            [item] {
                ScriptItem<T> seed(item);
                FillSeedScript(seed.GetScript());
                return RecordOf(seed);
            }};
}

class SideDataWithoutText : public KVSPTextData {
public:
    SideDataWithoutText() : KVSPTextData(nullptr) {}
};

class SceneNumbersWithoutText : public KVSceneNumberMgr {
public:
    SceneNumbersWithoutText() : KVSceneNumberMgr(nullptr) {}
};

class UserData : public KVStreamObject {
public:
    void Read(KVIStream& stream) override { mCollection->Read(stream); }
    void Write(KVOStream& stream) override { mCollection->Write(stream); }

private:
    std::shared_ptr<KVUserDataCollection> mCollection = KVUserDataCollection::Create();
};

KVSPTextData& TextDataOf(KVSPText& text) {
    return text.GetTextData();
}

KVSPParagraphDataMgr& ParagraphRunsOf(KVSPText& text) {
    return *text.GetParagraphDataMgr();
}

KVScriptNoteMgr& NotesOf(KVSPText& text) {
    return text.GetScriptNoteMgr();
}

// A damaged side data record leaves the items it read before the damage read.
const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        Record<SideDataWithoutText>(Refusal::kKeepsItemsRead),
        OfScriptText(TextDataOf, Refusal::kKeepsItemsRead),
        OfScriptText(ParagraphRunsOf),
        Element<KVSPParagraphRun>(),
        Element<KVElement>(),
        List<KVElement>(),
        Record<KVSet>(),
        Element<KVSetMember>(),
        Element<KVCharacter>(),
        List<KVCharacter>(),
        Element<KVNameObject>(),
        List<KVNameObject>(),
        Element<KVMacroObject>(),
        List<KVMacroObject>(),
        // Read only into the page data of a new text (the side data passes its record over).
        Element<KVHeaderMgr>(),
        Record<KVRevisionMgr>(),
        Element<KVRevisionObject>(),
        Record<KVLockedPageMgr>(),
        Element<KVPageRun>(),
        OfScriptText(NotesOf),
        Record<KVMoreContinued>(),
        Record<KVDeletionMgr>(),
        Element<KVDeletionRun>(),
        Element<KVDualDialogueObject>(),
        List<KVDualDialogueObject>(),
        Element<KVActor>(),
        List<KVActor>(),
        Record<KVVoicePrefs>(),
        Record<KVIndexCardPrefs>(),
        Record<SceneNumbersWithoutText>(),
        Element<KVNamedColor>(),
        List<KVNamedColor>(),
        Record<KVAltManager>(),
        Element<KVFolioText>(),
        Element<KVFontSpec>(),
        Element<KVAttributedString>(),
        Element<KVParagraphSpec>(),
        Element<UserData>(),
    };
    return kinds;
}

}  // namespace

Verdict ReadSideDataRecord(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return Verdict::kRefused;
    const std::vector<Kind>& kinds = Kinds();
    return kinds[data[0] % kinds.size()].read(Bytes(data + 1, data + std::min(size, kMaxInput)));
}

std::vector<Bytes> SideDataSeeds() {
    std::vector<Bytes> seeds;
    for (std::size_t kind = 0; kind < Kinds().size(); ++kind) {
        Bytes seed = Kinds()[kind].seed();
        seed.insert(seed.begin(), static_cast<std::uint8_t>(kind));
        seeds.push_back(std::move(seed));
    }
    return seeds;
}

int SideDataKindCount() {
    return static_cast<int>(Kinds().size());
}

}  // namespace scfuzz
