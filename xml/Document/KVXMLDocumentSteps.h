#pragma once
// KVXMLDocumentSteps: the top-level children of a native file, in their write and read orders.

#include <span>
#include <string>

class KVFolioDocument;
class KVSPDocument;
class KVTextXMLDocument;
class KVXML;
class KVXMLDocument;
class KVXMLText;

// What a step works on: the tree (cursor on the root, where every step leaves it), the codec of
// the text, the attached document and, for a screenplay, the same document as one.
struct KVXMLStepContext {
    KVTextXMLDocument& file;
    KVXML& xml;
    KVXMLText& codec;
    KVFolioDocument& document;
    KVSPDocument* screenplay;  // null for a rich text
};

// Which kinds of document have a step.
enum class KVXMLStepScope { kEveryDocument, kScreenplayOnly };

// One step of an order: the element it writes or reads (a name in parentheses for a step that
// is no element) and what does it.
struct KVXMLDocumentStep {
    const char* element;
    KVXMLStepScope scope;
    void (*run)(KVXMLStepContext& context);
};

namespace KVXMLDocumentSteps {

// The write order: the children appear in the file in this order.
std::span<const KVXMLDocumentStep> WriteOrder();
// The read order: each step finds its own child by name, so the file's order does not matter.
std::span<const KVXMLDocumentStep> ReadOrder();
// Runs, in order, the built steps the context's kind of document has.
void Run(std::span<const KVXMLDocumentStep> steps, KVXMLStepContext& context);
// Runs the built step of the element, when the order has one for the context's kind.
void RunStep(std::span<const KVXMLDocumentStep> steps, const std::string& element, KVXMLStepContext& context);

}  // namespace KVXMLDocumentSteps
