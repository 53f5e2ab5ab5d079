#pragma once
// KMKorvelDocumentFactory: turns document data into platform documents and back.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Files/KVPendingSave.h"
#include "Common/Graphics/KVGeometry.h"

class KMDocument;
class KMDocumentWindowController;
class KMNSDocument;
class KVFolioDocument;
class KVImportFormatPrompt;
class KVStringID;
class KVXMLDocument;

// Every platform document of the application is made here: blank scripts and text documents,
// documents read from data (the reader is chosen by the file kind of the type's extension) and
// the new content of a refresh; the native text is written here too. Every reader answers null
// when the data is not its kind of document, after telling the user where that is due, and
// destroys what it had made of a document by then. Main thread only.
class KMKorvelDocumentFactory : public KVAbstractSingleton<KMKorvelDocumentFactory> {
public:
    // The file kinds the readers are chosen by (KVFileKindTable).
    static constexpr int kLegacyDocumentKind = 5;
    static constexpr int kNativeKind = 6;
    static constexpr int kSecuredScriptKind = 7;
    static constexpr int kUnnamedKind = 8;
    static constexpr int kNativeTemplateKind = 9;
    static constexpr int kLegacyTemplateKind = 10;
    static constexpr int kDictionaryKind = 13;
    static constexpr int kPhoneticKind = 14;
    static constexpr int kLexiconKind = 15;
    static constexpr int kConverterKind = 19;
    static constexpr int kRTFKind = 20;
    static constexpr int kPlainTextKind = 21;

    // An opened template's window is this wide (points) and as tall as the screens' union.
    static constexpr int kTemplateWindowWidth = 870;
    // The built-in screenplay template, inside the templates folder.
    static constexpr const char* kBuiltInTemplatePath = "Scripts/Screenplay.kvxt";
    // The legacy documents' format version, and the resource naming their format.
    static constexpr int kLegacyStreamVersion = 9;
    static constexpr int kLegacyFormatNameResource = 233;
    // Followed by the legacy format's name: whether the older-format note is still shown.
    static constexpr const char* kShowImportPreferencePrefix = "Show Import To ";

    ~KMKorvelDocumentFactory() override = default;

    // GetInstance answers the installed factory: this default one until another is installed.
    static std::unique_ptr<KMKorvelDocumentFactory> Create() {
        return std::make_unique<KMKorvelDocumentFactory>();
    }
    // Installs the factory (null: the default one) and answers the previous one.
    static std::unique_ptr<KMKorvelDocumentFactory> SetInstance(
        std::unique_ptr<KMKorvelDocumentFactory> factory) {
        return ExchangeInstance(std::move(factory));
    }

    // A new screenplay, or a new rich-text document, for the application document.
    virtual std::shared_ptr<KMDocument> NewScriptDocument(KMNSDocument& owner);
    virtual std::shared_ptr<KMDocument> NewTextDocument(KMNSDocument& owner);
    // The document the data holds, read by the reader of the extension's file kind (without its
    // dot); null when the data is not such a document or the kind has no reader.
    virtual std::shared_ptr<KMDocument> CreateDocument(KMNSDocument& owner, const std::string& data,
                                                       const std::string& extension,
                                                       const std::string& displayName);
    // The same by file kind: native documents and templates (6, 9), legacy documents and
    // templates (5, 10), secured scripts (7); the kinds 8 and 13 to 15 cannot be opened and the
    // imports (19 to 21) do not exist yet, which the user is told; other kinds open nothing and
    // show nothing.
    std::shared_ptr<KMDocument> CreateDocumentOfKind(KMNSDocument& owner, const std::string& data, int kind,
                                                     const std::string& displayName);
    // The new content of a refresh: only native data (kind 6) of the open document's own kind
    // (a script for a script, a text for a text), read whole before the open document is let go
    // of; null when the data is refused, and the open document is then as it was.
    virtual std::shared_ptr<KMDocument> RefreshDocument(KMNSDocument& owner, const std::string& data,
                                                        const std::string& extension,
                                                        const std::string& displayName);
    // The native text of the document. Nothing for a null document or an empty text: there is
    // never an empty file to write. A failure to make the text propagates, and in a command-line
    // conversion is also logged under the application document's name.
    virtual std::optional<std::string> WriteDocument(KMDocument* document);
    // The same content written to the file with its flush and rename left to the save thread
    // (KVSafeSave::WriteAsMadeLater): a text document's native content goes to the file as it is
    // made. Null for a null document or an empty text; throws as WriteDocument does, or what the
    // safe save throws before the hand-over.
    virtual std::shared_ptr<KVPendingSave> WriteDocumentLater(KMDocument* document, const KVFileSpec& target,
                                                              KVPendingSave::Finished finished);
    // WriteDocumentLater through WriteDocument's whole text (documents that are no text document).
    std::shared_ptr<KVPendingSave> WriteTextLater(KMDocument* document, const KVFileSpec& target,
                                                  KVPendingSave::Finished finished);
    // The window controller the document made for its window, for its application document to
    // own; null when it reused its application document's controller.
    virtual std::unique_ptr<KMDocumentWindowController> GetWindowController(KMDocument& document);
    // The path of the template a new untitled document is read from: the default stationery of
    // the preferences when that file exists, else the built-in template; empty when neither does.
    virtual std::string GetDefaultTemplateURL();
    // "Scripts/Screenplay.kvxt" in the templates folder of the directory factory.
    static KVFileSpec GetBuiltInTemplate();
    // Gives an imported script the built-in template's settings (elements, page layout), when that
    // file exists and is a native template; the user's default stationery is not used here.
    static void ApplyDefaultTemplate(KVFolioDocument& document);

    // In a command-line conversion, records in the conversion log of the current directory that
    // the named document did not convert; nothing otherwise.
    static void LogConversionFailure(const std::string& name);
    // Whether a command-line conversion is running.
    static bool IsCommandLineConversion();
    // Shows the older-format note for the file while its preference says so, and stores the
    // negation of its check box afterwards.
    static void ShowOlderFormatPrompt(KVImportFormatPrompt& prompt, const std::string& fileName);
    // The legacy format's name (a string resource), read once and kept.
    static std::string GetLegacyFormatName();
    // The frame of an opened template's window on screens whose union is `screens`.
    static KVGenericRect<int> TemplateFrame(const KVGenericRect<int>& screens);
    // The alert that no document of a kind that has no importer yet can be opened.
    static std::string NotImportableMessage(int kind, const std::string& displayName);

protected:
    using Reader = std::shared_ptr<KMDocument> (KMKorvelDocumentFactory::*)(KMNSDocument& owner,
                                                                            const std::string& data, int kind,
                                                                            const std::string& displayName);

    // The readers, by kind (see CreateDocumentOfKind).
    std::shared_ptr<KMDocument> OpenXmlDocument(KMNSDocument& owner, const std::string& data, int kind,
                                                const std::string& displayName);
    std::shared_ptr<KMDocument> OpenLegacyDocument(KMNSDocument& owner, const std::string& data, int kind,
                                                   const std::string& fileName);
    std::shared_ptr<KMDocument> OpenSecuredScript(KMNSDocument& owner, const std::string& data, int kind,
                                                  const std::string& fileName);
    std::shared_ptr<KMDocument> RefuseUnnamedKind(KMNSDocument& owner, const std::string& data, int kind,
                                                  const std::string& displayName);
    std::shared_ptr<KMDocument> RefuseDictionary(KMNSDocument& owner, const std::string& data, int kind,
                                                 const std::string& displayName);
    std::shared_ptr<KMDocument> RefuseImport(KMNSDocument& owner, const std::string& data, int kind,
                                             const std::string& displayName);
    std::shared_ptr<KMDocument> RefreshXmlDocument(KMNSDocument& owner, const std::string& data,
                                                   const std::string& displayName);
    // The converter stream, read into a new script.
    std::shared_ptr<KMDocument> ImportConverterFile(KMNSDocument& owner, const std::string& data, int kind,
                                                    const std::string& fileName);
    // Plain text, after asking whether it is a script (elements detected) or a text document.
    std::shared_ptr<KMDocument> ImportText(KMNSDocument& owner, const std::string& data, int kind,
                                           const std::string& fileName);
    // RTF, after asking the same: as a script its plain text has its elements detected; as a
    // text document it keeps its fonts, sizes, styles, alignment and indents.
    std::shared_ptr<KMDocument> ImportRTF(KMNSDocument& owner, const std::string& data, int kind,
                                          const std::string& fileName);
    // The answer of the script-or-text question (a scripted answer in tests), asked of the file
    // kind being imported.
    enum class ImportChoice { kScript, kTextDocument, kCancel };
    virtual ImportChoice AskImportChoice();
    int mImportKind = 0;

    // Reads the parsed native file into the new document's core document (the native file's own
    // reader: its notifications, the newer-version warning, the content); throws when it fails.
    virtual void ReadNativeContent(KVFolioDocument& document, KVXMLDocument& xml);

private:
    // A new document of the parsed file's type ("Script", "Text") read from it; null, after
    // alert 153 naming the file, for another type or a failed read.
    std::shared_ptr<KMDocument> MakeFromXML(KMNSDocument& owner, KVXMLDocument& xml,
                                            const std::string& displayName);
    // Reads a legacy or secured data stream into a new document: scripts, and texts where
    // allowed. Null (the user told) when the data is neither or does not read.
    enum class StreamKinds { kScriptsOnly, kScriptsAndTexts };
    std::shared_ptr<KMDocument> ReadDataStream(KMNSDocument& owner, const std::string& data, int version,
                                               StreamKinds kinds, const std::string& fileName);
    // Reads a version-4 document into a new script. Null (the user told) when it does not read.
    std::shared_ptr<KMDocument> ReadFourFile(KMNSDocument& owner, const std::string& data,
                                             const std::string& fileName);
    // Destroys a document whose read failed; the open document it may have taken the window
    // from gets it back.
    static void DiscardHalfMade(KMNSDocument& owner, std::shared_ptr<KMDocument>& made);
    // A legacy or secured file that does not read: logged in a conversion, else alert 153 naming it.
    static void ReportUnreadableStream(const std::string& fileName);
    static void Alert(const KVStringID& message);
    // Alert 153, that the file cannot be read, with the file's name as its informative text.
    static void AlertCannotOpen(const std::string& fileName);
    // Runs a read or import that fills `made` (which may hold a new document already): the
    // document, or null with the half-made document discarded and the user told. An importer
    // tells of its own refusals and a failure that throws gets the alert that the file cannot
    // be read; a read that fails either way is reported as unreadable.
    enum class FailureNotice { kImport, kUnreadable };
    using MakeRun = std::function<bool(std::shared_ptr<KMDocument>& made)>;
    static std::shared_ptr<KMDocument> MakeOrDiscard(KMNSDocument& owner, const std::string& fileName,
                                                     std::shared_ptr<KMDocument> made, const MakeRun& run,
                                                     FailureNotice notice = FailureNotice::kImport);
};
