#include "bench/BenchScript.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace KorvelBench {
namespace {

namespace fs = std::filesystem;

constexpr const char* kScriptGenerator = "/work/shared/bench/make_script.py";

}  // namespace

std::vector<ScriptParagraph> ReferenceScript(int scenes) {
    std::vector<ScriptParagraph> paragraphs;
    if (!fs::exists(kScriptGenerator)) return paragraphs;
    std::error_code error;
    const fs::path folder =
        fs::temp_directory_path(error) /
        ("korvel-bench-script-" + std::to_string(::getpid()) + "-" + std::to_string(scenes));
    fs::create_directories(folder, error);
    const fs::path base = folder / "BASE";
    const std::string command = std::string("python3 ") + kScriptGenerator + " " + std::to_string(scenes) +
                                " '" + base.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) == 0) {
        std::ifstream in(base.string() + ".tsv");
        std::string row;
        while (std::getline(in, row)) {
            const auto tab = row.find('\t');
            if (tab == std::string::npos || tab + 1 >= row.size()) continue;
            paragraphs.push_back({row.substr(0, tab), row.substr(tab + 1)});
        }
    }
    fs::remove_all(folder, error);
    return paragraphs;
}

std::vector<ScriptParagraph> SampleScript() {
    return {
        {"Scene Heading", "INT. DINER - EVENING"},
        {"Action",
         "Rain streaks the windows. IRIS, thirties, sits alone in a booth with a cold cup of coffee "
         "and a letter she has read too many times."},
        {"Character", "IRIS"},
        {"Parenthetical", "(re: the letter)"},
        {"Dialogue", "He said he would come back before the station closed. He always says that."},
        {"Transition", "CUT TO:"},
    };
}

std::vector<ScriptParagraph> ScriptOrSample(int scenes) {
    std::vector<ScriptParagraph> script = ReferenceScript(scenes);
    return script.empty() ? SampleScript() : script;
}

}  // namespace KorvelBench
