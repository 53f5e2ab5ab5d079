/*
 * Reads the old cast list settings and runs the paragraph conversions they call for, none, one or
 * two.
 */
#include "xml/Document/KVXMLCastListConversion.h"

#include "script/Elements/KVElementUtils.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Values/KVXMLUtils.h"

KVXMLCastListConversion::Settings KVXMLCastListConversion::ReadSettings() const {
    Settings settings;
    KVXMLReadNode layout(mDocument, "PageLayout");
    // Without the node the defaults stand, automatic into "Cast List", and Run then converts
    // nothing.
    if (!layout.Exists()) return settings;
    KVXMLReadNode castList(mDocument, "AutoCastList");
    if (!castList.Exists()) return settings;
    settings.automatic = KVXMLUtils::ToBool(castList.GetAttribute("AutomaticallyGenerate"), true);
    const std::string element = castList.GetAttribute("CastListElement");
    if (!element.empty()) settings.element = element;
    return settings;
}

void KVXMLCastListConversion::Run() {
    const Settings settings = ReadSettings();
    const bool generatedIntoCastList = settings.automatic && settings.element == kCastListElement;
    // This must come first, or paragraphs just turned into "Cast List" would become "General" as
    // well. With automatic on and the element "Action", "Cast List" becomes "General", then
    // "Action" becomes "Cast List"; with automatic off, only the first conversion runs.
    if (!generatedIntoCastList)
        KVElementUtils::ConvertElementParagraphs(kCastListElement, kGeneralElement, mScript);
    if (settings.automatic && settings.element != kCastListElement) {
        KVElementUtils::ConvertElementParagraphs(settings.element, kCastListElement, mScript);
    }
}
