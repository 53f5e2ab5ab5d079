#include "interchange/Import/KVImportedParagraphs.h"

#include <map>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Text/KVParagraphAppender.h"
#include "script/Elements/KVElementList.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

void KVImportedParagraphs::Add(const std::string& text, KVElementTypeID type) {
    mParagraphs.push_back({text, type, std::nullopt});
}

void KVImportedParagraphs::Join(const std::string& text, KVElementTypeID type) {
    if (mParagraphs.empty()) {
        Add(text, type);
        return;
    }
    Paragraph& last = mParagraphs.back();
    last.text += ' ';
    last.text += text;
    last.type = type;
}

void KVImportedParagraphs::SetLastType(KVElementTypeID type) {
    if (!mParagraphs.empty()) mParagraphs.back().type = type;
}

void KVImportedParagraphs::SetLastSceneNumber(const std::string& number) {
    if (!mParagraphs.empty()) mParagraphs.back().sceneNumber = number;
}

namespace {

// The formats a paragraph of one element after one of another takes, kept from the first such
// paragraph put in the slow way.
struct KeptFormats {
    int paragraphBreak = -1;
    int paragraph = -1;
    int characters = -1;
    int insertion = -1;
};

}  // namespace

void KVImportedParagraphs::FillScriptOneByOne(KVSPText& text) const {
    KVScript* script = text.GetScript();
    text.SetText(KVString(""), KVRangeSpec(0, text.GetTextLength()));
    for (std::size_t i = 0; i < mParagraphs.size(); ++i) AppendSlowly(text, i);
    if (script) ApplySceneNumbers(text);
    text.SetSelection(KVRangeSpec(0, 0), KVFolioText::CaretDisplay::kHidden);
    if (KVUndoMgr* undo = text.GetUndoMgr()) undo->ClearAll();
}

KVElementTypeID KVImportedParagraphs::TypeIn(const KVSPText& text, KVElementTypeID type) {
    const KVScript* script = text.GetScript();
    return script && script->GetElements().FindByType(type) ? type : KVElementTypes::kGeneral;
}

void KVImportedParagraphs::AppendSlowly(KVSPText& text, std::size_t index) const {
    const Paragraph& paragraph = mParagraphs[index];
    const int end = text.GetTextLength();
    std::u16string units = KVString(paragraph.text).ToUTF16();
    if (index > 0) units.insert(units.begin(), u'\r');
    if (!units.empty()) text.SetText(KVString::FromUTF16(units), KVRangeSpec(end, end));
    const int start = index > 0 ? end + 1 : 0;
    if (KVScript* script = text.GetScript())
        script->ApplyElementOfType(TypeIn(text, paragraph.type), KVRangeSpec(start, text.GetTextLength()),
                                   KVScript::ElementFixups::kNone, KVScript::Restyle::kYes);
}

void KVImportedParagraphs::ApplySceneNumbers(KVSPText& text) const {
    KVSceneNumberMgr* numbers = text.GetTextData().GetSceneNumberMgr();
    if (!numbers) return;
    int start = 0;
    for (const Paragraph& paragraph : mParagraphs) {
        if (paragraph.sceneNumber && !paragraph.sceneNumber->empty())
            numbers->SetSceneNumberAt(*paragraph.sceneNumber, KVPositionSpec(start));
        start += static_cast<int>(KVString(paragraph.text).ToUTF16().size()) + 1;
    }
}

void KVImportedParagraphs::FillScript(KVSPText& text) const {
    text.SetText(KVString(""), KVRangeSpec(0, text.GetTextLength()));
    // The first paragraph of each element after each other element goes in the slow way; the
    // others take its formats and go in together, in one insertion.
    std::map<std::pair<KVElementTypeID, KVElementTypeID>, KeptFormats> kept;
    KVParagraphAppender appender(text);
    KVElementTypeID previous = 0;
    for (std::size_t i = 0; i < mParagraphs.size(); ++i) {
        const KVElementTypeID type = TypeIn(text, mParagraphs[i].type);
        const std::u16string units = KVString(mParagraphs[i].text).ToUTF16();
        const auto key = std::make_pair(previous, type);
        previous = type;
        const auto found = kept.find(key);
        if (i > 0 && !units.empty() && found != kept.end() && found->second.characters >= 0) {
            const KeptFormats& formats = found->second;
            appender.Append(std::u16string(1, u'\r'), formats.paragraphBreak, -1);
            appender.Append(units, formats.characters, formats.paragraph);
            appender.SetInsertionStyleAfter(formats.insertion);
            continue;
        }
        appender.Flush();
        AppendSlowly(text, i);
        if (i == 0 || units.empty() || found != kept.end()) continue;
        const int end = text.GetTextLength();
        const int start = end - static_cast<int>(units.size());
        KeptFormats formats;
        formats.paragraphBreak = appender.KeepCharacterFormat({start - 1, start});
        formats.paragraph = appender.KeepParagraphFormat(start);
        formats.characters = appender.KeepCharacterFormat({start, end});
        formats.insertion = appender.KeepInsertionStyle();
        if (formats.paragraphBreak < 0 || formats.paragraph < 0) formats.characters = -1;
        kept.emplace(key, formats);
    }
    appender.Flush();
    if (text.GetScript()) ApplySceneNumbers(text);
    text.SetSelection(KVRangeSpec(0, 0), KVFolioText::CaretDisplay::kHidden);
    if (KVUndoMgr* undo = text.GetUndoMgr()) undo->ClearAll();
}
