// The program's entry: the Qt application, then the shell, which shows the first window; the
// program ends when its last window closes.
#include <QApplication>

#include "app/platform/Shell/KMStandInShell.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    int status = 0;
    {
        KMStandInShell shell;
        status = shell.Run();
    }
    return status;
}
