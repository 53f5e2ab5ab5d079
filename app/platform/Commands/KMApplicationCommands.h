#pragma once
// KMApplicationCommands: the application's own commands as the areas below the shell reach them.

#include <cstdint>
#include <functional>
#include <string>

class KVCommandUIObject;

// The windows, menus and documents stand below the shell, which holds the application object and
// the program's start-up; what they ask of the application goes through these calls, whose
// handlers the program's assembly installs (KMApplicationParts). Without handlers (a test that runs
// without the program's parts) a call does nothing and answers false. Main thread only.
namespace KMApplicationCommands {

// Names of the actions that are always available, as set on their QAction's objectName.
inline constexpr const char* kCloseActionName = "close";
inline constexpr const char* kTerminateActionName = "terminate";

struct Handlers {
    // Runs an application command no window handles (New, Open, Quit, About, Preferences...).
    std::function<void(std::int32_t commandID)> perform;
    // The application's part of validating a command's item.
    std::function<void(KVCommandUIObject& command)> update;
    // Brings the navigator's tab of the index forward.
    std::function<void(std::int32_t tab)> showNavigatorTab;
    // Opens the file as a chosen recent document is opened.
    std::function<void(const std::string& path)> openPath;
    // Whether the program runs a conversion of the command line's files.
    std::function<bool()> isCommandLineConversion;
};

// Replaces the handlers and answers those it replaced; an empty one makes its call do nothing.
Handlers Install(Handlers handlers);
// Whether every handler is installed.
bool IsFilled();

void Perform(std::int32_t commandID);
void Update(KVCommandUIObject& command);
void ShowNavigatorTab(std::int32_t tab);
void OpenPath(const std::string& path);
bool IsCommandLineConversion();

}  // namespace KMApplicationCommands
