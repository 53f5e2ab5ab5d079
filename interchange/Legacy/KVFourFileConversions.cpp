// The conversions of the version-4 custom records into the current model, one per key.

#include <algorithm>
#include <vector>

#include "Common/Core/KVNameObject.h"
#include "Common/Core/KVUUID.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVLegacyText.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObjectVector.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVStyleSheetID.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Rich/KVRTText.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/document/TEDocument.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/embed/TEEmbedQueries.h"
#include "engine/memory/TEMemory.h"
#include "engine/stream/TEReadDocument.h"
#include "interchange/Legacy/K4PackObjects.h"
#include "interchange/Legacy/KVFourFileReader.h"
#include "script/Aids/KVDualDialogueObject.h"
#include "script/Aids/KVSmartTypeListWrites.h"
#include "script/Characters/KVCharacter.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Macros/KVMacroObject.h"
#include "script/Notes/KVNoteMarker.h"
#include "script/Notes/KVScriptNoteEmbeddedRef.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Pages/KVPageRun.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Revisions/KVDeletionRun.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

// Keeps bits 8 to 27 of the word, so the low byte has no part in the comparison: 0x102 masked
// gives 0x100.
constexpr std::int64_t kPlatformWordMask = 0x0FFFFF00;
constexpr std::int64_t kNumberedFunctionKeys = 0x100;
constexpr std::uint8_t kFunctionKeyByte = 0x46;  // "F"
constexpr std::int32_t kDoubleSpacing = 0x20000;
constexpr std::int32_t kTripleSpacing = 0x30000;
constexpr int kHeaderIndentShift = 36;
constexpr std::size_t kNumberedMacroCount = 20;
constexpr std::int16_t kWindows1252 = 1;
constexpr std::int16_t kMacRoman = 2;

// The stored form of the document's character set: the second number of its engine record.
std::int64_t PlatformWordOf(const KVFolioText& text) {
    // The lock covers the read of the engine's record; the number is copied out before the lock is
    // released.
    const TextEngine::MemoryLock lock(text.GetEngineRef());
    return lock.As<TextEngine::Document>()->charsetCode;
}

// The choice depends on the text's own engine document, so that document must hold its stored
// character set before any name is decoded. Whatever the engine does not count as a Windows set is
// taken as Mac Roman.
std::int16_t EncodingOf(const KVFolioText& text) {
    return TextEngine::IsWindowsCharset(PlatformWordOf(text)) ? kWindows1252 : kMacRoman;
}

// Writes the object into a memory stream as the reader expects it, then lets `reader` read it.
template <class Write, class Read>
void ThroughMemory(Write&& write, Read&& read) {
    KVMemObject memory(256);
    {
        // The inner scope destroys the output stream before the memory is rewound and read.
        KVOStream out(memory);
        write(out);
    }
    // Writing and reading share one position, so it has to go back to the first byte.
    memory.SetPosition(0);
    KVIStream in(memory);
    read(in);
}

// The records of class T in array order; null entries and other classes are left out. The pointers
// belong to the array and stay valid only as long as its elements do. They are not const, which
// lets the element and macro conversions rewrite records before using them.
template <class T>
std::vector<T*> RecordsOf(K4PackObjectArray& records) {
    std::vector<T*> typed;
    for (const std::unique_ptr<K4PackObject>& record : records.GetElements())
        if (auto* object = dynamic_cast<T*>(record.get())) typed.push_back(object);
    return typed;
}

// A SmartType list: one entry of type Name per name record, its name decoded.
template <class Name>
std::vector<Name> SmartTypeNamesOf(const KVFolioText& text, K4PackObjectArray& records) {
    // Order, duplicates and empty names are kept as the records have them.
    std::vector<Name> names;
    for (const K4NameObject* record : RecordsOf<K4NameObject>(records))
        names.emplace_back(KVFourFileReader::DecodeText(text, record->GetName()));
    return names;
}

// The alignment stored with the old font is not carried over, as it belongs to the paragraph;
// ConvertElements sets it there.
KVFontSpec FontOf(const KVFolioText& text, const K4FontPackObject& font) {
    KVFontSpec spec;
    spec.SetName(KVFourFileReader::DecodeText(text, font.fontName));
    spec.SetSize(font.pointSize);
    spec.SetStyle(font.style);
    spec.SetTextColor(font.color);
    return spec;
}

// Code 2 gives 0x20000 and code 3 gives 0x30000. Single spacing, code 1, shares the result 0 with
// any unknown code.
std::int32_t SpacingOf(std::int16_t code) {
    if (code == 2) return kDoubleSpacing;
    if (code == 3) return kTripleSpacing;
    return 0;
}

}  // namespace

std::string KVFourFileReader::DecodeText(const KVFolioText& text, const std::string& bytes) {
    return KVLegacyText::ToUTF8(bytes, EncodingOf(text));
}

// The match is exact, including case, and any other name passes unchanged. Both old names are
// plain ASCII, so it makes no difference whether a caller renames before or after decoding.
std::string KVFourFileReader::CurrentElementName(const std::string& name) {
    if (name == "Slug line") return "Scene Heading";
    if (name == "Paren") return "Parenthetical";
    return name;
}

// Splits the code into its two bytes; the masks keep a negative code from spreading its sign.
// Without the function key byte only the low byte counts, so 0x0041 gives "A".
std::string KVFourFileReader::ShortcutOf(std::int16_t keyCode, std::int64_t platformWord) {
    const auto high = static_cast<std::uint8_t>((keyCode >> 8) & 0xFF);
    const auto low = static_cast<std::uint8_t>(keyCode & 0xFF);
    if (high == kFunctionKeyByte) {
        // Here the low byte is a number counted from 0: 0x4600 gives "F1" and 0x4604 gives "F5".
        if ((platformWord & kPlatformWordMask) == kNumberedFunctionKeys)
            return "F" + std::to_string(static_cast<std::int8_t>(low) + 1);
        // Otherwise the low byte is itself a character: 0x4635 gives "F5", because 0x35 is the
        // digit 5. A low byte of 0 gives "F" alone, so that no NUL gets into the text.
        return low == 0 ? std::string("F") : "F" + std::string(1, static_cast<char>(low));
    }
    // No key code is no shortcut, rather than a NUL character.
    return low == 0 ? std::string() : std::string(1, static_cast<char>(low));
}

void KVFourFileReader::ConvertParagraphData(KVSPText& text, K4PackObjectArray& records) {
    // The old records supply the range, the three texts and the value; the last three arguments of
    // a run have no counterpart there and are passed empty or default.
    std::vector<KVSPParagraphRun> runs;
    for (const K4ParDataObject* record : RecordsOf<K4ParDataObject>(records))
        runs.emplace_back(KVGenericRange<int>(record->start, record->end),
                          DecodeText(text, record->sceneNumber), DecodeText(text, record->label),
                          DecodeText(text, record->bookmark), record->value, std::string(), KVUUID(),
                          KVAttributedString());
    // The manager takes its runs by reading them from a stream, so they are first written as the
    // vector object it reads.
    ThroughMemory(
        [&](KVOStream& out) {
            KVStreamObjectVector<KVSPParagraphRun> vector(runs);
            out.WriteObject(vector);
        },
        [&](KVIStream& in) { text.GetParagraphDataMgr()->Read(in); });
}

void KVFourFileReader::ConvertElements(KVSPText& text, K4PackObjectArray& records) {
    const std::vector<K4Element*> typed = RecordsOf<K4Element>(records);
    // The old names are renamed first, so that a paginate-as lookup by position finds the new
    // name whichever way it points.
    for (K4Element* record : typed) {
        // This changes the records themselves. The loop below reads names from other records as
        // well as its own, so renaming has to be finished for all of them first.
        record->SetName(CurrentElementName(record->GetName()));
        record->returnKey = CurrentElementName(record->returnKey);
    }
    const std::int64_t platformWord = PlatformWordOf(text);
    std::vector<KVElement> elements;
    // One object serves every element and is copied into the list at the end of each pass. A
    // setting left out of the loop would therefore carry over from the element before.
    KVElement working;
    for (const K4Element* record : typed) {
        working.SetName(DecodeText(text, record->GetName()));
        working.SetReturnKey(DecodeText(text, record->returnKey));
        working.SetShortcut(ShortcutOf(record->shortcutKey, platformWord));
        // The paginate-as value is a position counted from 0, 0 meaning none.
        working.SetPaginateAs(std::string());
        // The position counts in the typed list: with five elements, 3 names the fourth one. A
        // negative value, or one of 5 or more, leaves the name cleared above. The first element
        // cannot be named this way, since 0 means none.
        if (record->paginateAs > 0 && static_cast<std::size_t>(record->paginateAs) < typed.size())
            working.SetPaginateAs(
                DecodeText(text, typed[static_cast<std::size_t>(record->paginateAs)]->GetName()));
        // A reference into the working element, so the setters change it directly; the paragraph
        // settings below work the same way.
        KVFontSpec& font = working.GetFontSpec();
        font.SetName(DecodeText(text, record->font.fontName));
        font.SetSize(record->font.pointSize);
        font.SetStyle(record->font.style);
        font.SetTextColor(record->font.color);
        KVParagraphSpec& paragraph = working.GetParagraphSpec();
        paragraph.SetStyleSheetID(KVStyleSheetID(record->styleID, record->paragraphStyleID, true));
        paragraph.SetLeftIndent(record->leftIndent);
        paragraph.SetRightIndent(record->rightIndent);
        paragraph.SetSpaceBefore(record->spaceBefore);
        paragraph.SetSpacing(SpacingOf(record->spacing));
        paragraph.SetNewPage(record->newPage != 0);
        // The old format keeps the alignment in the font record, while the current model has it on
        // the paragraph.
        paragraph.SetAlignment(record->font.alignment);
        elements.push_back(working);
    }
    // The new list takes the place of all the elements the text had.
    text.GetElements() = KVElementList(std::move(elements));
}

void KVFourFileReader::ConvertCharacters(KVSPText& text, K4PackObjectArray& records) {
    text.GetTextData().GetSmartTypeCharacters() = SmartTypeNamesOf<KVCharacter>(text, records);
    // Called once the new list is in place, as in ConvertTransitions.
    KVSmartTypeListWrites::Note();
}

void KVFourFileReader::ConvertMacros(KVSPText& text, K4PackObjectArray& records) {
    std::vector<K4MacroName*> typed = RecordsOf<K4MacroName>(records);
    // A full set of twenty had the two rows of numbered keys.
    if (typed.size() == kNumberedMacroCount) {
        for (std::size_t i = 0; i < typed.size(); ++i) {
            // Each row runs from 1 to 9 and ends with 0. Macro 0 gets "0111", macro 8 "0119" and
            // macro 9 "0110"; macro 10 starts the second row with "1111" and macro 19 ends it with
            // "1110". The shortcuts stored in the records are overwritten; a set of any other size
            // keeps them.
            const std::size_t digit = i < 10 ? (i + 1) % 10 : (i - 9) % 10;
            typed[i]->shortcut = (i < 10 ? "011" : "111") + std::to_string(digit);
        }
    }
    std::vector<KVMacroObject> macros;
    KVMacroObject working;
    for (const K4MacroName* record : typed) {
        working.SetName(DecodeText(text, record->GetName()));
        working.SetText(DecodeText(text, record->text));
        // Elements are renamed in ConvertElements, so the names macros refer to need the same
        // renaming or they would no longer match.
        working.SetElement(CurrentElementName(DecodeText(text, record->element)));
        working.SetTransition(CurrentElementName(DecodeText(text, record->transition)));
        working.SetActivateIn(DecodeText(text, record->activateIn));
        // The shortcut is passed on as stored, without decoding, unlike the texts around it.
        working.SetShortcut(record->shortcut);
        working.SetAliasText(DecodeText(text, record->aliasText));
        working.SetAliasOptions(record->aliasOptions);
        macros.push_back(working);
    }
    text.GetMacros() = std::move(macros);
}

void KVFourFileReader::ConvertNoteMarkers(KVSPText& text, K4PackObjectArray& records) {
    std::vector<KVNoteMarker> markers;
    KVNoteMarker working;
    // The character set is the same for all markers, so it is looked up once.
    const std::int16_t encoding = EncodingOf(text);
    for (const K4NoteMarker* record : RecordsOf<K4NoteMarker>(records)) {
        working.SetName(DecodeText(text, record->GetName()));
        // The marker is one character of the stored code page.
        working.SetMarker(KVLegacyText::Decode(static_cast<std::uint8_t>(record->marker & 0xFF), encoding));
        // The ID is kept whole. The record's first-definition number is not carried over.
        working.SetID(record->definitionID);
        markers.push_back(working);
    }
    text.GetScriptNoteMgr().GetNoteMarkers() = std::move(markers);
}

void KVFourFileReader::ConvertRevisions(KVSPText& text, K4PackObjectArray& records) {
    KVRevisionMgr::Revisions revisions;
    KVRevisionObject working;
    for (const K4RevisionObject* record : RecordsOf<K4RevisionObject>(records)) {
        working.SetName(DecodeText(text, record->GetName()));
        working.SetColor(record->color);
        working.SetStyle(record->style);
        // The ID is kept as stored because the deletion runs refer to revisions by the same
        // number, which ConvertDeletionRuns also passes on unchanged.
        working.SetID(record->revisionID);
        revisions.push_back(working);
    }
    text.GetTextData().GetRevisionMgr().SetRevisions(revisions);
}

void KVFourFileReader::ConvertTitlePage(KVSPText& text, KVSPDocument* document, K4PackObjectArray& records) {
    const std::vector<K4TitlePageObject*> typed = RecordsOf<K4TitlePageObject>(records);
    // Without a document, a title page or three records, the title page stays as it is.
    if (!document || typed.size() < 3 || !document->GetTitlePage()) return;
    const std::size_t last = typed.size() - 1;
    // The records are used from the end: the last is the title, the one before it the by-line, and
    // the third from the end the contact. With five records these are 4, 3 and 2. Only their texts
    // are used, not their fonts or boxes.
    BuildDefaultTitlePage(*document->GetTitlePage(), DecodeText(text, typed[last]->text),
                          DecodeText(text, typed[last - 1]->text), DecodeText(text, typed[last - 2]->text));
}

void KVFourFileReader::BuildDefaultTitlePage(KVFolioText& titlePage, const std::string& text0,
                                             const std::string& text1, const std::string& text5) {
    // Title, by-line, author, two blank entries, contact: one paragraph each.
    const std::array<std::string, 6> entries{text0.empty() ? std::string("Title") : text0,
                                             text1.empty() ? std::string("Written by") : text1,
                                             std::string("Name of First Writer"),
                                             std::string(),
                                             std::string(),
                                             text5};
    std::string page;
    // The return goes before each entry but the first, so six entries make six paragraphs with no
    // return at the end. The blank entries still count as paragraphs and keep the contact in its
    // place.
    for (std::size_t i = 0; i < entries.size(); ++i) page += (i ? "\r" : "") + entries[i];
    // A document being read has nothing to undo.
    KVUndoMgr* undo = titlePage.GetUndoMgr();
    // The undo manager is detached only for the replacement and put back right after it.
    titlePage.SetUndoMgr(nullptr);
    // The range covers all the present text, so nothing of the old page remains.
    titlePage.SetText(KVString(page), KVRangeSpec(0, titlePage.GetTextSize()));
    titlePage.SetUndoMgr(undo);
}

void KVFourFileReader::ConvertPageLayout(KVSPText& text, K4PackObject& record) {
    // The cast is to a reference, so a record of another class throws std::bad_cast before any
    // setting is changed.
    const auto& layout = dynamic_cast<const K4PageLayout&>(record);
    KVSPTextData& data = text.GetTextData();
    // A text without a scene number manager skips these settings; the margins and header below
    // still apply.
    if (KVSceneNumberMgr* numbers = data.GetSceneNumberMgr()) {
        numbers->SetFontSpec(FontOf(text, layout.font));
        numbers->SetShowLeft(layout.showLeft != 0);
        numbers->SetShowRight(layout.showRight != 0);
        numbers->SetLeftPosition(layout.leftLocation);
        numbers->SetRightPosition(layout.rightLocation);
    }
    data.GetRevisionMgr().SetMarkLocation(layout.revisionMarkLocation);
    text.SetTopMargin(layout.topMargin);
    text.SetBottomMargin(layout.bottomMargin);
    text.SetHeaderMargin(layout.headerMargin);
    text.SetFooterMargin(layout.footerMargin);
    text.SetSpacingMode(layout.leading);
    KVHeaderMgr& header = text.GetMultiPageData().headerMgr;
    header.headerVisible = layout.headerVisible != 0;
    header.headerFirstPage = layout.headerOnFirstPage != 0;
    // The record counts pages from 1 and the header from 0, so a stored 1 becomes 0.
    header.startingPage = layout.startingPage - 1;
    // Comes last, after the margins and the header's visibility have changed, so that heights
    // measured under the old settings are not kept.
    header.InvalidateHeights();
}

void KVFourFileReader::ConvertMoreContinued(KVSPText& text, K4PackObject& record) {
    const auto& settings = dynamic_cast<const K4MoreContinued&>(record);
    KVMoreContinued& target = text.GetMoreContinued();
    // The settings are written in the order in which the target reads them: font, four switches,
    // four markers, the continued number and the automatic setting. Nothing in the stream names
    // the fields, so both the order and the written types have to match that Read.
    ThroughMemory(
        [&](KVOStream& out) {
            KVFontSpec font = FontOf(text, settings.font);
            out.WriteObject(font);
            // The comparison turns the stored short into a bool, and that is the type written;
            // writing the short itself would put another form in the stream.
            for (const std::int16_t on : settings.switches) out << (on != 0);
            for (const std::string& marker : settings.markers) out << DecodeText(text, marker);
            out << (settings.continuedNumber != 0);
            // The setting the old format lacks keeps its value.
            out << target.GetAutomaticCharacterContinueds();
        },
        [&](KVIStream& in) { target.Read(in); });
}

void KVFourFileReader::ConvertDocumentPrefs(KVSPText& text, K4PackObject& record) {
    // Refers to the array inside the record without copying it. Only the positions named in
    // K4DocumentPref are used; the others, the navigator's settings and the last number are
    // ignored.
    const auto& prefs = dynamic_cast<const K4DocumentPref&>(record).prefs;
    text.GetScriptNoteMgr().SetHidden(prefs[K4DocumentPref::kNotesHidden] != 0);
    KVRevisionMgr& revisions = text.GetTextData().GetRevisionMgr();
    revisions.SetShowAllMarks(prefs[K4DocumentPref::kShowAllMarks] != 0);
    revisions.SetRevisionMode(prefs[K4DocumentPref::kRevisionMode] != 0);
    // The zoom level is a fixed value, not taken from the record.
    text.SetZoomLevel(1000);
    text.SetSmartQuotes(prefs[K4DocumentPref::kSmartQuotes] != 0);
    text.SetBreakDialogueAndActionAtSentences(prefs[K4DocumentPref::kBreakAtSentences] != 0);
}

void KVFourFileReader::ConvertLockedPages(KVSPText& text, K4PackObjectArray& records) {
    const std::vector<K4LockedDataObject*> typed = RecordsOf<K4LockedDataObject>(records);
    // Without this return an empty array would go on to give the manager a lone end run.
    if (typed.empty()) return;
    std::vector<KVPageRun> runs;
    for (const K4LockedDataObject* page : typed)
        runs.emplace_back(page->position, page->levelIndex, page->lockLevel, std::string());
    // Looks at all the pages before changing any: a single index other than 0 means that the
    // stored indexes are real, and all are kept.
    const bool unnumbered =
        std::all_of(runs.begin(), runs.end(), [](const KVPageRun& run) { return run.GetIndex() == 0; });
    // Three pages that all have index 0 are numbered 0, 1 and 2 by their place in the array.
    if (unnumbered)
        for (std::size_t i = 0; i < runs.size(); ++i) runs[i].SetIndex(static_cast<std::int32_t>(i));
    // The records do not include the end run (K4LockedPageMgr::Pack leaves it out), so it is added
    // back here. It comes after the numbering, which must not touch it.
    runs.push_back(KVLockedPageMgr::MakeEndRun());
    ThroughMemory(
        [&](KVOStream& out) {
            KVStreamObjectVector<KVPageRun> vector(runs);
            out.WriteObject(vector);
        },
        [&](KVIStream& in) { text.GetTextData().GetLockedPageMgr().Read(in); });
}

namespace {

// An embedded object of a text: where it stands and its engine record.
struct EmbeddedObject {
    int offset = 0;
    // The engine's own record of the object, which is not disposed of here.
    TextEngine::MemoryRef record = nullptr;
};

// Every embedded object of the text, in text order.
std::vector<EmbeddedObject> EmbeddedObjectsOf(KVFolioText& text) {
    // The list is complete before a caller changes the text; counting and replacing in one loop
    // would shift the numbers of the objects still to come.
    std::vector<EmbeddedObject> objects;
    const TextEngine::MemoryRef engine = text.GetEngineRef();
    const TextEngine::OffsetRange whole{0, text.GetTextSize()};
    const std::int64_t count = TextEngine::CountEmbeds(engine, &whole);
    // The engine numbers embedded objects from 1, so the count itself is the last valid number.
    for (std::int64_t n = 1; n <= count; ++n) {
        // Starts at -1 so that an object for which no offset is given is left out.
        std::int64_t offset = -1;
        const TextEngine::MemoryRef record = TextEngine::GetNthEmbed(engine, &whole, n, &offset, nullptr);
        if (record && offset >= 0) objects.push_back({static_cast<int>(offset), record});
    }
    return objects;
}

// The object's stored data unpacked into the pack object; false when it has none.
bool UnpackObject(TextEngine::MemoryRef record, K4PackObject& object) {
    TextEngine::MemoryRef data = nullptr;
    {
        // The lock is held only to fetch the data reference and is released before the data is
        // unpacked.
        const TextEngine::EmbedLock lock(record);
        data = lock->data;
    }
    if (!data) return false;
    K4PackObject::UnpackFromMemory(object, data);
    return true;
}

std::int64_t RefConOf(TextEngine::MemoryRef record) {
    const TextEngine::EmbedLock lock(record);
    return lock->refCon;
}

// The low byte of a stored value, read as a signed byte.
std::int32_t LowByte(std::int32_t value) {
    // Only the lowest eight bits count: 5 and 0x0105 both give 5, and 0xFF gives -1.
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(value & 0xFF));
}

}  // namespace

void KVFourFileReader::ConvertNoteAnchors(KVFolioText& text, KVSPText& script, int depth) {
    const std::vector<EmbeddedObject> objects = EmbeddedObjectsOf(text);
    // From the last: an object replaced or dropped leaves the places of those before it alone.
    for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
        // Every kind of embedded object begins with the same short, so this small record is enough
        // to pick out the notes. The whole note is unpacked only after that.
        K4EmbeddedRef head;
        if (!UnpackObject(object->record, head) || head.kind != K4EmbeddedRef::kScriptNoteKind) continue;
        const KVRangeSpec place(object->offset, object->offset + KVEmbeddedObjectRef::kUnits);
        // Notes can hold notes, and each level is one more recursive call. At the limit the anchor
        // is removed with its note, which also ends the recursion.
        if (depth >= kMaxNoteDepth) {
            text.RemoveRange(place);
            continue;
        }
        K4ScriptNoteEmbeddedRef note;
        UnpackObject(object->record, note);
        // The notes inside this note are converted in its own text first, so that the copy made
        // below already holds current anchors. They get the same script as the outer note.
        ConvertNoteAnchors(note.GetNoteText(), script, depth + 1);
        KVScriptNoteEmbeddedRef anchor(LowByte(note.noteDefinitionID), static_cast<char>(LowByte(note.flag)),
                                       &script);
        anchor.SetBounds(note.frame);
        anchor.CopyTextFrom(note.GetNoteText());
        // The range covers the old object, so the new anchor takes its place instead of standing
        // beside it.
        text.InsertEmbeddedRef(anchor, place);
    }
}

void KVFourFileReader::ConvertHeaderFields(KVFolioText& text) {
    const std::vector<EmbeddedObject> objects = EmbeddedObjectsOf(text);
    // Goes backwards for the same reason as in ConvertNoteAnchors: the offsets were gathered
    // before the first replacement.
    for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
        // The type of a header field is in the engine's reference value, not in the stored data.
        // Objects with a value outside 1 to 5 are left as they are.
        const std::int64_t type = RefConOf(object->record);
        if (type < 1 || type > 5) continue;
        K4HeaderEmbeddedRef stored;
        // The result is not tested: a field without stored data is still replaced, with its type
        // and an empty name.
        UnpackObject(object->record, stored);
        KVEmbeddedHeaderObject field(DecodeText(text, stored.fieldName), static_cast<int>(type));
        text.InsertEmbeddedRef(field,
                               KVRangeSpec(object->offset, object->offset + KVEmbeddedObjectRef::kUnits));
    }
}

void KVFourFileReader::ConvertHeaderText(KVSPText& text, K4PackObject& record) {
    // The record is not const here, because its text is converted in place before it is handed to
    // the header manager.
    KVFolioText& header = dynamic_cast<K4HeaderText&>(record).GetText();
    ConvertHeaderFields(header);
    // Measured after the fields are converted, so that the range fits the text as it now stands.
    const KVRangeSpec whole(0, header.GetTextSize());
    // The old header measured its indents from the text's margins, the current one from the page.
    const KVParagraphDesc old = header.GetParagraphDesc(whole);
    // The left indent moves up by 36 and the right one down by 36: old indents of 0 and 0 become
    // 36 and -36. They are read as one description and set over the whole text.
    header.SetParagraphDesc(KVParagraphDesc::MakeIndents(0, old.GetLeftIndent() + kHeaderIndentShift,
                                                         old.GetRightIndent() - kHeaderIndentShift),
                            whole);
    KVHeaderMgr& manager = text.GetMultiPageData().headerMgr;
    manager.ReplaceText(KVHeaderMgr::Part::kHeader, header);
    // The heights belong to the replaced text, so they are dropped once the new one is in.
    manager.InvalidateHeights();
}

void KVFourFileReader::ConvertGeneralData(KVSPText& text, K4PackObject& record) {
    // Only the two colours are used; the record's rectangle and its two numbers have no place in
    // the current model here.
    const auto& data = dynamic_cast<const K4KorvelData&>(record);
    text.SetBackgroundColor(data.background);
    text.SetForegroundColor(data.foreground);
}

void KVFourFileReader::ConvertTransitions(KVSPText& text, K4PackObjectArray& records) {
    // The names are decoded but not renamed; CurrentElementName is not applied to this list.
    text.GetTextData().GetSmartTypeTransitions() = SmartTypeNamesOf<KVNameObject>(text, records);
    KVSmartTypeListWrites::Note();
}

void KVFourFileReader::ConvertDeletionRuns(KVSPText& text, K4PackObjectArray& records) {
    KVDeletionMgr* deletions = text.GetDeletionMgr();
    // A text without a deletion manager has nowhere to put the runs, so the records are passed
    // over.
    if (!deletions) return;
    std::vector<KVDeletionRun> runs;
    for (const K4DeletionDataObject* record : RecordsOf<K4DeletionDataObject>(records))
        runs.emplace_back(record->position, record->revisionID);
    ThroughMemory(
        [&](KVOStream& out) {
            KVStreamObjectVector<KVDeletionRun> vector(runs);
            // The vector writes itself here, whereas the paragraph and page runs go through
            // WriteObject. The form has to be the one this manager's Read takes.
            vector.Write(out);
        },
        [&](KVIStream& in) { deletions->Read(in); });
}

void KVFourFileReader::ConvertDualDialogues(KVSPText& text, K4PackObjectArray& records) {
    std::vector<KVDualDialogueObject> blocks;
    for (const K4DualDialogObject* record : RecordsOf<K4DualDialogObject>(records))
        blocks.emplace_back(record->position);
    // The new list replaces the old one, with one block per record in stored order; a record holds
    // nothing but its position.
    text.GetTextData().GetDualDialogues() = std::move(blocks);
}
