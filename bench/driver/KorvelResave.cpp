// korvel_resave: opens a native file as the program opens one (parsed and checked, read into a
// new screenplay, laid out into its pages) and saves it again to another file, so that what an
// open and a save leave can be compared byte for byte with cmp, and an open alone profiled. With
// "first-page" only the first two pages are laid out before the save, as a window just opened
// has them; with "later" the file is saved as the program's Save command saves it (its writes
// left to the save thread), twice, the second through what the first kept.
//
// Usage: korvel_resave IN.kvx OUT.kvx [first-page | later]
// Exits 0 when OUT was written, 1 when IN did not open, 2 when OUT could not be written, 64 for
// wrong arguments.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Text/KVFolioText.h"
#include "bench/BenchApp.h"
#include "bench/BenchProgram.h"
#include "engine/layout/TELineLayout.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "xml/Document/KVFolioXMLFile.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"

namespace {

constexpr int kNotOpened = 1;
constexpr int kNotWritten = 2;
constexpr int kUsage = 64;

// Kept out of line, so that a profile can collect the open alone.
[[gnu::noinline]] std::shared_ptr<KVSPDocument> OpenDocument(const std::string& path, bool firstPage) {
    std::unique_ptr<KVXMLDocument> xml =
        KVXMLDocumentFactory::GetInstance().OpenFile(KVFile(KVFileSpec(path)));
    if (!xml) return nullptr;
    auto document = std::make_shared<KVSPDocument>(nullptr);
    KVFolioXMLFile::ReadXMLDocument(*document, *xml);
    KVSPText& text = *document->GetText();
    if (firstPage)
        TextEngine::LayOutThrough(text.GetEngineRef(), 2 * text.GetViewRect().height);
    else
        text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    return document;
}

// How the file is saved again.
enum class Road { kWhole, kFirstPage, kLater };

int Resave(const std::string& in, const std::string& out, Road road) {
    const KorvelBench::BenchProgram program;
    std::shared_ptr<KVSPDocument> document = OpenDocument(in, road == Road::kFirstPage);
    if (!document) return kNotOpened;
    KVNotificationCenter::GetInstance().Perform();
    if (road == Road::kLater) {
        for (int save = 0; save < 2; ++save) {
            KVFolioXMLFile::WriteXMLFileLater(*document, KVFileSpec(out))->Wait();
            KVNotificationCenter::GetInstance().Perform();
        }
    } else {
        KVFolioXMLFile::WriteXMLFile(*document, KVFileSpec(out));
    }
    KVNotificationCenter::GetInstance().Perform();
    std::error_code error;
    return std::filesystem::file_size(out, error) > 0 && !error ? 0 : kNotWritten;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string option = argc == 4 ? argv[3] : "";
    const Road road = option == "first-page" ? Road::kFirstPage
                      : option == "later"    ? Road::kLater
                                             : Road::kWhole;
    if (argc != 3 && road == Road::kWhole) {
        std::fprintf(stderr, "usage: korvel_resave IN.kvx OUT.kvx [first-page | later]\n");
        return kUsage;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const KorvelBench::BenchApp application;
    const int status = Resave(argv[1], argv[2], road);
    if (status == kNotOpened) std::fprintf(stderr, "korvel_resave: %s did not open\n", argv[1]);
    if (status == kNotWritten) std::fprintf(stderr, "korvel_resave: %s was not written\n", argv[2]);
    return status;
}
