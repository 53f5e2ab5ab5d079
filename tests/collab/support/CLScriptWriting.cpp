/*
 * Swaps the global document factory for one whose documents all give the same fixed text, and puts
 * the former one back on destruction. The text exists once, shared from the factory to each
 * document it makes, until GetXMLText copies it out. Objects that overlap must end in the reverse
 * order of their making, or an older factory comes back too early.
 */
#include "tests/collab/support/CLScriptWriting.h"

#include <utility>

#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Document/KVXMLDocument.h"

namespace collabtest {

namespace {

// Writes the script text whatever the document holds: each writing makes one copy of it, as a
// document's own writing makes its text.
class ScriptText : public KVXMLDocument {
public:
    explicit ScriptText(std::shared_ptr<const std::string> script)
        : KVXMLDocument(KVXMLFactory::GetInstance().CreateXML()), mScript(std::move(script)) {}
    std::string GetXMLText() override { return *mScript; }
    std::string GetDocumentType() const override { return "Script"; }
    void Write() override {}
    void Read() override {}

private:
    std::shared_ptr<const std::string> mScript;
};

class ScriptWritingFactory : public KVXMLDocumentFactory {
public:
    explicit ScriptWritingFactory(std::string script)
        : mScript(std::make_shared<const std::string>(std::move(script))) {}
    // Which document is being saved makes no difference, so the argument is ignored.
    std::unique_ptr<KVXMLDocument> CreateForDocument(KVDocument*) override {
        return std::make_unique<ScriptText>(mScript);
    }

private:
    std::shared_ptr<const std::string> mScript;
};

}  // namespace

// For 2 the paragraphs end in "roof 0." and "roof 1."; zero or less gives a script with an empty
// Content.
std::string CLScriptText(int paragraphs) {
    std::string content;
    for (int i = 0; i < paragraphs; ++i)
        content += "<Paragraph Type=\"Action\"><Text>Rain falls on roof " + std::to_string(i) +
                   ".</Text></Paragraph>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvel DocumentType=\"Script\" Template=\"No\" "
           "Version=\"4\"><Content>" +
           content + "</Content></Korvel>\n";
}

// The exchange hands over ownership of the factory in use until now, which is kept for the
// destructor.
CLScriptWriting::CLScriptWriting(std::string script)
    : mPrevious(
          KVXMLDocumentFactory::ExchangeInstance(std::make_unique<ScriptWritingFactory>(std::move(script)))) {
}

CLScriptWriting::~CLScriptWriting() {
    KVXMLDocumentFactory::ExchangeInstance(std::move(mPrevious));
}

}  // namespace collabtest
