#pragma once
// KVUserLiason: the small signals a text gives its user outside any dialog.

#include <memory>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/Strings/KVString.h"

// The system beep and the prompt that offers a typed macro for confirmation. Reached through
// KVAbstractSingleton<KVUserLiason>::GetInstance; the platform layer installs the real one, and
// without it the null liaison made by Create does nothing. Main thread only.
class KVUserLiason : public KVAbstractSingleton<KVUserLiason> {
public:
    ~KVUserLiason() override = default;

    // A liaison that signals nothing.
    static std::unique_ptr<KVUserLiason> Create();

    virtual void Beep() {}
    // Shows the macro's text near the point (screen coordinates) until it is hidden; showing
    // again replaces the text and the place.
    virtual void ShowPendingMacroPrompt(const KVString& /*text*/,
                                        const KVGenericPoint<int>& /*screenPoint*/) {}
    virtual void HidePendingMacroPrompt() {}
};
