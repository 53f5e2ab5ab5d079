// The program's entry: the Qt application, the application object and its launch sequence, which
// opens the first window; the program ends when its last window closes, and the process at once
// after everything is stored.
#include "app/platform/Shell/KMEntryPoint.h"

int main(int argc, char** argv) {
    KMEntryPoint::EndProcess(KMEntryPoint::Main(argc, argv));
}
