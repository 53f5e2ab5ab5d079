/*
 * Holds the single installed handler, which this slot owns.
 */
#include "xml/Document/KVXMLTagDataHandler.h"

#include <utility>

namespace {

std::unique_ptr<KVXMLTagDataHandler>& InstalledHandler() {
    static std::unique_ptr<KVXMLTagDataHandler> handler;
    return handler;
}

}  // namespace

KVXMLTagDataHandler* KVXMLTagDataHandler::GetInstalled() {
    return InstalledHandler().get();
}

// The caller receives ownership of the previous handler; ignoring the result destroys it.
std::unique_ptr<KVXMLTagDataHandler> KVXMLTagDataHandler::Install(
    std::unique_ptr<KVXMLTagDataHandler> handler) {
    return std::exchange(InstalledHandler(), std::move(handler));
}
