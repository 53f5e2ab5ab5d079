// korvel_reference_file: writes the reference screenplay (make_reference_script.py) as a native
// file, filled into a new screenplay as a writer's new script is, for the tests that run the real
// program on it. Given CARDS, the script has the program's script parts and that many cards on its
// beat board, in rows; given "dressed", it is dressed for printing as the printing benchmarks dress
// it (BenchDressedScript.h: title page, header and footer of fields, MORE/CONTINUED marks).
//
// Usage: korvel_reference_file SCENES FILE.kvx [CARDS | dressed]
// Exits 0 when the file was written, 2 when it could not be, 64 for wrong arguments.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "app/Documents/KVAppScriptPartsFactory.h"
#include "bench/BenchApp.h"
#include "bench/BenchDressedScript.h"
#include "bench/BenchProgram.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

constexpr int kNotWritten = 2;
constexpr int kUsage = 64;

// Cards in rows of four, each 200 by 120 points.
void AddCards(KVScript& script, int cards) {
    auto& board = dynamic_cast<KVBeatDisplayBoard&>(*script.GetDisplayBoard(KVScript::kBeatBoardType, 0));
    for (int card = 0; card < cards; ++card)
        board.NewListItem({100 + 250 * (card % 4), 100 + 170 * (card / 4)}, 0);
}

bool WriteReferenceFile(int scenes, const std::string& path, int cards) {
    const KorvelBench::BenchProgram program;
    if (cards > 0) KVAppScriptPartsFactory::Install();
    auto document = std::make_shared<KVSPDocument>(nullptr);
    KorvelBench::FillNewScript(*document, KorvelBench::ReferenceScript(scenes));
    if (cards > 0) AddCards(*document->GetScript(), cards);
    KVNotificationCenter::GetInstance().Perform();
    KVFolioXMLFile::WriteXMLFile(*document, KVFileSpec(path));
    KVNotificationCenter::GetInstance().Perform();
    std::error_code error;
    document.reset();
    if (cards > 0) KVAppScriptPartsFactory::Uninstall();
    return std::filesystem::file_size(path, error) > 0 && !error;
}

bool WriteDressedFile(int scenes, const std::string& path) {
    const KorvelBench::BenchProgram program;
    const bool written = KorvelBench::SaveDressedReferenceFile(scenes, path);
    KVNotificationCenter::GetInstance().Perform();
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    const int scenes = argc == 3 || argc == 4 ? std::atoi(argv[1]) : 0;
    const bool dressed = argc == 4 && std::string(argv[3]) == "dressed";
    const int cards = argc == 4 && !dressed ? std::atoi(argv[3]) : 0;
    if (scenes <= 0 || cards < 0) {
        std::fprintf(stderr, "usage: korvel_reference_file SCENES FILE.kvx [CARDS | dressed]\n");
        return kUsage;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const KorvelBench::BenchApp application;
    if (!(dressed ? WriteDressedFile(scenes, argv[2]) : WriteReferenceFile(scenes, argv[2], cards))) {
        std::fprintf(stderr, "korvel_reference_file: %s was not written\n", argv[2]);
        return kNotWritten;
    }
    return 0;
}
