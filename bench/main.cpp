// The benchmark program's entry point. Drawing benchmarks need a Qt widgets application (the offscreen
// platform unless another is set) with the platform's fonts and graphics installed; scripts need
// the application object, whose default font their elements and texts take.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

#include "Common/Graphics/KVThemes.h"
#include "bench/BenchApp.h"
#include "platform/App/KMPlatform.h"

int main(int argc, char** argv) {
    // The allocator is set up as the program sets it up before anything else.
    KMPlatform::InstallMemory();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    KMPlatform::InstallFonts();
    KMPlatform::InstallGraphics();
    const KorvelBench::BenchApp application;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The themes save through the preferences while the Qt application is still there.
    KVThemes::DestroyThemes();
    return 0;
}
