// korvel_export_driver: the program's own launch on a native file, the screenplay exported as a
// PDF through its export object (with the title page), and the program's own quit, with no
// dialog: a writer's open, export and quit as one process, for the benchmarks that time it.
//
// Usage: korvel_export_driver FILE.kvx OUT.pdf
// Prints "pages=N" (the script's pages, the title page left out), "launch_ms=T" (from the entry of
// main to the end of did-finish-launching, the file open and shown), "export_ms=T" and "quit_ms=T"
// (from the quit asked for to the end of the program's Main) and "peak_rss_kb=N" (the process's
// resident high-water mark, VmHWM, read as the process ends) on the standard output. Exits 0
// when the PDF was written and the document's modified state is as it was before the export, 2
// when no script opened or the export failed, 3 when the quit was refused, 64 for wrong arguments.
#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Common/Files/KVFileSpec.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Shell/KMEntryPoint.h"
#include "app/platform/Shell/KMKorvelApp.h"
#include "app/platform/Shell/KMKorvelApplication.h"
#include "script/Document/KVSPDocument.h"
#include "script/Print/KVSPToPDFExportObject.h"
#include "script/Text/KVSPText.h"

namespace {

constexpr int kExportFailed = 2;
constexpr int kQuitRefused = 3;
constexpr int kUsage = 64;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The screenplay the launch opened; null when none did.
KVSPDocument* OpenedScript() {
    for (KMNSDocument* document : KMDocumentController::GetShared().GetDocuments()) {
        if (auto* script = dynamic_cast<KMSPDocument*>(document->GetMacDocument()))
            return script->GetSPDocument();
    }
    return nullptr;
}

// The resident high-water mark of this process image in kilobytes (VmHWM of /proc/self/status);
// 0 when it cannot be read. A parent's wait4 would count the memory of the parent it was forked
// from as well.
long PeakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

bool WrotePdf(const std::string& target) {
    std::error_code error;
    return std::filesystem::file_size(target, error) > 0 && !error;
}

// Whether the opened script was exported into the target and left as modified as it was.
bool Export(const std::string& target) {
    KVSPDocument* document = OpenedScript();
    if (!document) return false;
    const bool wasModified = document->IsModified();
    const Clock::time_point start = Clock::now();
    KVSPToPDFExportObject(true).Save(*document, KVFileSpec(target), false);
    std::printf("export_ms=%.1f\n", MillisecondsSince(start));
    std::printf("pages=%d\n", document->GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut));
    std::fflush(stdout);
    return WrotePdf(target) && document->IsModified() == wasModified;
}

void ExportAndQuit(const std::string& target, Clock::time_point entry) {
    std::printf("launch_ms=%.1f\n", MillisecondsSince(entry));
    KMKorvelApp* app = KMKorvelApp::GetInstance();
    if (!Export(target) && app) app->SetExitCode(kExportFailed);
    KMKorvelApplication* application = KMKorvelApplication::GetInstance();
    if (!application || !application->RequestQuit()) QCoreApplication::exit(kQuitRefused);
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point entry = Clock::now();
    if (argc != 3) {
        std::fprintf(stderr, "usage: korvel_export_driver FILE.kvx OUT.pdf\n");
        return kUsage;
    }
    const std::string target = argv[2];
    // The program sees only the file, as when it is started on it.
    char* programArguments[] = {argv[0], argv[1], nullptr};
    Clock::time_point quit;
    const int status = KMEntryPoint::Main(2, programArguments, [target, entry, &quit] {
        ExportAndQuit(target, entry);
        quit = Clock::now();
    });
    std::printf("quit_ms=%.1f\n", MillisecondsSince(quit));
    std::printf("peak_rss_kb=%ld\n", PeakResidentKilobytes());
    KMEntryPoint::EndProcess(status);
}
