/*
 * Keeps one process-wide table of hooks by element name.
 */
#include "xml/Document/KVXMLScriptElementHooks.h"

#include <map>

namespace {

// Built on first use, so a hook can be installed during static initialisation.
std::map<std::string, KVXMLScriptElementHooks::Hook>& Hooks() {
    static std::map<std::string, KVXMLScriptElementHooks::Hook> hooks;
    return hooks;
}

}  // namespace

void KVXMLScriptElementHooks::Install(const std::string& element, Hook hook) {
    Hooks()[element] = hook;
}

void KVXMLScriptElementHooks::Uninstall(const std::string& element) {
    Hooks().erase(element);
}

// The pointer stays valid until that element is uninstalled; a replacement shows through it.
const KVXMLScriptElementHooks::Hook* KVXMLScriptElementHooks::Find(const std::string& element) {
    const auto found = Hooks().find(element);
    return found == Hooks().end() ? nullptr : &found->second;
}
