#include "interchange/Legacy/KVFourFileReader.h"

#include <array>
#include <cstring>
#include <memory>

#include "Common/App/KVWaitCursor.h"
#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVUserLiason.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "FolioText/Wrapper/KVLayoutBatch.h"
#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/stream/TEKeyHandlers.h"
#include "engine/stream/TEReadDocument.h"
#include "engine/stream/TEStream.h"
#include "interchange/Legacy/K4PackObjects.h"
#include "script/Aids/KVDualDialogueObject.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVElementOptions.h"
#include "script/Text/KVSPText.h"

using namespace TextEngine;

const std::int16_t KVFourFileReader::kRegistrationOrder[kKeyCount] = {
    kElementsKey,      kParagraphDataKey, kLockedPagesKey, kDeletionRunsKey,  kHeaderTextKey,
    kDualDialoguesKey, kMoreContinuedKey, kPageLayoutKey,  kDocumentPrefsKey, kDroppedKey,
    kGeneralDataKey,   kRevisionsKey,     kTitlePageKey,   kMacrosKey,        kNoteMarkersKey,
    kCharactersKey,    kDroppedNamesKey,  kTransitionsKey};

namespace {

// The document being read, for the title-page record; set only while the engine reads.
KVSPDocument* gReadDocument = nullptr;
// Whether a record could not be converted during the read.
bool gConversionFailed = false;

using ArrayConversion = void (*)(KVSPText&, K4PackObjectArray&);
using ObjectConversion = void (*)(KVSPText&, K4PackObject&);

void ConvertTitlePageOfRead(KVSPText& text, K4PackObjectArray& records) {
    KVFourFileReader::ConvertTitlePage(text, gReadDocument, records);
}

void DropArray(KVSPText&, K4PackObjectArray&) {}

// What each key's record holds and where it goes.
struct KeyRecord {
    std::int16_t key;
    std::unique_ptr<K4PackObject> (*prototype)();
    ArrayConversion arrayConversion;    // for an array record
    ObjectConversion objectConversion;  // for a one-object record
};

template <class T>
std::unique_ptr<K4PackObject> Make() {
    return std::make_unique<T>();
}

using R = KVFourFileReader;
const std::array<KeyRecord, 17> kKeyRecords{{
    {R::kParagraphDataKey, &Make<K4ParDataObject>, &R::ConvertParagraphData, nullptr},
    {R::kElementsKey, &Make<K4Element>, &R::ConvertElements, nullptr},
    {R::kCharactersKey, &Make<K4NameObject>, &R::ConvertCharacters, nullptr},
    {R::kMacrosKey, &Make<K4MacroName>, &R::ConvertMacros, nullptr},
    {R::kNoteMarkersKey, &Make<K4NoteMarker>, &R::ConvertNoteMarkers, nullptr},
    {R::kRevisionsKey, &Make<K4RevisionObject>, &R::ConvertRevisions, nullptr},
    {R::kTitlePageKey, &Make<K4TitlePageObject>, &ConvertTitlePageOfRead, nullptr},
    {R::kPageLayoutKey, &Make<K4PageLayout>, nullptr, &R::ConvertPageLayout},
    {R::kMoreContinuedKey, &Make<K4MoreContinued>, nullptr, &R::ConvertMoreContinued},
    {R::kDocumentPrefsKey, &Make<K4DocumentPref>, nullptr, &R::ConvertDocumentPrefs},
    {R::kLockedPagesKey, &Make<K4LockedDataObject>, &R::ConvertLockedPages, nullptr},
    {R::kHeaderTextKey, &Make<K4HeaderText>, nullptr, &R::ConvertHeaderText},
    {R::kGeneralDataKey, &Make<K4KorvelData>, nullptr, &R::ConvertGeneralData},
    {R::kDroppedNamesKey, &Make<K4NameObject>, &DropArray, nullptr},
    {R::kTransitionsKey, &Make<K4NameObject>, &R::ConvertTransitions, nullptr},
    {R::kDeletionRunsKey, &Make<K4DeletionDataObject>, &R::ConvertDeletionRuns, nullptr},
    {R::kDualDialoguesKey, &Make<K4DualDialogObject>, &R::ConvertDualDialogues, nullptr},
}};

const KeyRecord* FindKeyRecord(std::int16_t key) {
    for (const KeyRecord& record : kKeyRecords)
        if (record.key == key) return &record;
    return nullptr;
}

// The custom keys' handlers and the document being read, from construction to destruction, so
// that they are removed after every read: whole, failed or ended by an exception.
class HandlerScope {
public:
    explicit HandlerScope(KVSPDocument& document) : mGlobals(KVFolioWrapper::GetEngineGlobals()) {
        for (const std::int16_t key : KVFourFileReader::kRegistrationOrder)
            SetKeyHandler(mGlobals, key, &KVFourFileReader::HandleRecord, nullptr,
                          &KVFourFileReader::StreamProc, nullptr);
        gReadDocument = &document;
        gConversionFailed = false;
    }
    ~HandlerScope() {
        gReadDocument = nullptr;
        for (const std::int16_t key : KVFourFileReader::kRegistrationOrder) RemoveKeyHandler(mGlobals, key);
    }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    EngineGlobals* mGlobals;
};

std::int32_t BigEndian32(const std::uint8_t* bytes) {
    return static_cast<std::int32_t>((std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                                     (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]});
}

// Alerts answered with their first button and not shown, for a scope.
class QuietAlerts {
public:
    QuietAlerts() : mPrevious(KVDialogUtils::SetPresenter([](const KVAlertRequest&) { return 0; })) {}
    ~QuietAlerts() { KVDialogUtils::SetPresenter(std::move(mPrevious)); }
    QuietAlerts(const QuietAlerts&) = delete;
    QuietAlerts& operator=(const QuietAlerts&) = delete;

private:
    KVDialogUtils::Presenter mPrevious;
};

}  // namespace

bool KVFourFileReader::IsFourFile(KVIStream& stream) {
    KVIStream second(stream.GetImp());
    second.Rewind();
    const bool four = ReadHeader(second, true);
    stream.Rewind();
    return four;
}

bool KVFourFileReader::ReadHeader(KVIStream& stream, bool verify) {
    const int start = stream.GetPosition();
    if (stream.GetSize() - start < kHeaderLength) return false;
    std::array<std::uint8_t, kHeaderLength> header{};
    if (stream.ReadBytes(header.data(), kHeaderLength) != kHeaderLength) return false;
    if (BigEndian32(header.data()) != kHeaderLength) return false;
    if (!verify) return true;
    // The signature record after the header is the engine's own test of its stream.
    const std::int64_t position = start + kHeaderLength;
    const Status signature = IsEngineStream(&stream, &StreamProc, position);
    stream.SetPosition(start + kHeaderLength);
    return signature == kNoFailure;
}

void KVFourFileReader::Read(KVIStream& stream, KVSPDocument& document) {
    const KVWaitCursor wait;
    KVIStream second(stream.GetImp());
    second.Rewind();
    ReadHeader(second, false);
    KVSPText* text = document.GetText();
    if (!text) throw KVFileException("No script to read into");
    Status status = kNoFailure;
    {
        // Drawing is suspended while the file is read and resumed without a redraw.
        const KVTextUpdateScope suspended(*text, false);
        {
            const HandlerScope handlers(document);
            std::int64_t position = second.GetPosition();
            status = ReadDocument(text->GetEngineRef(), &position, nullptr, 0, &StreamProc, &second);
        }
        if (status != kNoFailure) KVUserLiason::GetInstance().Beep();
        if (status == kNoFailure && !gConversionFailed) ConvertNoteAnchors(*text, *text);
        {
            // A stored block that no longer stands at two speeches is left as paragraphs: the
            // writer is not asked about each one while a file opens.
            const QuietAlerts quiet;
            // The blocks are made with the caret at the start, so that putting it back where it
            // was lays out nothing: the document is laid out once, as it opens.
            const KVGenericRange<int> selection = text->GetSelection();
            text->SetSelection(KVRangeSpec(0, 0), KVSPText::CaretDisplay::kHidden);
            text->RestoreDualDialogues();
            text->SetSelection(KVRangeSpec(selection), KVSPText::CaretDisplay::kHidden);
        }
        // The elements are applied again before the layout the open prepares (ReadForeign),
        // not to a text laid out already: what they change is left marked for that layout,
        // which lays the text out once.
        KVLayoutBatch layout(*text);
        KVElementList elements = text->GetElements();
        text->SetElements(elements, KVElementRestyle::kYes);
        layout.End(KVLayoutBatch::Finish::kLeaveMarked);
    }
    stream.Rewind();
    // A damaged document is refused whole rather than opened with what happened to be read.
    if (status != kNoFailure) throw KVFileException(static_cast<std::int32_t>(status));
    if (gConversionFailed) throw KVFileException("Damaged record");
}

Status KVFourFileReader::StreamProc(void* data, std::int16_t verb, std::int64_t* position,
                                    std::int64_t* length, void* reference) {
    return KVFolioWrapper::ReadProc(data, verb, position, length, reference);
}

void KVFourFileReader::ConvertRecord(KVSPText& text, std::int16_t key, MemoryRef data) {
    const KeyRecord* record = FindKeyRecord(key);
    if (!record) return;
    const std::unique_ptr<K4PackObject> prototype = record->prototype();
    if (record->arrayConversion) {
        K4PackObjectArray array;
        array.Unpack(data, *prototype);
        record->arrayConversion(text, array);
    } else {
        K4PackObject::UnpackFromMemory(*prototype, data);
        record->objectConversion(text, *prototype);
    }
}

std::int16_t KVFourFileReader::HandleRecord(Document* doc, std::int16_t key, MemoryRef data, std::int64_t*,
                                            void*, std::int64_t*) {
    auto* text =
        doc && gReadDocument ? dynamic_cast<KVSPText*>(static_cast<KVFolioWrapper*>(doc->owner)) : nullptr;
    // Records of these keys inside nested texts (header texts, note texts) are not the script's.
    if (!text) return 1;
    try {
        ConvertRecord(*text, key, data);
    } catch (const KVAssert&) {
        throw;
    } catch (const std::exception&) {
        // An exception must not unwind through the engine's read; the read fails afterwards.
        gConversionFailed = true;
    }
    return 1;
}
