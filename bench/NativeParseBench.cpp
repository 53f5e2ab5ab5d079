// The parse of a saved native file of the reference screenplay, side by side on the same bytes:
// 0, the document format's own tree (pugixml's parse copied into it, Xerces-C's SAX2 reader for
// documents outside the common case); 1, a DOM of Xerces-C, as the format read files before;
// 2, pugixml's DOM alone; 3, the document a file is opened into (KVXMLFactory::LoadXML: a cursor
// over pugixml's nodes). Each reads with no outside entities. Measured: the bytes into a document
// the readers can walk, and that document's end.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "platform/App/KMPlatform.h"
#include "script/Document/KVSPDocument.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Cursor/detail/KVXercesLibrary.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

enum Parser { kTree = 0, kXercesDOM = 1, kPugixml = 2, kOpened = 3 };

// The bytes a new screenplay of the reference script saves as its native file.
std::string SavedReferenceFile(int scenes) {
    KMPlatform::InstallFileSystem();
    KMPlatform::InstallStreams();
    KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
    KVPrintAreaInfo::Invalidate();
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("korvel-parse-bench-" + std::to_string(::getpid()) + ".kvx");
    {
        auto document = std::make_shared<KVSPDocument>(nullptr);
        KorvelBench::FillNewScript(*document, KorvelBench::ReferenceScript(scenes));
        KVNotificationCenter::GetInstance().Perform();
        KVFolioXMLFile::WriteXMLFile(*document, KVFileSpec(path.string()));
    }
    KVNotificationCenter::GetInstance().Perform();
    KVPrintFactory::Reset();
    KVPrintAreaInfo::Invalidate();
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return bytes;
}

// The library's own memory manager, with the library started (the factory holds it).
xercesc::MemoryManager* StartedManager() {
    KVXMLFactory::GetInstance();
    KVXercesLibrary::Start();
    return xercesc::XMLPlatformUtils::fgMemoryManager;
}

// Xerces-C's DOM parser as the format had it set up: no validation, namespaces or outside DTD.
class XercesDOM {
public:
    XercesDOM() : mParser(nullptr, StartedManager()) {
        mParser.setValidationScheme(xercesc::XercesDOMParser::Val_Never);
        mParser.setLoadExternalDTD(false);
        mParser.setDoNamespaces(false);
        mParser.setDisableDefaultEntityResolution(true);
        mParser.setErrorHandler(&mErrors);
    }
    bool Parse(const std::string& bytes) {
        xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(),
                                         u"bench");
        mParser.parse(input);
        return mParser.getErrorCount() == 0 && mParser.getDocument() != nullptr;
    }

private:
    xercesc::HandlerBase mErrors;
    xercesc::XercesDOMParser mParser;
};

// Arguments: scenes of the reference script; the parser.
void BM_NativeFileParseSideBySide(benchmark::State& state) {
    const KorvelBench::BenchEngineScope engine;
    const std::string bytes = SavedReferenceFile(static_cast<int>(state.range(0)));
    const auto parser = static_cast<Parser>(state.range(1));
    std::unique_ptr<KVXML> tree = KVXMLFactory::GetInstance().CreateXML();
    XercesDOM dom;
    pugi::xml_document pugi;
    KVMemObject block;
    KVOStream(block).WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
    for (auto _ : state) {
        bool parsed = false;
        switch (parser) {
            case kTree:
                parsed = tree->Load(block);
                break;
            case kXercesDOM:
                parsed = dom.Parse(bytes);
                break;
            case kPugixml:
                parsed = static_cast<bool>(pugi.load_buffer(bytes.data(), bytes.size(),
                                                            pugi::parse_default | pugi::parse_ws_pcdata));
                break;
            case kOpened:
                parsed = KVXMLFactory::GetInstance().LoadXML(block) != nullptr;
                break;
        }
        if (!parsed) {
            state.SkipWithError("the saved file did not parse");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    state.counters["file_kb"] = static_cast<double>(bytes.size()) / 1024.0;
}
BENCHMARK(BM_NativeFileParseSideBySide)
    ->ArgsProduct({{124, 1240}, {kTree, kXercesDOM, kPugixml, kOpened}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
