#pragma once
// KVXMLCastListConversion: brings the cast list of a file of format version 1 up to date.

#include <string>

class KVScript;
class KVXML;

// Files of version 1 kept the automatic cast list with the page layout ("PageLayout" /
// "AutoCastList": "AutomaticallyGenerate", "CastListElement"). Unless the list was generated
// automatically into "Cast List" paragraphs, those become "General"; a list generated into another
// element has that element's paragraphs become "Cast List".
class KVXMLCastListConversion {
public:
    static constexpr const char* kCastListElement = "Cast List";
    static constexpr const char* kGeneralElement = "General";

    // With the cursor on the root; neither is owned.
    KVXMLCastListConversion(KVXML& document, KVScript& script) : mDocument(document), mScript(script) {}

    void Run();

private:
    struct Settings {
        bool automatic = true;
        std::string element = kCastListElement;
    };
    Settings ReadSettings() const;

    KVXML& mDocument;
    KVScript& mScript;
};
