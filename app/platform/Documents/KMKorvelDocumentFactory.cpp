/*
 * Turns file data into open documents and open documents back into file data. An open goes from
 * extension to kind to a reader taken from a table; the reader parses native XML, reads an older
 * stream, runs an importer or refuses with a message. Whatever was partly made when a read fails
 * goes through DiscardHalfMade, which also repairs the owner's window, and the answer is null.
 * KVAssert is rethrown by each handler here, so a programming error is not mistaken for a bad
 * file. Saving yields either the whole text or a pending write, and failures are logged during a
 * command-line conversion.
 */
#include "app/platform/Documents/KMKorvelDocumentFactory.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "Common/Core/KVException.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Files/KVDirectorySpec.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileKindTable.h"
#include "Common/Files/KVSafeSave.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Strings/KVStringResource.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Rich/KVRTText.h"
#include "FolioText/Utils/KVLegacyReadStack.h"
#include "aids/smarttype/KVSmartTypeLists.h"
#include "app/Documents/KVConversionLog.h"
#include "app/Documents/KVImportFormatPrompt.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/platform/Commands/KMApplicationCommands.h"
#include "app/platform/Documents/KMFolioDocument.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMRTDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "interchange/Import/KVFileConverterImportObject.h"
#include "interchange/Import/KVRTFImportObject.h"
#include "interchange/Import/KVTextCleaner.h"
#include "interchange/Import/KVTextImportObject.h"
#include "interchange/Legacy/KVFourFileReader.h"
#include "platform/UI/KMDocumentWindow.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "xml/Document/KVFolioXMLFile.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"

namespace {

// The name without its last extension (the whole name when it has none).
std::string WithoutExtension(const std::string& name) {
    // Only the last dot counts: "Draft.2.kvr" becomes "Draft.2", and ".kvr" becomes an empty name.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The data as a memory block of its own size, read from its start.
KVMemObject BlockOf(const std::string& data) {
    KVMemObject block(static_cast<int>(data.size()));
    if (!data.empty()) block.Write(data.data(), static_cast<int>(data.size()));
    block.SetPosition(0);
    return block;
}

// Probes a block of its own, so the test leaves no read position behind for the reader that
// follows.
bool IsFourFileData(const std::string& data) {
    KVMemObject block = BlockOf(data);
    KVIStream stream(block);
    return KVFourFileReader().IsFourFile(stream);
}

// The old format kept no SmartType lists of scene headings and cues: they are gathered from the
// script's paragraphs.
void AddParagraphsToSmartTypeLists(KVSPText& text) {
    KVSmartTypeLists lists(text);
    const int length = text.GetTextLength();
    for (int offset = 0; offset < length;) {
        const KVGenericRange<int> paragraph = text.GetParagraphRange(offset);
        // A paragraph that ends at or before the offset would keep the loop on the same spot for
        // ever.
        if (paragraph.end <= offset) break;
        const KVElementTypeID type = text.GetElementTypeAt(KVRangeSpec(paragraph.start));
        // Transitions are gathered as well as scene headings and cues; paragraphs of other types
        // are passed over.
        if (type == KVElementTypes::kCharacter || type == KVElementTypes::kSceneHeading ||
            type == KVElementTypes::kTransition) {
            const KVString words =
                text.GetText(KVRangeSpec(paragraph.start, paragraph.end), KVFolioText::CaseMapping::kAsStored,
                             KVFolioText::EmbeddedMarks::kStrip);
            // The range can take in the paragraph's closing return, which must not become part of
            // the list entry: "INT. HOUSE\r" is added as "INT. HOUSE".
            std::string line = words.ToStdString();
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
            lists.AddParagraph(line, type);
        }
        offset = paragraph.end;
    }
}

}  // namespace

std::shared_ptr<KMDocument> KMKorvelDocumentFactory::NewScriptDocument(KMNSDocument& owner) {
    return std::make_shared<KMSPDocument>(owner);
}

std::shared_ptr<KMDocument> KMKorvelDocumentFactory::NewTextDocument(KMNSDocument& owner) {
    return std::make_shared<KMRTDocument>(owner);
}

std::shared_ptr<KMDocument> KMKorvelDocumentFactory::CreateDocument(KMNSDocument& owner,
                                                                    const std::string& data,
                                                                    const std::string& extension,
                                                                    const std::string& displayName) {
    // The extension alone decides the kind; the data is first looked at by the reader chosen for
    // it.
    return CreateDocumentOfKind(owner, data, KVFileKindTable::Get().GetKind(extension), displayName);
}

std::shared_ptr<KMDocument> KMKorvelDocumentFactory::CreateDocumentOfKind(KMNSDocument& owner,
                                                                          const std::string& data, int kind,
                                                                          const std::string& displayName) {
    using F = KMKorvelDocumentFactory;
    // The readers share one signature so that a single table can hold them, which is why several
    // leave the kind parameter unnamed. Built once, on the first call.
    static const std::map<int, Reader> readers{
        {kLegacyDocumentKind, &F::OpenLegacyDocument},
        {kLegacyTemplateKind, &F::OpenLegacyDocument},
        {kNativeKind, &F::OpenXmlDocument},
        {kNativeTemplateKind, &F::OpenXmlDocument},
        {kSecuredScriptKind, &F::OpenSecuredScript},
        {kUnnamedKind, &F::RefuseUnnamedKind},
        {kDictionaryKind, &F::RefuseDictionary},
        {kPhoneticKind, &F::RefuseDictionary},
        {kLexiconKind, &F::RefuseDictionary},
        {kConverterKind, &F::ImportConverterFile},
        {kRTFKind, &F::ImportRTF},
        {kPlainTextKind, &F::ImportText},
    };
    const auto found = readers.find(kind);
    // A kind outside the table gives null without a message, unlike the kinds that have a refusing
    // reader.
    if (found == readers.end()) return nullptr;
    return (this->*found->second)(owner, data, kind, displayName);
}

std::shared_ptr<KMDocument> KMKorvelDocumentFactory::RefreshDocument(KMNSDocument& owner,
                                                                     const std::string& data,
                                                                     const std::string& extension,
                                                                     const std::string& displayName) {
    // Only the native document kind can refresh. A native template or a legacy file gives null
    // here, with no message and before the data is parsed.
    if (KVFileKindTable::Get().GetKind(extension) != kNativeKind) return nullptr;
    return RefreshXmlDocument(owner, data, displayName);
}

void KMKorvelDocumentFactory::Alert(const KVStringID& message) {
    KVDialogUtils::Alert(message.GetString(), std::string(), KVDialogUtils::kAlertKindInformation,
                         KVDialogType::GetConstant(0));
}

void KMKorvelDocumentFactory::AlertCannotOpen(const std::string& fileName) {
    KVDialogUtils::Alert(KVStrings::Korvel::kCannotOpenDocument.GetString(), fileName,
                         KVDialogUtils::kAlertKindInformation, KVDialogType::GetConstant(0));
}

// Native documents and templates.

namespace {

// The parsed native file; null when the data is none (a bug still reaches the caller).
std::unique_ptr<KVXMLDocument> ParseNative(const std::string& data) {
    try {
        // The handlers below are tried in order, so the one for KVAssert has to stand ahead of the
        // general one.
        return KVXMLDocumentFactory::GetInstance().OpenText(data);
    } catch (const KVAssert&) {
        throw;
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<KMDocument> KMKorvelDocumentFactory::OpenXmlDocument(KMNSDocument& owner,
                                                                     const std::string& data, int,
                                                                     const std::string& displayName) {
    // Parsing comes before anything is made, so data that is no native file leaves the owner and
    // its window untouched.
    const std::unique_ptr<KVXMLDocument> xml = ParseNative(data);
    if (!xml) {
        AlertCannotOpen(displayName);
        return nullptr;
    }
    std::shared_ptr<KMDocument> made = MakeFromXML(owner, *xml, displayName);
    // Only templates get the tall, fixed-width frame; a document that has no window is still
    // returned.
    if (made && xml->IsTemplate()) {
        if (KMDocumentWindow* window = made->GetDocumentWindow())
            window->SetFrame(TemplateFrame(KVGraphics::GetScreenBounds(true)));
    }
    return made;
}

std::shared_ptr<KMDocument> KMKorvelDocumentFactory::MakeFromXML(KMNSDocument& owner, KVXMLDocument& xml,
                                                                 const std::string& displayName) {
    const std::string type = xml.GetDocumentType();
    std::shared_ptr<KMDocument> made;
    if (type == KVXMLDocument::kScriptType) {
        // The guard lives to the end of this branch: it covers the making of the script document
        // and is gone before the content is read.
        const KVSPDocument::MadeForReading forReading;
        made = NewScriptDocument(owner);
    } else if (type == KVXMLDocument::kTextType) {
        made = NewTextDocument(owner);
    }
    auto* folio = dynamic_cast<KMFolioDocument*>(made.get());
    KVFolioDocument* core = folio ? folio->GetFolioDocument() : nullptr;
    // Reached with nothing made when the file names neither type, or with a document that has no
    // core to read into. DiscardHalfMade takes both.
    if (!core) {
        DiscardHalfMade(owner, made);
        AlertCannotOpen(displayName);
        return nullptr;
    }
    try {
        ReadNativeContent(*core, xml);
    } catch (const KVAssert&) {
        throw;
    } catch (const std::exception&) {
        // The content may have been read in part, so the document is dropped whole and not
        // returned half filled.
        DiscardHalfMade(owner, made);
        AlertCannotOpen(displayName);
        return nullptr;
    }
    return made;
}

void KMKorvelDocumentFactory::ReadNativeContent(KVFolioDocument& document, KVXMLDocument& xml) {
    KVFolioXMLFile::ReadXMLDocument(document, xml);
}

// Checks the data against the open document before a replacement is made. Text data offered to an
// open script, for example, brings up the message and returns null with the script as it was. The
// replacement is only returned; the caller puts it in place.
std::shared_ptr<KMDocument> KMKorvelDocumentFactory::RefreshXmlDocument(KMNSDocument& owner,
                                                                        const std::string& data,
                                                                        const std::string& displayName) {
    const std::unique_ptr<KVXMLDocument> xml = ParseNative(data);
    // The open document changes only for data of its own kind.
    KMDocument* open = owner.GetMacDocument();
    const std::string type = xml ? xml->GetDocumentType() : std::string();
    const bool matches = (type == KVXMLDocument::kScriptType && dynamic_cast<KMSPDocument*>(open)) ||
                         (type == KVXMLDocument::kTextType && dynamic_cast<KMRTDocument*>(open));
    if (!matches) {
        AlertCannotOpen(displayName);
        return nullptr;
    }
    return MakeFromXML(owner, *xml, displayName);
}

// Drops a document whose reading failed. Making a document can point the owner's window controller
// at it, so after a failed refresh the window would be left without its content; the document
// still open then makes its window anew. Does nothing when nothing was made.
void KMKorvelDocumentFactory::DiscardHalfMade(KMNSDocument& owner, std::shared_ptr<KMDocument>& made) {
    if (!made) return;
    // Asked before the reset, since the comparison needs the address of the document about to go.
    const bool tookTheWindow = [&] {
        KMDocumentWindowController* controller = owner.GetFirstWindowController();
        return controller && controller->GetMacDocument() == made.get();
    }();
    made.reset();
    if (!tookTheWindow) return;
    // An owner that is being opened for the first time has no earlier document, so the cast gives
    // null and no window is remade.
    if (auto* open = dynamic_cast<KMFolioDocument*>(owner.GetMacDocument())) open->RemakeWindow();
}

KVGenericRect<int> KMKorvelDocumentFactory::TemplateFrame(const KVGenericRect<int>& screens) {
    // Keeps the left edge, top and full height of the bounds and replaces only the width: bounds
    // at 0, 25 with a height of 875 give a frame at 0, 25, still 875 high and kTemplateWindowWidth
    // wide.
    return {screens.x, screens.y, kTemplateWindowWidth, screens.height};
}

// Legacy and secured data streams.

std::shared_ptr<KMDocument> KMKorvelDocumentFactory::OpenLegacyDocument(KMNSDocument& owner,
                                                                        const std::string& data, int,
                                                                        const std::string& fileName) {
    // Held until the method returns, so it spans the note and whichever of the two reads runs.
    StLegacyReading legacy;
    // An unattended conversion has nobody to read the note.
    if (!IsCommandLineConversion()) {
        std::unique_ptr<KVImportFormatPrompt> prompt =
            KVImportFormatPromptFactory::GetInstance().CreatePrompt(GetLegacyFormatName());
        ShowOlderFormatPrompt(*prompt, fileName);
    }
    // The four-file layout is tested first; everything else is tried as a data stream of the
    // legacy version.
    if (IsFourFileData(data)) return ReadFourFile(owner, data, fileName);
    return ReadDataStream(owner, data, kLegacyStreamVersion, StreamKinds::kScriptsAndTexts, fileName);
}

std::shared_ptr<KMDocument> KMKorvelDocumentFactory::ReadFourFile(KMNSDocument& owner,
                                                                  const std::string& data,
                                                                  const std::string& fileName) {
    KVMemObject block = BlockOf(data);
    const auto read = [&](std::shared_ptr<KMDocument>& made) {
        auto* script = dynamic_cast<KVSPDocument*>(made->GetCoreDocument());
        if (!script) throw KVFileException("No script document");
        KVIStream stream(block);
        // The block is captured by reference, which holds because MakeOrDiscard runs this function
        // before ReadFourFile returns.
        script->ReadForeign([&] { KVFourFileReader().Read(stream, *script); });
        // Has to follow the read, since it walks the paragraphs the read has just put into the
        // script.
        AddParagraphsToSmartTypeLists(*script->GetText());
        // The document is not in the native format yet: it starts with unsaved changes.
        script->SetModified(true);
        return true;
    };
    return MakeOrDiscard(owner, fileName, NewScriptDocument(owner), read, FailureNotice::kUnreadable);
}

std::shared_ptr<KMDocument> KMKorvelDocumentFactory::OpenSecuredScript(KMNSDocument& owner,
                                                                       const std::string& data, int,
                                                                       const std::string& fileName) {
    // With kScriptsOnly a rich-text stream is not accepted: it makes no document and is reported
    // as unreadable.
    return ReadDataStream(owner, data, KVIStream::kCurrentVersion, StreamKinds::kScriptsOnly, fileName);
}

std::shared_ptr<KMDocument> KMKorvelDocumentFactory::ReadDataStream(KMNSDocument& owner,
                                                                    const std::string& data, int version,
                                                                    StreamKinds kinds,
                                                                    const std::string& fileName) {
    KVMemObject block = BlockOf(data);
    const auto read = [&](std::shared_ptr<KMDocument>& made) {
        KVIDataStream stream(block);
        // The version is set before the stream is examined, so the kind tests and the read all
        // work under the same one.
        stream.SetVersion(version);
        if (KVSPDocument::IsNativeScriptStream(stream)) {
            made = NewScriptDocument(owner);
        } else if (kinds == StreamKinds::kScriptsAndTexts && KVRTDocument::IsRichTextStream(stream)) {
            made = NewTextDocument(owner);
        }
        // Neither kind was recognised. The false answer makes MakeOrDiscard report the file, with
        // nothing to discard.
        if (!made) return false;
        KVDocument* core = made->GetCoreDocument();
        core->Read(stream);
        // The document is not in the native format yet: it starts with unsaved changes.
        core->SetModified(true);
        return true;
    };
    // Starts with no document, because the stream itself tells whether a script or a text is to be
    // made.
    return MakeOrDiscard(owner, fileName, nullptr, read, FailureNotice::kUnreadable);
}

void KMKorvelDocumentFactory::ReportUnreadableStream(const std::string& fileName) {
    // An unattended run has nobody to dismiss an alert, so the failure goes to the log instead.
    if (IsCommandLineConversion()) {
        LogConversionFailure(fileName);
    } else {
        AlertCannotOpen(fileName);
    }
}

void KMKorvelDocumentFactory::ShowOlderFormatPrompt(KVImportFormatPrompt& prompt,
                                                    const std::string& fileName) {
    const std::string key = kShowImportPreferencePrefix + GetLegacyFormatName();
    KVPreferences preferences;
    // Starts as true, so the note is shown unless a stored preference says otherwise.
    bool show = true;
    preferences.GetBool(key, show);
    if (!show) return;
    prompt.SetDocumentName(WithoutExtension(fileName));
    prompt.Show();
    // The preference holds whether to show the note, the reverse of the tick: ticking stores
    // false, and the next legacy file returns above before the prompt is shown. It is written
    // after each showing, ticked or not.
    preferences.SetBool(key, !prompt.IsCheckBoxTicked());
}

// Gives the legacy format's name, kept after the first successful read of the resource. The answer
// is empty while the resource cannot be read, so callers must not take it for granted. It also
// ends the preference key, so a different name would bring a dismissed note back.
std::string KMKorvelDocumentFactory::GetLegacyFormatName() {
    static std::string name;
    if (name.empty()) {
        try {
            name = KVStringResource(kLegacyFormatNameResource).GetString();
        } catch (const KVAssert&) {
            throw;
        } catch (const KVException&) {
            // No string resources yet: asked again next time.
        }
    }
    return name;
}

// Kinds that open nothing.

std::shared_ptr<KMDocument> KMKorvelDocumentFactory::RefuseUnnamedKind(KMNSDocument&, const std::string&, int,
                                                                       const std::string&) {
    Alert(KVStrings::Korvel::kCannotOpenFileKind);
    return nullptr;
}

std::shared_ptr<KMDocument> KMKorvelDocumentFactory::RefuseDictionary(KMNSDocument&, const std::string&, int,
                                                                      const std::string&) {
    Alert(KVStrings::Korvel::kCannotOpenDictionary);
    return nullptr;
}

std::shared_ptr<KMDocument> KMKorvelDocumentFactory::RefuseImport(KMNSDocument&, const std::string&, int kind,
                                                                  const std::string& displayName) {
    KVDialogUtils::Alert(NotImportableMessage(kind, displayName), std::string(),
                         KVDialogUtils::kAlertKindInformation, KVDialogType::GetConstant(0));
    return nullptr;
}

// Imports.

namespace {

// Runs the importer over the data; false, after any message of the importer, when it did not
// read the data to its end (refused, damaged or cancelled).
template <typename Importer, typename Text>
bool RunImporter(Text* text, const std::string& data, const std::string& fileName) {
    KVMemObject block = BlockOf(data);
    KVIStream stream(block);
    // The importer works through pointers to the stream, which in turn reads the block, so both
    // are declared first and outlive it.
    Importer importer(text, &stream, fileName);
    importer.RunImport();
    // Completion decides the outcome, not the lack of a message: a run that stops without a
    // failure text returns false and shows nothing.
    if (importer.IsComplete()) return true;
    if (!importer.GetFailure().empty())
        KVDialogUtils::Alert(importer.GetFailure(), std::string(), KVDialogUtils::kAlertKindWarning,
                             KVDialogType::GetConstant(0));
    return false;
}

// Imports into the script document just made, after the default template: false when none was
// made or the import did not complete.
template <typename Importer>
bool ImportIntoScript(const std::shared_ptr<KMDocument>& made, const std::string& data,
                      const std::string& fileName) {
    // Covers a missing document as well as one whose core is not a script; both end the import as
    // not completed.
    auto* script = dynamic_cast<KVSPDocument*>(made ? made->GetCoreDocument() : nullptr);
    if (!script) return false;
    KMKorvelDocumentFactory::ApplyDefaultTemplate(*script);
    return RunImporter<Importer>(script->GetText(), data, fileName);
}

// Imports into the text document just made: false when none was made or the import did not
// complete.
template <typename Importer>
bool ImportIntoText(const std::shared_ptr<KMDocument>& made, const std::string& data,
                    const std::string& fileName) {
    auto* text = dynamic_cast<KVRTDocument*>(made ? made->GetCoreDocument() : nullptr);
    // The cast makes the template's Text the base KVFolioText, so the importer receives that type
    // and not the rich-text class.
    return text && RunImporter<Importer>(static_cast<KVFolioText*>(text->GetText()), data, fileName);
}

}  // namespace

// Asks what an RTF or plain-text file should become. The wording depends on mImportKind, which
// ImportRTF sets before the call; with another value the plain-text question is asked.
KMKorvelDocumentFactory::ImportChoice KMKorvelDocumentFactory::AskImportChoice() {
    using namespace KVStrings::Korvel;
    // Shown left to right as Script, Text Document, Cancel.
    const int answer = KVDialogUtils::AskYesNoCancel(
        "ImportText", (mImportKind == kRTFKind ? kImportRTFQuestion : kImportTextQuestion).GetString(),
        std::string(), kImportAsTextDocumentButton.GetString(), kPrintScriptDescription.GetString(),
        kImportCancelButton.GetString());
    // The answers follow the order on screen, not the order of the arguments: the text-document
    // title is passed ahead of the script title, yet the first shown answer is Script.
    if (answer == KVDialogUtils::kFirstShownAnswer) return ImportChoice::kScript;
    if (answer == KVDialogUtils::kSecondShownAnswer) return ImportChoice::kTextDocument;
    // Any other answer counts as Cancel, so nothing is imported without a clear choice.
    return ImportChoice::kCancel;
}

// Runs one read or import and keeps its document only when run returns true. The document is
// passed to run by reference, so run may fill in an empty pointer, and whatever it made before
// failing can still be discarded here.
std::shared_ptr<KMDocument> KMKorvelDocumentFactory::MakeOrDiscard(KMNSDocument& owner,
                                                                   const std::string& fileName,
                                                                   std::shared_ptr<KMDocument> made,
                                                                   const MakeRun& run, FailureNotice notice) {
    try {
        if (run(made)) return made;
    } catch (const KVAssert&) {
        throw;
    } catch (const std::exception&) {
        // For imports only an exception brings the general message. A false answer means that the
        // importer has already shown its own, or that it had none to show.
        if (notice == FailureNotice::kImport) AlertCannotOpen(fileName);
    }
    DiscardHalfMade(owner, made);
    // Unreadable streams are reported for a false answer and for an exception alike, once, after
    // the partly made document is gone.
    if (notice == FailureNotice::kUnreadable) ReportUnreadableStream(fileName);
    return nullptr;
}

std::shared_ptr<KMDocument> KMKorvelDocumentFactory::ImportConverterFile(KMNSDocument& owner,
                                                                         const std::string& data, int,
                                                                         const std::string& fileName) {
    // The converter's files always become scripts, so the document is made up front and no
    // question is asked.
    return MakeOrDiscard(owner, fileName, NewScriptDocument(owner), [&](std::shared_ptr<KMDocument>& made) {
        return ImportIntoScript<KVFileConverterImportObject>(made, data, fileName);
    });
}

std::shared_ptr<KMDocument> KMKorvelDocumentFactory::ImportRTF(KMNSDocument& owner, const std::string& data,
                                                               int, const std::string& fileName) {
    // Set only around the question, which reads it to choose its wording; back at 0, a later
    // plain-text import gets its own question.
    mImportKind = kRTFKind;
    const ImportChoice choice = AskImportChoice();
    mImportKind = 0;
    // Cancelling returns before any document is made, so there is nothing to discard and no
    // message to show.
    if (choice == ImportChoice::kCancel) return nullptr;
    return MakeOrDiscard(owner, fileName, nullptr, [&](std::shared_ptr<KMDocument>& made) {
        if (choice == ImportChoice::kTextDocument) {
            made = NewTextDocument(owner);
            return ImportIntoText<KVRTFImportObject>(made, data, fileName);
        }
        // The RTF's text, a carriage return between paragraphs, read as a plain-text script.
        std::string plain;
        // Here the importer writes into a string instead of a document. The script document is
        // made only once the whole RTF has been read, so a damaged file fails before the owner
        // gets a new document.
        if (!RunImporter<KVRTFImportObject>(&plain, data, fileName)) return false;
        made = NewScriptDocument(owner);
        return ImportIntoScript<KVTextImportObject>(made, plain, fileName);
    });
}

std::shared_ptr<KMDocument> KMKorvelDocumentFactory::ImportText(KMNSDocument& owner, const std::string& data,
                                                                int, const std::string& fileName) {
    const ImportChoice choice = AskImportChoice();
    if (choice == ImportChoice::kCancel) return nullptr;
    return MakeOrDiscard(owner, fileName, nullptr, [&](std::shared_ptr<KMDocument>& made) {
        // Document and importer have to be picked by the same choice: each import helper casts the
        // core to its own class and gives up on a mismatch. Cancel has already returned, so
        // whatever is not a script is a text document.
        made = choice == ImportChoice::kScript ? NewScriptDocument(owner) : NewTextDocument(owner);
        return choice == ImportChoice::kScript ? ImportIntoScript<KVTextImportObject>(made, data, fileName)
                                               : ImportIntoText<KVTextCleaner>(made, data, fileName);
    });
}

std::string KMKorvelDocumentFactory::NotImportableMessage(int kind, const std::string& displayName) {
    static const std::map<int, std::string> formats{
        {kConverterKind, "Files of the file converter's format"},
        {kRTFKind, "RTF files"},
        {kPlainTextKind, "Plain text files"},
    };
    const auto found = formats.find(kind);
    const std::string format = found == formats.end() ? "Files of this kind" : found->second;
    return "The document \"" + displayName + "\" could not be opened. " + format +
           " cannot be imported in this version of Korvel yet.";
}

// Writing.

std::optional<std::string> KMKorvelDocumentFactory::WriteDocument(KMDocument* document) {
    // An empty optional means there is nothing to write, while a failure to produce the text
    // leaves as an exception, so the caller can tell the two apart.
    if (!document) return std::nullopt;
    std::string text;
    try {
        text = document->GetXMLString();
    } catch (const KVAssert&) {
        throw;
    } catch (const std::exception&) {
        KMNSDocument* owner = document->GetNSDocument();
        // The log needs the owner's display name; a document without an owner passes its exception
        // on unlogged.
        if (owner) LogConversionFailure(owner->GetDisplayName());
        throw;
    }
    // Empty text is treated as no content, so it cannot replace a file with an empty one.
    if (text.empty()) return std::nullopt;
    return text;
}

// Starts a save that finishes later and reports through finished. Documents with a folio core are
// handed to the XML writer directly; others have their text made first. A failure to start is
// logged during a conversion and rethrown.
std::shared_ptr<KVPendingSave> KMKorvelDocumentFactory::WriteDocumentLater(KMDocument* document,
                                                                           const KVFileSpec& target,
                                                                           KVPendingSave::Finished finished) {
    auto* folio = dynamic_cast<KMFolioDocument*>(document);
    KVFolioDocument* core = folio ? folio->GetFolioDocument() : nullptr;
    if (!core) return WriteTextLater(document, target, std::move(finished));
    try {
        return KVFolioXMLFile::WriteXMLFileLater(*core, target, std::move(finished));
    } catch (const KVAssert&) {
        throw;
    } catch (const std::exception&) {
        // The document cannot be null here, since the core used above was reached through it.
        if (KMNSDocument* owner = document->GetNSDocument()) LogConversionFailure(owner->GetDisplayName());
        throw;
    }
}

std::shared_ptr<KVPendingSave> KMKorvelDocumentFactory::WriteTextLater(KMDocument* document,
                                                                       const KVFileSpec& target,
                                                                       KVPendingSave::Finished finished) {
    // The text is made during this call, so later edits do not reach the file; only the writing of
    // the bytes is put off.
    const std::optional<std::string> text = WriteDocument(document);
    // Null means that no write was started, and finished is not called in that case.
    return text ? KVSafeSave::WriteBytesLater(target, *text, std::move(finished)) : nullptr;
}

std::unique_ptr<KMDocumentWindowController> KMKorvelDocumentFactory::GetWindowController(
    KMDocument& document) {
    auto* folio = dynamic_cast<KMFolioDocument*>(&document);
    // The controller comes back as a unique pointer, so the caller becomes its owner; a document
    // that is not a folio document gives null.
    return folio ? folio->TakeWindowController() : nullptr;
}

// Templates.

std::string KMKorvelDocumentFactory::GetDefaultTemplateURL() {
    const KVFileSpec& stationery = KVAppPrefs::GetInstance().GetDefaultStationery();
    // The preferred stationery counts only while its file exists. After that the built-in template
    // is tried, and an empty string says that there is neither.
    if (!stationery.IsEmpty() && stationery.Exists()) return stationery.GetPath();
    const KVFileSpec builtIn = GetBuiltInTemplate();
    return builtIn.Exists() ? builtIn.GetPath() : std::string();
}

KVFileSpec KMKorvelDocumentFactory::GetBuiltInTemplate() {
    const KVDirectorySpec folder = KVDirectoryFactory::GetTemplatesDirectorySpec();
    return KVFileSpec((std::filesystem::path(folder.GetPath()) / kBuiltInTemplatePath).string());
}

// Gives an import its starting template. It uses the built-in one and does not consult the user's
// preferred stationery, unlike GetDefaultTemplateURL.
void KMKorvelDocumentFactory::ApplyDefaultTemplate(KVFolioDocument& document) {
    const KVFileSpec builtIn = GetBuiltInTemplate();
    // A missing template, or a file there of another kind, is no error: the import goes on in the
    // document as it was made.
    if (!builtIn.Exists() || KVFileKindTable::Get().GetKindOfPath(builtIn.GetPath()) != kNativeTemplateKind)
        return;
    KVFolioXMLFile::OpenXMLFile(document, KVFile(builtIn));
}

// Command-line conversion.

bool KMKorvelDocumentFactory::IsCommandLineConversion() {
    return KMApplicationCommands::IsCommandLineConversion();
}

void KMKorvelDocumentFactory::LogConversionFailure(const std::string& name) {
    // Does nothing outside a conversion, so the writing methods can call it from their handlers
    // without asking first.
    if (!IsCommandLineConversion()) return;
    std::error_code error;
    // The form that takes an error code does not throw. The writers call this while handling an
    // exception, and a new one from here would replace the failure they are about to rethrow.
    const std::filesystem::path folder = std::filesystem::current_path(error);
    if (error) return;
    KVConversionLog::AppendFailure(folder.string(), name);
}
