#pragma once
// KMEntryPoint: the body of the program's main function.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class KMKorvelApp;

namespace KMEntryPoint {

// Makes the Qt application, registers the launch handler, makes the application object with
// the process arguments and runs the application; answers the process status. For a program's
// own main function, which ends the process with EndProcess after it: the quit leaves what only
// frees memory to the process's end.
int Main(int argc, char** argv);
// The same, with `afterLaunch` run once right after did-finish-launching (the files named on the
// command line are open then): the entry of drivers that run the program's own launch.
int Main(int argc, char** argv, std::function<void()> afterLaunch);

// The application object as Main makes it once the Qt application (and with it the program's
// parts, KMApplicationParts) is there: over the program's document layer, with the process
// arguments. Its launch is will-finish-launching's.
std::unique_ptr<KMKorvelApp> CreateApplicationObject(std::vector<std::string> arguments);

// The program's last step, after Main: stores what the process's static objects would still store
// as they go (the application's preference record, settings a failed write kept), flushes the
// standard streams and ends the process with `status`, leaving its memory and static objects to
// the system instead of destroying them one by one. Only for a program's own main function.
[[noreturn]] void EndProcess(int status);

// Runs `body` and answers its status; a failure that escapes it is reported (KVEntryFailure:
// `errorStream`, an alert, the usage event) and answers status 1.
int RunReportingFailures(const std::function<int()>& body, std::ostream& errorStream);

}  // namespace KMEntryPoint
