/*
 * Gives a line to the hook if one is set, otherwise writes and flushes it, adding no newline.
 */
#include "app/platform/Shell/KMConsoleOutput.h"

namespace KMConsoleOutput {

void PrintLine(const std::function<void(const std::string& line)>& hook, const std::string& line,
               std::FILE* stream) {
    if (hook) {
        hook(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

}  // namespace KMConsoleOutput
