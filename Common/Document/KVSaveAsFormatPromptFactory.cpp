/*
 * Supplies the default factory and its default prompt; the format name is ignored here, and an
 * override can choose a prompt by it.
 */
#include "Common/Document/KVSaveAsFormatPromptFactory.h"

#include "Common/Document/KVSaveAsFormatPrompt.h"

std::unique_ptr<KVSaveAsFormatPrompt> KVSaveAsFormatPromptFactory::CreatePrompt(const std::string&) {
    return std::make_unique<KVSaveAsFormatPrompt>();
}

std::unique_ptr<KVSaveAsFormatPromptFactory> KVSaveAsFormatPromptFactory::Create() {
    return std::make_unique<KVSaveAsFormatPromptFactory>();
}
