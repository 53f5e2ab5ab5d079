#pragma once
// KMScriptCompareController: Tools > Compare Scripts..., the front script compared with a script
// file the user chooses, the result in a new window.

#include <string>

class KMNSDocument;

// The chosen file is read into a script document of its own that is closed again after the
// comparison; the result is a new, modified, untitled script whose window is titled after the
// front script (up to its last ".") followed by " Changes". The front script is the first script
// (its own passages red and struck out), the chosen one the second (blue). A chosen file that is
// no script is refused with an alert; a cancelled comparison closes the result. Main thread only.
class KMScriptCompareController {
public:
    static constexpr const char* kMenuTitle = "Compare Scripts...";
    static constexpr const char* kChangesSuffix = " Changes";

    // The front window's script document; null when the front document is no script.
    static KMNSDocument* FrontScript();
    // The command: the open dialog, then Compare.
    static void Run();
    // Compares the front script with the script file; the result document, or null (after an
    // alert when the file is no script).
    static KMNSDocument* Compare(KMNSDocument& front, const std::string& path);
    // The result window's title for a front window's title.
    static std::string ChangesTitle(const std::string& frontTitle);

    KMScriptCompareController() = delete;
};
