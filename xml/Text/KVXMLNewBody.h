#pragma once
// KVXMLNewBody: the paragraphs every new list item body prints, printed once for them all.

#include <optional>
#include <string_view>

class KVXML;

// Most cards keep the empty body a new card has (KVAttributeValue::IsNewBody), and every such
// body prints the same paragraphs, which cost the writer as much as any other body's. They are
// printed once, from a new body of their own, and appended from then on wherever a document keeps
// children at the depth they were kept at (KVXML::AppendKept). Their tree, as a file that holds
// them parses, tells the reader that a body read from it is a new body. Kept for the process;
// any thread.
class KVXMLNewBody {
public:
    // Appends below the document's current element what KVXMLText::WriteParagraphs writes for a
    // new body: the kept bytes where the document can append them, otherwise written (and kept
    // where the document can).
    static void WriteParagraphs(KVXML& document);
    // Whether the current node of a parsed document is a list item's "Content" holding a new
    // body's paragraphs, printed as a native file prints them: reading it makes a new body. Told
    // from the element's bytes where the document holds them (`bytes`, as KVXML::GetElementBytes
    // answered them for the node, asked for once by a reader that reads them again), from its
    // tree where they cannot tell.
    static bool IsNewBodyElement(const KVXML& document, const std::optional<std::string_view>& bytes);
};
