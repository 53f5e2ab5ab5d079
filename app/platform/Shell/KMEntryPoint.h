#pragma once
// KMEntryPoint: the body of the program's main function.

#include <functional>
#include <iosfwd>

namespace KMEntryPoint {

// Makes the Qt application, registers the launch handler, makes the application object with
// the process arguments and runs the application; answers the process status.
int Main(int argc, char** argv);

// Runs `body` and answers its status; a failure that escapes it is reported (KVEntryFailure:
// `errorStream`, an alert, the usage event) and answers status 1.
int RunReportingFailures(const std::function<int()>& body, std::ostream& errorStream);

}  // namespace KMEntryPoint
