/*
 * Makes paged scripts with the default elements and passes their text through the "Content" codec
 * in both directions. Write puts a text under a new "Korvel" root and serialises it. Read parses
 * such a document into a fresh script, so mScript stays untouched and a test can compare the two.
 * ReadContent only wraps bare paragraphs in the same two elements and hands them to Read.
 */
#include "tests/xml/support/XMLScriptFixture.h"

#include <vector>

#include "FolioText/Text/KVFolioText.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementUtils.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Text/KVSPXMLText.h"

namespace xmltest {

void XMLScriptFixture::SetUp() {
    SCScriptFixture::SetUp();
    mScript = MakePagedScript();
    mText = mScript->GetText();
}

void XMLScriptFixture::TearDown() {
    // The script was made over the base fixture's mDocument, so it is released before the base
    // tears down.
    mScript.reset();
    SCScriptFixture::TearDown();
}

std::unique_ptr<KVScript> XMLScriptFixture::MakePagedScript() {
    auto script = std::make_unique<KVScript>(mDocument);
    script->GetText()->SetPaperSize(8.5, 11.0);
    script->GetText()->SetPageView();
    std::vector<KVElement>& elements = script->GetElements().GetElements();
    KVElementUtils::AddDefaultElements(elements, KVShortcutKeys::kDigits);
    for (KVElement& element : elements)
        script->GetText()->DefineStyleSheet(element.GetFontSpec(), element.GetParagraphSpec(),
                                            KVFolioText::Redefinition::kKeep);
    return script;
}

std::string XMLScriptFixture::Write(KVSPText& text) {
    auto document = Create("Korvel");
    KVSPXMLText(*document, &text).WriteElement("Content", {});
    return Serialise(*document);
}

std::unique_ptr<KVScript> XMLScriptFixture::Read(const std::string& xml) {
    std::unique_ptr<KVScript> script = MakePagedScript();
    auto document = Parse(xml);
    KVSPXMLText(*document, script->GetText()).ReadElement("Content");
    return script;
}

std::unique_ptr<KVScript> XMLScriptFixture::ReadContent(const std::string& paragraphs) {
    return Read("<Korvel><Content>" + paragraphs + "</Content></Korvel>");
}

}  // namespace xmltest
