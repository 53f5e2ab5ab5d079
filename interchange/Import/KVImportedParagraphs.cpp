#include "interchange/Import/KVImportedParagraphs.h"

#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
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

void KVImportedParagraphs::FillScript(KVSPText& text) const {
    KVScript* script = text.GetScript();
    std::u16string content;
    std::vector<int> starts;
    for (const Paragraph& paragraph : mParagraphs) {
        if (!starts.empty()) content += u'\r';
        starts.push_back(static_cast<int>(content.size()));
        content += KVString(paragraph.text).ToUTF16();
    }
    // The characters go in while the script has no elements, so that the text's own change
    // events do not type the last paragraph first.
    KVElementList elements;
    if (script) std::swap(elements, script->GetElements());
    text.SetText(KVString(""), KVRangeSpec(0, text.GetTextLength()));
    if (!content.empty()) text.SetText(KVString::FromUTF16(content), KVRangeSpec(0, 0));
    if (script) std::swap(elements, script->GetElements());
    if (!script) return;
    const KVElementList& list = script->GetElements();
    auto typeOf = [&list](KVElementTypeID type) {
        return list.FindByType(type) ? type : KVElementTypes::kGeneral;
    };
    // Runs of paragraphs of one element take it in one change.
    const int total = text.GetTextLength();
    for (std::size_t i = 0; i < mParagraphs.size();) {
        const KVElementTypeID type = typeOf(mParagraphs[i].type);
        std::size_t j = i + 1;
        while (j < mParagraphs.size() && typeOf(mParagraphs[j].type) == type) ++j;
        const int end = j < mParagraphs.size() ? starts[j] - 1 : total;
        script->ApplyElementOfType(type, KVRangeSpec(starts[i], end), KVScript::ElementFixups::kNone,
                                   KVScript::Restyle::kYes);
        i = j;
    }
    if (KVSceneNumberMgr* numbers = text.GetTextData().GetSceneNumberMgr()) {
        for (std::size_t i = 0; i < mParagraphs.size(); ++i)
            if (mParagraphs[i].sceneNumber && !mParagraphs[i].sceneNumber->empty())
                numbers->SetSceneNumberAt(*mParagraphs[i].sceneNumber, KVPositionSpec(starts[i]));
    }
    text.SetSelection(KVRangeSpec(0, 0), KVFolioText::CaretDisplay::kHidden);
    if (KVUndoMgr* undo = text.GetUndoMgr()) undo->ClearAll();
}
