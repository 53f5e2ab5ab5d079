#pragma once
// KMConsoleOutput: how the command-line runs print their lines.

#include <cstdio>
#include <functional>
#include <string>

namespace KMConsoleOutput {

// Hands the line to the hook when one is installed (the tests catch the lines so); otherwise
// writes it to the stream as it stands and flushes the stream.
void PrintLine(const std::function<void(const std::string& line)>& hook, const std::string& line,
               std::FILE* stream);

}  // namespace KMConsoleOutput
