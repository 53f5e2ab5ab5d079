// korvel_export_driver: the program's own launch with `--export-pdf OUT.pdf FILE.kvx`, an option
// only this driver's process allows (KMCommandLineExport): the script opened without a window, exported as a
// PDF through its export object (with the title page) and the program quit by itself, with no dialog: a
// writer's headless open, export and quit as one process, for the benchmarks that time it.
//
// Usage: korvel_export_driver FILE.kvx OUT.pdf, or korvel_export_driver --export-pdf ARGUMENTS...
// (the program's arguments as they stand, for the tests of what it makes of them), or
// korvel_export_driver --export-format N FILE OUT: the file (any the program opens as a script, an
// open question answered with its default) written in the N-th format of File > Export...'s list
// for scripts (0 the template), for comparing with the file the panel writes; it prints nothing
// and exits with the program's status, 2 when no file was written.
// Prints "launch_ms=T" (from the entry of main to the end of did-finish-launching, where the
// export begins), "export_ms=T" (from there to the end of the program's Main: the open, the
// export and the quit), "pages=N" (the PDF's pages, the title page among them) and "peak_rss_kb=N"
// (the process's resident high-water mark, VmHWM, read as the process ends) and "main_ms=T" (from
// the entry of main to its end) on the standard output. Exits with the program's status (0 when the PDF was
// written), 2 when it ended well without writing the PDF, 64 for wrong arguments.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/Documents/KVDocumentFormats.h"
#include "app/Shell/KVLaunchFiles.h"
#include "app/platform/Shell/KMCommandLineExport.h"
#include "app/platform/Shell/KMEntryPoint.h"

namespace {

constexpr int kNotWritten = 2;
constexpr int kUsage = 64;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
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

// The page objects of the PDF at the path; 0 when it cannot be read.
int PdfPages(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string page = "/Type/Page/";
    int pages = 0;
    for (std::size_t at = bytes.find(page); at != std::string::npos; at = bytes.find(page, at + 1)) ++pages;
    return pages;
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point entry = Clock::now();
    KMCommandLineExport::AllowInThisProcess();
    if (std::find(argv + 1, argv + argc, std::string(KVLaunchFiles::kExportPdfOption)) != argv + argc) {
        const int status = KMEntryPoint::Main(argc, argv);
        KMEntryPoint::EndProcess(status);
    }
    if (argc == 5 && std::string(argv[1]) == "--export-format") {
        const std::vector<KVSaveAsFormat> formats = KVDocumentFormats::GetScriptExportFormats();
        const int place = std::atoi(argv[2]);
        if (place < 0 || place >= static_cast<int>(formats.size())) {
            std::fprintf(stderr, "korvel_export_driver: no format %s\n", argv[2]);
            return kUsage;
        }
        KMCommandLineExport::ExportInThisProcessAs(formats[place]);
        std::error_code ignored;
        std::filesystem::remove(argv[4], ignored);
        char option[] = "--export-pdf";
        char* programArguments[] = {argv[0], option, argv[4], argv[3], nullptr};
        int status = KMEntryPoint::Main(4, programArguments);
        if (status == 0 && !std::filesystem::exists(argv[4], ignored)) status = kNotWritten;
        KMEntryPoint::EndProcess(status);
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: korvel_export_driver FILE.kvx OUT.pdf\n");
        return kUsage;
    }
    const std::string target = argv[2];
    std::error_code ignored;
    std::filesystem::remove(target, ignored);
    char option[] = "--export-pdf";
    char* programArguments[] = {argv[0], option, argv[2], argv[1], nullptr};
    Clock::time_point launched = entry;
    int status = KMEntryPoint::Main(4, programArguments, [entry, &launched] {
        launched = Clock::now();
        std::printf("launch_ms=%.1f\n", MillisecondsSince(entry));
    });
    std::printf("export_ms=%.1f\n", MillisecondsSince(launched));
    const int pages = PdfPages(target);
    std::printf("pages=%d\n", pages);
    std::printf("peak_rss_kb=%ld\n", PeakResidentKilobytes());
    std::printf("main_ms=%.1f\n", MillisecondsSince(entry));
    if (status == 0 && pages == 0) status = kNotWritten;
    KMEntryPoint::EndProcess(status);
}
