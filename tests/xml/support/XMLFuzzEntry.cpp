/*
 * Feeds native text through open, layout and save, then feeds the saved text back in until it
 * stops changing. ReadNativeFile drives OpenAndSave, which has Open make a new document for each
 * pass, so the saved text is what one pass hands to the next.
 */
#include "tests/xml/support/XMLFuzzEntry.h"

#include <algorithm>
#include <memory>
#include <string>

#include "Common/Core/KVException.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "xml/Document/KVFolioXMLFile.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"

namespace xmlfuzz {
namespace {

// The document the native text makes, read whole and laid out; null when the text is refused (no
// native file, or one whose content does not read).
std::unique_ptr<KVFolioDocument> Open(const std::string& text) {
    const std::unique_ptr<KVXMLDocument> xml = KVXMLDocumentFactory::GetInstance().OpenText(text);
    if (!xml) return nullptr;
    std::unique_ptr<KVFolioDocument> document;
    if (xml->GetDocumentType() == KVXMLDocument::kScriptType)
        document = std::make_unique<KVSPDocument>(nullptr);
    else if (xml->GetDocumentType() == KVXMLDocument::kTextType)
        document = std::make_unique<KVRTDocument>(nullptr);
    else
        return nullptr;
    try {
        KVFolioXMLFile::ReadXMLDocument(*document, *xml);
    } catch (const KVAssert&) {
        // Handlers are tried in order, so this one stands first: a failed assertion reaches the
        // caller instead of passing for a refused text.
        throw;
    } catch (const std::exception&) {
        return nullptr;
    }
    // The count itself is dropped. The call stands outside the try, so an exception from the
    // layout is not taken for a refusal.
    document->GetPageCount();
    return document;
}

}  // namespace

std::optional<std::string> OpenAndSave(const std::string& text) {
    const std::unique_ptr<KVFolioDocument> document = Open(text);
    if (!document) return std::nullopt;
    return KVFolioXMLFile::GetXMLString(*document);
}

scfuzz::Verdict ReadNativeFile(const std::uint8_t* data, std::size_t size) {
    std::optional<std::string> saved =
        OpenAndSave(std::string(reinterpret_cast<const char*>(data), std::min(size, kMaxInput)));
    if (!saved) return scfuzz::Verdict::kRefused;
    // Saves A, B, B end as read in the second pass; A, B, C end as unstable. A saved text that no
    // longer opens is unstable too: only the input itself can be refused.
    for (int pass = 0; pass < 2; ++pass) {
        std::optional<std::string> next = OpenAndSave(*saved);
        if (!next) return scfuzz::Verdict::kUnstable;
        if (*next == *saved) return scfuzz::Verdict::kRead;
        saved = std::move(next);
    }
    return scfuzz::Verdict::kUnstable;
}

}  // namespace xmlfuzz
