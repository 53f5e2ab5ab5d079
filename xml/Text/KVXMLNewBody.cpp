#include "xml/Text/KVXMLNewBody.h"

#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Common/Streams/KVMemObject.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Lists/KVAttributeValueContent.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Cursor/KVXMLSpace.h"
#include "xml/Text/KVXMLText.h"

namespace {

using BodyValue = KVAttributeValue<std::shared_ptr<KVFolioText>>;

void WriteNewBody(KVXML& document) {
    const BodyValue fresh;
    KVXMLText(document, fresh.GetValue().get()).WriteParagraphs();
}

std::mutex& KeptMutex() {
    static std::mutex mutex;
    return mutex;
}

// The paragraphs as the last document that could keep them kept them; null before.
std::shared_ptr<const KVXMLKeptChildren>& Kept() {
    static std::shared_ptr<const KVXMLKeptChildren> kept;
    return kept;
}

// The white space of XML.
constexpr std::string_view kWhiteSpace = " \t\r\n";

// A file's path to a list item's body, below its root.
const char* const kPath[] = {"ListItems", "ListItem", "Content"};

// The body's element of a file holding one list item with a new body, as the document kind of the
// day prints and parses it: a copy out of the parsed file (which keeps its parser) with its cursor
// on it, null when the kind cannot parse what it prints; the element's bytes as the file holds
// them; and whether its tree holds nothing but elements and white space.
struct ParsedNewBody {
    std::unique_ptr<KVXML> copy;
    std::string bytes;
    bool wordless = false;
};

// Whether every node below the document's current element is an element or a text of white space.
bool HoldsOnlyElementsAndWhiteSpace(KVXML& document) {
    if (!document.MoveToFirstChild()) return true;
    bool only = true;
    do {
        if (document.GetNodeType() == KVXML::kElementNode) {
            only = HoldsOnlyElementsAndWhiteSpace(document);
        } else {
            const std::string value = document.GetValue();
            only = document.GetNodeType() == KVXML::kTextNode &&
                   value.find_first_not_of(kWhiteSpace) == std::string::npos;
        }
    } while (only && document.MoveToNextSibling());
    document.MoveToParent();
    return only;
}

ParsedNewBody MakeParsedNewBody() {
    ParsedNewBody made;
    std::unique_ptr<KVXML> written = KVXMLFactory::GetInstance().CreateXML();
    written->CreateDocument("Korvel");
    for (const char* name : kPath) written->CreateChild(name);
    WriteNewBody(*written);
    const std::string file = written->SaveToString();
    std::unique_ptr<KVXML> parsed = KVXMLFactory::GetInstance().CreateXML();
    if (!parsed->LoadText(file)) return made;
    for (const char* name : kPath)
        if (!parsed->MoveToChild(name)) return made;
    std::unique_ptr<KVXML> copy = parsed->CopyCurrentNode();
    if (!copy->MoveToChild(kPath[std::size(kPath) - 1])) return made;
    made.wordless = HoldsOnlyElementsAndWhiteSpace(*copy);
    made.copy = std::move(copy);
    // The bytes as a file opened to be read gives them.
    KVMemObject block(static_cast<int>(file.size()));
    block.Write(file.data(), static_cast<int>(file.size()));
    std::unique_ptr<KVXML> opened = KVXMLFactory::GetInstance().LoadXML(block);
    if (!opened) return made;
    for (const char* name : kPath)
        if (!opened->MoveToChild(name)) return made;
    if (const std::optional<std::string_view> bytes = opened->GetElementBytes()) made.bytes = *bytes;
    return made;
}

// Whether an element's bytes (KVXML::GetElementBytes) surely hold a text of more than white space:
// read back from their end over the end tags and white space before them, a character of a text
// that is no reference (a reference ends in ";" and may stand for white space). No "<" stands in a
// tag's values, so from a tag's ">" the "<" before it begins the tag; a ">" of a text, a comment,
// CDATA section or instruction read as a tag's makes the answer false or tells of a node other
// than an element or a text, which a wordless tree holds neither.
bool EndsInWords(std::string_view bytes) {
    std::size_t end = bytes.size();
    while (end > 0 && bytes[end - 1] == '>') {
        const std::size_t start = bytes.rfind('<', end - 1);
        if (start == std::string_view::npos) return false;
        end = start;
        while (end > 0 && KVXMLSpace::IsSpace(static_cast<unsigned char>(bytes[end - 1]))) --end;
    }
    return end > 0 && bytes[end - 1] != ';';
}

}  // namespace

void KVXMLNewBody::WriteParagraphs(KVXML& document) {
    std::shared_ptr<const KVXMLKeptChildren> kept;
    {
        const std::lock_guard<std::mutex> lock(KeptMutex());
        kept = Kept();
    }
    if (kept && document.AppendKept(*kept)) return;
    std::unique_ptr<KVXMLKeptChildren> made = document.WriteKeeping(WriteNewBody);
    if (!made) return;
    const std::lock_guard<std::mutex> lock(KeptMutex());
    Kept() = std::move(made);
}

// The element's bytes, where the document holds them, tell most elements without their tree: the
// bytes a new body prints parse into its tree, and words in the bytes are none of a new body's.
bool KVXMLNewBody::IsNewBodyElement(const KVXML& document, const std::optional<std::string_view>& bytes) {
    static const ParsedNewBody parsed = MakeParsedNewBody();
    if (!parsed.copy) return false;
    if (bytes) {
        if (!parsed.bytes.empty() && *bytes == parsed.bytes) return true;
        if (parsed.wordless && EndsInWords(*bytes)) return false;
    }
    return document.IsSameTree(*parsed.copy);
}
