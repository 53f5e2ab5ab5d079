// korvel_reference_file: writes the reference screenplay (make_reference_script.py) as a native
// file, filled into a new screenplay as a writer's new script is, for the tests that run the real
// program on it.
//
// Usage: korvel_reference_file SCENES FILE.kvx
// Exits 0 when the file was written, 2 when it could not be, 64 for wrong arguments.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "bench/BenchApp.h"
#include "bench/BenchProgram.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "script/Document/KVSPDocument.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

constexpr int kNotWritten = 2;
constexpr int kUsage = 64;

bool WriteReferenceFile(int scenes, const std::string& path) {
    const KorvelBench::BenchProgram program;
    auto document = std::make_shared<KVSPDocument>(nullptr);
    KorvelBench::FillNewScript(*document, KorvelBench::ReferenceScript(scenes));
    KVNotificationCenter::GetInstance().Perform();
    KVFolioXMLFile::WriteXMLFile(*document, KVFileSpec(path));
    KVNotificationCenter::GetInstance().Perform();
    std::error_code error;
    return std::filesystem::file_size(path, error) > 0 && !error;
}

}  // namespace

int main(int argc, char** argv) {
    const int scenes = argc == 3 ? std::atoi(argv[1]) : 0;
    if (scenes <= 0) {
        std::fprintf(stderr, "usage: korvel_reference_file SCENES FILE.kvx\n");
        return kUsage;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const KorvelBench::BenchApp application;
    if (!WriteReferenceFile(scenes, argv[2])) {
        std::fprintf(stderr, "korvel_reference_file: %s was not written\n", argv[2]);
        return kNotWritten;
    }
    return 0;
}
