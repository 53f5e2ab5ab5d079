// The automatic cast-list settings of a document read from a file.

#include "script/Characters/KVCastListUtils.h"

#include "script/Elements/KVElementUtils.h"
#include "script/Script/KVScript.h"

// Applying the same settings twice would turn the paragraphs converted the first time back into
// General, so settings equal to the last applied ones change nothing.
void KVCastListUtils::ApplyAutoCastListSettings(bool generate, const std::string& elementName) {
    const KVScript::CastListSettings settings{generate, elementName};
    if (settings == mScript.GetAppliedCastListSettings()) return;
    const bool standard = generate && elementName == kCastListElementName;
    if (!standard)
        KVElementUtils::ConvertElementParagraphs(kCastListElementName, kReplacementElementName, mScript);
    if (generate && elementName != kCastListElementName)
        KVElementUtils::ConvertElementParagraphs(elementName, kCastListElementName, mScript);
    mScript.SetAppliedCastListSettings(settings);
}
