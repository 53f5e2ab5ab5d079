#pragma once
// The fixture of the tests that write a screenplay text as "Content" and read it back.

#include <memory>
#include <string>

#include "tests/script/support/SCScriptFixture.h"

class KVScript;
class KVSPText;

namespace xmltest {

// Holds a paged script (mScript, its text mText) with the default elements on a letter page, their
// style sheets defined for it, as a new script has them.
class XMLScriptFixture : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new script of that kind.
    std::unique_ptr<KVScript> MakePagedScript();
    // The text written as "Content" into a new "Korvel" document, serialised.
    static std::string Write(KVSPText& text);
    // A new script whose text is read from the "Content" of the document text.
    std::unique_ptr<KVScript> Read(const std::string& xml);
    // The same over the paragraph elements of a "Content".
    std::unique_ptr<KVScript> ReadContent(const std::string& paragraphs);

    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
};

}  // namespace xmltest
