/*
 * Shows a format's export notice, made by the prompt factory, for as long as the preference stored
 * under the format's name allows it.
 */
#include "Common/Document/KVSaveAsFormatPrompt.h"

#include <memory>

#include "Common/Document/KVSaveAsFormatPromptFactory.h"
#include "Common/Prefs/KVPreferences.h"

std::string KVSaveAsFormatPrompt::GetPreferenceKey(const std::string& formatName) {
    return "Show Export To " + formatName;
}

void KVSaveAsFormatPrompt::ShowForFormat(const std::string& formatName) {
    std::unique_ptr<KVSaveAsFormatPrompt> prompt =
        KVSaveAsFormatPromptFactory::GetInstance().CreatePrompt(formatName);
    if (!prompt) return;
    const std::string key = GetPreferenceKey(formatName);
    KVPreferences preferences;
    bool show = true;
    preferences.GetBool(key, show);
    if (!show) return;
    prompt->Show();
    // The base prompt answers true, so false is stored and the next call returns before Show.
    preferences.SetBool(key, !prompt->GetDontShowAgain());
}
