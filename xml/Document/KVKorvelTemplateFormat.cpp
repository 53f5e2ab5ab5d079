/*
 * Saves a document as a template by setting its mark, running the native write while the mark is
 * set, and letting a scope object put the old mark back. All constructors end in one stored
 * callable, so Save does not depend on how the native file is produced. The mark has to be on the
 * document during the write, because KVXMLDocument::WriteHeader takes the root's template
 * attribute from there.
 */
#include "xml/Document/KVKorvelTemplateFormat.h"

#include <memory>
#include <utility>

#include "Common/Core/KVException.h"
#include "Common/Core/KVRestoreScope.h"
#include "Common/Strings/KVStringResource.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "xml/Document/KVXMLFormat.h"

namespace {

// Marks the document a template for the scope's life and puts its own mark back at the end,
// also when the scope ends by an exception.
template <class Document>
using TemplateMark = KVRestoreScope<&Document::IsTemplate, &Document::SetTemplate>;

// Returns false without calling write when the document is not of this type, so the caller can try
// another; true means the write ran to its end without throwing.
template <class Document, class Write>
bool WriteMarked(KVDocument& document, Write&& write) {
    auto* marked = dynamic_cast<Document*>(&document);
    if (!marked) return false;
    const TemplateMark<Document> mark(*marked, true);
    write();
    return true;
}

}  // namespace

KVKorvelTemplateFormat::KVKorvelTemplateFormat()
    : KVKorvelTemplateFormat(KVSaveAsFormat(std::make_unique<KVXMLFormat>())) {}

KVKorvelTemplateFormat::KVKorvelTemplateFormat(KVSaveAsFormat nativeFormat)
    : mWrite([format = std::move(nativeFormat)](KVDocument& document, const KVFileSpec& target, bool flag) {
          // Tested on each save, before the format is asked to write; constructing with such a
          // format does not throw here.
          if (format.GetExtension().empty() || format.GetDescription().empty())
              throw KVException("The native format cannot save", 0);
          format.Save(document, target, flag);
      }) {}

KVKorvelTemplateFormat::KVKorvelTemplateFormat(NativeWrite write) : mWrite(std::move(write)) {}

std::string KVKorvelTemplateFormat::GetExtension() const {
    return kExtension;
}

std::string KVKorvelTemplateFormat::GetDescription() const {
    return KVStringResource(kDescriptionResource).GetString();
}

void KVKorvelTemplateFormat::Save(KVDocument& document, const KVFileSpec& target, bool flag) {
    const auto write = [&] { mWrite(document, target, flag); };
    // At most one write runs: a rich text fails the first cast, which writes nothing, and is
    // written by the second call. A document of neither type reaches the throw with its state
    // untouched.
    if (WriteMarked<KVSPDocument>(document, write) || WriteMarked<KVRTDocument>(document, write)) return;
    throw KVException("Only screenplays and rich texts can be saved as templates", 0);
}
