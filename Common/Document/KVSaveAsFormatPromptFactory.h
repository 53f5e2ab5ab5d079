#pragma once
// KVSaveAsFormatPromptFactory: makes the export notices.

#include <memory>
#include <string>

#include "Common/Core/KVAbstractSingleton.h"

class KVSaveAsFormatPrompt;

// Replaceable singleton; without an installed creator the first use makes this base factory,
// which makes base prompts.
class KVSaveAsFormatPromptFactory : public KVAbstractSingleton<KVSaveAsFormatPromptFactory> {
public:
    ~KVSaveAsFormatPromptFactory() override = default;

    // A new prompt for the format, owned by the caller; never null.
    virtual std::unique_ptr<KVSaveAsFormatPrompt> CreatePrompt(const std::string& formatName);

    static std::unique_ptr<KVSaveAsFormatPromptFactory> Create();
};
