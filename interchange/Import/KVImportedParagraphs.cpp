#include "interchange/Import/KVImportedParagraphs.h"

#include <map>

#include "Common/Strings/KVByteScan.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Text/KVParagraphAppender.h"
#include "FolioText/Wrapper/KVLayoutBatch.h"
#include "script/Elements/KVElementList.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

void KVImportedParagraphs::AppendUnitsOf(std::string_view text) {
    // ASCII, most of a script, widens byte for byte.
    if (KVByteScan::IsASCII(text)) {
        const std::size_t at = mUnits.size();
        mUnits.resize(at + text.size());
        for (std::size_t i = 0; i < text.size(); ++i) mUnits[at + i] = static_cast<unsigned char>(text[i]);
        return;
    }
    mUnits += KVString(std::string(text)).ToUTF16();
}

void KVImportedParagraphs::Add(std::string_view text, KVElementTypeID type) {
    const std::size_t start = mUnits.size();
    AppendUnitsOf(text);
    mParagraphs.push_back({start, mUnits.size() - start, type});
}

void KVImportedParagraphs::AddUnits(std::u16string_view units, KVElementTypeID type) {
    mParagraphs.push_back({mUnits.size(), units.size(), type});
    mUnits += units;
}

void KVImportedParagraphs::Join(std::string_view text, KVElementTypeID type) {
    if (mParagraphs.empty()) {
        Add(text, type);
        return;
    }
    // The last paragraph's units end the buffer: the joined text follows them.
    mUnits += u' ';
    AppendUnitsOf(text);
    Kept& last = mParagraphs.back();
    last.count = mUnits.size() - last.start;
    last.type = type;
}

void KVImportedParagraphs::JoinUnits(std::u16string_view units, KVElementTypeID type) {
    if (mParagraphs.empty()) {
        AddUnits(units, type);
        return;
    }
    mUnits += u' ';
    mUnits += units;
    Kept& last = mParagraphs.back();
    last.count = mUnits.size() - last.start;
    last.type = type;
}

void KVImportedParagraphs::Extend(std::string_view text) {
    if (mParagraphs.empty()) {
        Add(text, 0);
        return;
    }
    AppendUnitsOf(text);
    mParagraphs.back().count = mUnits.size() - mParagraphs.back().start;
}

void KVImportedParagraphs::SetLastType(KVElementTypeID type) {
    if (!mParagraphs.empty()) mParagraphs.back().type = type;
}

void KVImportedParagraphs::SetLastSceneNumber(const std::string& number) {
    if (mParagraphs.empty()) return;
    const std::size_t last = mParagraphs.size() - 1;
    if (!mSceneNumbers.empty() && mSceneNumbers.back().first == last)
        mSceneNumbers.back().second = number;
    else
        mSceneNumbers.emplace_back(last, number);
}

std::vector<KVImportedParagraphs::Paragraph> KVImportedParagraphs::GetParagraphs() const {
    std::vector<Paragraph> paragraphs;
    paragraphs.reserve(mParagraphs.size());
    for (std::size_t i = 0; i < mParagraphs.size(); ++i)
        paragraphs.push_back(
            {KVString::FromUTF16(std::u16string(UnitsOf(i))).StdString(), mParagraphs[i].type, std::nullopt});
    for (const auto& [index, number] : mSceneNumbers) paragraphs[index].sceneNumber = number;
    return paragraphs;
}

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
    AppendSlowly(text, index, index > 0 ? Break::kBefore : Break::kNone);
}

void KVImportedParagraphs::AppendSlowly(KVSPText& text, std::size_t index, Break breakBefore) const {
    const Kept& paragraph = mParagraphs[index];
    const int end = text.GetTextLength();
    std::u16string units;
    if (breakBefore == Break::kBefore) units += u'\r';
    units += UnitsOf(index);
    if (!units.empty()) text.SetText(KVString::FromUTF16(units), KVRangeSpec(end, end));
    const int start = breakBefore == Break::kBefore ? end + 1 : 0;
    if (KVScript* script = text.GetScript())
        script->ApplyElementOfType(TypeIn(text, paragraph.type), KVRangeSpec(start, text.GetTextLength()),
                                   KVScript::ElementFixups::kNone, KVScript::Restyle::kYes);
}

void KVImportedParagraphs::ApplySceneNumbers(KVSPText& text) const {
    KVSceneNumberMgr* numbers = text.GetTextData().GetSceneNumberMgr();
    if (!numbers) return;
    // A paragraph starts after the units and the breaks of those before it.
    for (const auto& [index, number] : mSceneNumbers)
        if (!number.empty())
            numbers->SetSceneNumberAt(number,
                                      KVPositionSpec(static_cast<int>(mParagraphs[index].start + index)));
}

std::vector<KVElementTypeID> KVImportedParagraphs::TypesIn(const KVSPText& text) const {
    // Each type is looked up in the script's elements once.
    std::map<KVElementTypeID, KVElementTypeID> found;
    std::vector<KVElementTypeID> types;
    types.reserve(mParagraphs.size());
    for (const Kept& paragraph : mParagraphs) {
        auto [at, added] = found.try_emplace(paragraph.type, 0);
        if (added) at->second = TypeIn(text, paragraph.type);
        types.push_back(at->second);
    }
    return types;
}

KVImportedParagraphs::KeptFormatsMap KVImportedParagraphs::LearnFormats(
    KVSPText& text, KVParagraphAppender& appender, const std::vector<KVElementTypeID>& types) const {
    // Each element after each other element is put in the slow way once, after a paragraph of
    // the element before it, in a text that holds only such pairs: its formats are kept. An edit
    // of the short text is cheap, where the same edit at the end of the long one would lay out
    // and paginate all that stands before it.
    KeptFormatsMap kept;
    KVElementTypeID previous = 0;
    std::size_t last = mParagraphs.size();  // the paragraph last put in; none yet
    // The elements' formats are applied without laying the short text out each time: only its
    // formats are read, and it is emptied at the end.
    const KVTextUpdateScope suspended(text, false);
    KVLayoutBatch layout(text);
    for (std::size_t i = 0; i < mParagraphs.size(); ++i) {
        const KVElementTypeID type = types[i];
        const auto key = std::make_pair(previous, type);
        previous = type;
        const std::size_t length = mParagraphs[i].count;
        if (i == 0 || length == 0 || kept.count(key) > 0) continue;
        if (last != i - 1) {
            AppendSlowly(text, i - 1, last == mParagraphs.size() ? Break::kNone : Break::kBefore);
        }
        AppendSlowly(text, i, Break::kBefore);
        last = i;
        const int end = text.GetTextLength();
        const int start = end - static_cast<int>(length);
        KeptFormats formats;
        formats.paragraphBreak = appender.KeepCharacterFormat({start - 1, start});
        formats.paragraph = appender.KeepParagraphFormat(start);
        formats.characters = appender.KeepCharacterFormat({start, end});
        formats.insertion = appender.KeepInsertionStyle();
        if (formats.paragraphBreak < 0 || formats.paragraph < 0) formats.characters = -1;
        kept.emplace(key, formats);
    }
    text.SetText(KVString(""), KVRangeSpec(0, text.GetTextLength()));
    return kept;
}

void KVImportedParagraphs::FillScript(KVSPText& text) const {
    text.SetText(KVString(""), KVRangeSpec(0, text.GetTextLength()));
    KVParagraphAppender appender(text);
    // The formats are learnt first; then every paragraph whose formats are known goes in
    // together, in one insertion, and the others (the first, empty ones) the slow way.
    const std::vector<KVElementTypeID> types = TypesIn(text);
    KeptFormatsMap kept = LearnFormats(text, appender, types);
    KVElementTypeID previous = 0;
    for (std::size_t i = 0; i < mParagraphs.size(); ++i) {
        const KVElementTypeID type = types[i];
        const std::u16string_view units = UnitsOf(i);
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
    }
    appender.Flush();
    if (text.GetScript()) ApplySceneNumbers(text);
    text.SetSelection(KVRangeSpec(0, 0), KVFolioText::CaretDisplay::kHidden);
    if (KVUndoMgr* undo = text.GetUndoMgr()) undo->ClearAll();
}
