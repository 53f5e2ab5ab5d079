/*
 * Turns a document type identifier into an exporter that writes to the given stream. Install
 * registers a creator, and the factory object is made when that creator is called. CreateExporter
 * first finds out which kinds of document it was given, then compares the identifier with the
 * known types and hands the stream to the exporter it builds. HasExporter answers true for
 * everything, so a caller learns of a refusal only from a null result.
 */
#include "app/Documents/KVAppExportObjectFactory.h"

#include "Common/Streams/KVOStream.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "app/Documents/KVDocumentTypes.h"
#include "interchange/Export/KVFileConverterExportObject.h"
#include "interchange/Export/KVHTMLTextExportObject.h"
#include "interchange/Export/KVLayoutTextExportObject.h"
#include "interchange/Export/KVRTFExportObject.h"
#include "interchange/Export/KVSchedExportObject.h"
#include "interchange/Export/KVTabDelimitedExportObject.h"
#include "interchange/Export/KVTextExportObject.h"
#include "script/Document/KVSPDocument.h"

void KVAppExportObjectFactory::Install() {
    KVExportObjectFactory::SetCreator([] { return std::make_unique<KVAppExportObjectFactory>(); });
}

bool KVAppExportObjectFactory::HasExporter(const std::string&) const {
    return true;
}

std::unique_ptr<KVExportObject> KVAppExportObjectFactory::CreateExporter(const std::string& type,
                                                                         KVDocument& document,
                                                                         const std::string& name,
                                                                         std::unique_ptr<KVOStream> stream) {
    using namespace KVDocumentTypes;
    auto* folio = dynamic_cast<KVFolioDocument*>(&document);
    KVMultiPageText* text = folio ? folio->GetText() : nullptr;
    auto* script = dynamic_cast<KVSPDocument*>(&document);
    // This check comes before the type comparisons, so a document without a text is refused even
    // for the tab-delimited export, which takes the screenplay itself. The stream belongs to this
    // call, so a null result also destroys it.
    if (!text) return nullptr;
    using Layout = KVLayoutTextExportObject::Layout;
    if (type == kLayoutText)
        return std::make_unique<KVLayoutTextExportObject>(text, std::move(stream), name, Layout::kLinesOnly);
    if (type == kScriptBasedEditingText)
        return std::make_unique<KVLayoutTextExportObject>(text, std::move(stream), name,
                                                          Layout::kPagesAndNumbers);
    if (type == kHTML)
        return std::make_unique<KVHTMLTextExportObject>(text, std::move(stream), name,
                                                        KVHTMLTextExportObject::HomePageLink::kOn);
    if (type == kRTF) return std::make_unique<KVRTFExportObject>(text, std::move(stream), name);
    // A screenplay-only type does not fall through to plain text: for another kind of document the
    // answer is null.
    if (type == kConverter)
        return script ? std::make_unique<KVFileConverterExportObject>(text, std::move(stream), name)
                      : nullptr;
    if (type == kTabDelimitedText)
        return script ? std::make_unique<KVTabDelimitedExportObject>(*script, std::move(stream), name)
                      : nullptr;
    if (type == kSchedulingExport)
        return script ? std::make_unique<KVSchedExportObject>(text, std::move(stream), name) : nullptr;
    // An unknown identifier such as "abc" fails all seven comparisons and ends here.
    return std::make_unique<KVTextExportObject>(text, std::move(stream), name);
}
