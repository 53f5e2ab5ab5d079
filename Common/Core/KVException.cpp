#include "Common/Core/KVException.h"

namespace {
// The one process-wide message text, made when the program starts.
const std::string& NoDefaultPrinterMessage() {
    static const std::string message = "Missing default printer.";
    return message;
}
const std::string& sMakeAtStart = NoDefaultPrinterMessage();
}  // namespace

KVNoDefaultPrinterException::KVNoDefaultPrinterException() : std::logic_error(NoDefaultPrinterMessage()) {}
