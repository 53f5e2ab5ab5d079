/*
 * Builds, copies, compares and saves an XML document held as linked nodes in an arena. Children
 * made under the cursor go through AppendToCurrent, which refuses what CanHold does not allow, and
 * saving walks from mDocument with KVTreeXMLWriter, into one string or in pieces. A streamed
 * element is printed at once by a KVStreamXML and stored as one fragment node, whose bytes later
 * saves, copies and kept children share. CreateDocument, Parse or Adopt must come first, as the
 * constructor leaves mDocument and mCurrent null.
 */
#include "xml/Cursor/detail/KVTreeXML.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamIMP.h"
#include "Common/Strings/KVString.h"
#include "xml/Cursor/detail/KVReadXML.h"
#include "xml/Cursor/detail/KVStreamXML.h"
#include "xml/Cursor/detail/KVTreeXMLEarlyBytes.h"
#include "xml/Cursor/detail/KVTreeXMLReader.h"
#include "xml/Cursor/detail/KVXMLChars.h"
#include "xml/Cursor/detail/KVXercesXML.h"

namespace {

constexpr int kEntityReferenceNode = kTreeXMLEntityReferenceNode;
constexpr int kProcessingInstructionNode = kTreeXMLProcessingInstructionNode;

// The codes and texts of the DOM's exceptions, which callers have always received.
constexpr int kHierarchyRequestError = 3;

// What a document's elements besides its streamed ones mostly take, in bytes.
constexpr std::size_t kUnstreamedReserve = 64 * 1024;

// The bytes the last streamed element of each name came to: the next one of the name (the next
// save's content) is printed into a text made once at about its size, not grown by copies.
std::size_t& LastStreamedSize(const std::string& name) {
    // One list per thread, so no lock is needed; a name met for the first time starts at size 0.
    thread_local std::vector<std::pair<std::string, std::size_t>> sizes;
    for (auto& [streamed, size] : sizes)
        if (streamed == name) return size;
    return sizes.emplace_back(name, 0).second;
}

[[noreturn]] void ThrowHierarchyError() {
    throw KVException("XML document error: An attempt was made to insert a node where it is not permitted",
                      kHierarchyRequestError);
}

void CheckName(const std::string& name) {
    CheckTreeXMLName(name);
}

std::string Cleaned(const std::string& text) {
    return IsPlainTreeXMLText(text) ? text : KVXMLChars::Clean(text);
}

// What the DOM lets a node of the kind hold.
bool CanHold(const KVTreeXMLNode& parent, int childType) {
    // A document node takes one element at most, besides comments and processing instructions.
    switch (parent.type) {
        case KVXML::kDocumentNode:
            if (childType == KVXML::kElementNode) {
                for (const KVTreeXMLNode* c = parent.first; c; c = c->next)
                    if (c->type == KVXML::kElementNode) return false;
                return true;
            }
            return childType == KVXML::kCommentNode || childType == kProcessingInstructionNode;
        case KVXML::kElementNode:
        case kEntityReferenceNode:
            // The fragment kind passes here too, which lets a streamed element, and the mark of
            // BytesBeforeNewChild, go below an element.
            return childType != KVXML::kDocumentNode;
        default:
            // Fragment nodes end up here as well: nothing can be added below a streamed element
            // once it is printed.
            return false;
    }
}

std::string NodeNameOf(const KVTreeXMLNode& node) {
    // The fixed name of the node's kind wins; the stored name counts only where the kind has none.
    const std::string_view kind = KVTreeXMLNode::KindName(node.type);
    return kind.empty() ? node.name : std::string(kind);
}

bool SameAttributes(const KVTreeXMLNode& a, const KVTreeXMLNode& b) {
    // With equal counts and no name twice in a node, looking up a's attributes in b is enough: x=1
    // y=2 equals y=2 x=1.
    if (a.attributes.size() != b.attributes.size()) return false;
    for (const KVTreeXMLNode::Attribute& attribute : a.attributes) {
        const std::string* other = b.FindAttribute(attribute.first);
        if (!other || *other != attribute.second) return false;
    }
    return true;
}

// The DOM's node equality: kinds, names, values, attributes in any order and children in order.
bool SameFragment(const KVTreeXMLNode& a, const KVTreeXMLNode& b) {
    // A node with printed bytes never equals one without them, even if both would save alike.
    if (!a.fragment || !b.fragment) return !a.fragment && !b.fragment;
    if (a.fragment->inserts.empty() && b.fragment->inserts.empty())
        return a.fragment->text == b.fragment->text;
    // The same bytes may be split differently between text and inserts, so both sides are joined
    // before they are compared.
    std::string x, y;
    a.fragment->AppendTo(x);
    b.fragment->AppendTo(y);
    return x == y;
}

bool SameTree(const KVTreeXMLNode& a, const KVTreeXMLNode& b) {
    if (a.type != b.type || a.name != b.name || a.value != b.value || !SameAttributes(a, b) ||
        !SameFragment(a, b))
        return false;
    const KVTreeXMLNode* x = a.first;
    const KVTreeXMLNode* y = b.first;
    for (; x && y; x = x->next, y = y->next)
        if (!SameTree(*x, *y)) return false;
    // Both lists must end together: two children against three leaves y set, and the trees differ.
    return !x && !y;
}

}  // namespace

KVTreeXML::KVTreeXML() : mArena(std::make_unique<KVTreeXMLArena>()) {}

// Defined here, where KVTreeXMLReader is a complete type; the header only declares it, and
// mReader's deleter needs the whole class.
KVTreeXML::~KVTreeXML() = default;

void KVTreeXML::ResetDocument() {
    // Clearing the arena ends the old nodes, so mDocument and mCurrent must both be set anew
    // before anything reads them.
    mArena->Clear();
    mDeclaration = {};
    mDocument = mArena->Make(kDocumentNode, {});
    mCurrent = mDocument;
}

void KVTreeXML::CreateDocument(const std::string& rootName) {
    // Checked before the reset, so a refused name leaves the old document in place.
    CheckName(rootName);
    ResetDocument();
    Node* root = mArena->Make(kElementNode, rootName);
    mDocument->Append(root);
    mCurrent = root;
}

// ---- Saving ------------------------------------------------------------------------------

std::string KVTreeXML::Serialize() const {
    if (!mDocument) throw KVException("The XML document could not be serialised", 1);
    std::string text;
    // A streamed element is most of a document: the text is made once at about its size.
    std::size_t streamed = 0;
    // Only fragments directly below the root element are counted; deeper ones just make the text
    // grow. Two of 3,000,000 and 200,000 bytes reserve 3,265,536 with the 65,536 added below.
    for (const Node* child = mDocument->first; child; child = child->next)
        for (const Node* node = child->first; node; node = node->next)
            if (node->fragment) streamed += node->fragment->Size();
    text.reserve(streamed + kUnstreamedReserve);
    KVTreeXMLWriter(text).WriteDocument(*mDocument, mDeclaration);
    return text;
}

void KVTreeXML::SaveAtPosition(KVOStream& stream) {
    // Written piece by piece, so the whole document is never joined in one string first, as
    // Serialize does.
    SaveInPieces([&stream](std::string_view bytes) {
        stream.WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
    });
}

std::string KVTreeXML::SaveToString() {
    return Serialize();
}

void KVTreeXML::SaveInPieces(const PieceSink& piece) {
    // The keeper is dropped here, so the sink must use or copy the bytes before it returns.
    SaveInSharedPieces(
        [&piece](std::string_view bytes, const std::shared_ptr<const void>&) { piece(bytes); });
}

// The bytes around the streamed elements are gathered in a small text, handed over without a
// keeper before each streamed element's own bytes (kept by its fragment) and at the end.
void KVTreeXML::SaveInSharedPieces(const SharedPieceSink& piece) {
    if (!mDocument) throw KVException("The XML document could not be serialised", 1);
    std::string text;
    text.reserve(kUnstreamedReserve);
    KVTreeXMLWriter(text, &piece).WriteDocument(*mDocument, mDeclaration);
    // What the writer gathered after the last streamed element. The null keeper tells the receiver
    // that these bytes end with this call.
    if (!text.empty()) piece(text, nullptr);
}

void KVTreeXML::SaveWhileMade(const std::function<void()>& make, const SaveInto& save, const PieceSink& piece,
                              const RestartSink& restart) {
    KVTreeXMLEarlyBytes early(piece);
    // Clears mEarly even when make throws, as it points to a local that is gone after this method.
    struct Scope {
        KVTreeXMLEarlyBytes*& early;
        ~Scope() { early = nullptr; }
    };
    {
        mEarly = &early;
        const Scope scope{mEarly};
        make();
    }
    // When no element went early there is nothing to match, and HandRest passes on the whole
    // document.
    if (early.HandRest(save)) return;
    // The receiver already holds bytes that no longer fit, so it must be told to start over before
    // the full save begins.
    restart();
    save(piece);
}

std::string KVTreeXML::BytesBeforeNewChild() {
    Node* mark = mArena->Make(kTreeXMLFragmentNode, {});
    AppendToCurrent(mark);
    std::string text;
    KVTreeXMLWriter(text).WriteDocumentBefore(*mDocument, mDeclaration, *mark);
    mark->Unlink();
    return text;
}

// ---- Building ----------------------------------------------------------------------------

void KVTreeXML::AppendToCurrent(Node* child) {
    // A refused child stays unlinked, and the arena still owns it.
    if (!mCurrent || !CanHold(*mCurrent, child->type)) ThrowHierarchyError();
    mCurrent->Append(child);
}

void KVTreeXML::CreateChild(const std::string& name) {
    KV_ASSERT(mCurrent != nullptr);
    CheckName(name);
    Node* child = mArena->Make(kElementNode, name);
    AppendToCurrent(child);
    // The cursor enters the new child only after the append succeeded; AddText and
    // WriteStreamedChild leave it on the parent.
    mCurrent = child;
}

void KVTreeXML::WriteStreamedChild(const std::string& name, const std::function<void(KVXML&)>& write) {
    KV_ASSERT(mCurrent != nullptr);
    CheckName(name);
    // Asked before the callback runs, so that no content is printed for a place that cannot hold
    // an element.
    if (!CanHold(*mCurrent, kElementNode)) ThrowHierarchyError();
    int level = 0;
    // Counts the steps up to the document node: 1 with the cursor on the root element, 2 on a
    // child of the root.
    for (const Node* node = mCurrent; node->parent; node = node->parent) ++level;
    const std::unique_ptr<KVStreamXML> stream = KVStreamXML::ForElement(name, level);
    // After an element of 1,600,000 bytes, the next one of its name gets room for 1,700,000.
    std::size_t& lastSize = LastStreamedSize(name);
    // A little over the last size: an edit since then has most often made the element longer.
    stream->ReserveText(lastSize + lastSize / 16);
    // Only the first streamed element goes early; Begin closes the way for later ones, which wait
    // for HandRest.
    KVTreeXMLEarlyBytes* const early = mEarly && mEarly->IsOpen() ? mEarly : nullptr;
    // The bytes before the element must reach the output first, so they are handed over before the
    // callback prints anything.
    if (early) stream->HandBytesEarly(&early->Begin(BytesBeforeNewChild()));
    write(*stream);
    // Appended only once it is whole: a failed write leaves the tree as it was.
    Node* child = mArena->Make(kTreeXMLFragmentNode, name);
    child->fragment = std::make_shared<const KVTreeXMLWriter::Fragment>(stream->Finish());
    // Set only for a whole element. If the callback throws after bytes went out, HandRest finds no
    // element and answers false, which leads to the restart.
    if (early) early->SetElement(child->fragment);
    lastSize = child->fragment->Size();
    AppendToCurrent(child);
}

namespace {

// A streamed element's bytes as printed at its depth, and its name.
struct KeptElement : KVXMLKeptChildren {
    std::string name;
    // Shared ownership keeps the bytes alive after the tree's nodes are gone, so the element can
    // also go into another KVTreeXML.
    std::shared_ptr<const KVTreeXMLWriter::Fragment> fragment;
    std::size_t GetSize() const override { return fragment->Size(); }
};

}  // namespace

std::unique_ptr<KVXMLKeptChildren> KVTreeXML::WriteStreamedChildKeeping(
    const std::string& name, const std::function<void(KVXML&)>& write) {
    WriteStreamedChild(name, write);
    auto kept = std::make_unique<KeptElement>();
    kept->name = name;
    // The cursor is still on the parent, so its last child is the element just written.
    kept->fragment = mCurrent->last->fragment;
    return kept;
}

bool KVTreeXML::AppendKeptChild(const KVXMLKeptChildren& kept) {
    // Elements kept by another kind of document fail this cast and are turned down with false.
    const auto* element = dynamic_cast<const KeptElement*>(&kept);
    if (!element || !mCurrent || !CanHold(*mCurrent, kElementNode)) return false;
    int level = 0;
    for (const Node* node = mCurrent; node->parent; node = node->parent) ++level;
    // The bytes carry the layout of the depth they were printed at: an element kept below the root
    // (level 1) is taken only where the level is 1 again.
    if (element->fragment->level != level) return false;
    Node* child = mArena->Make(kTreeXMLFragmentNode, element->name);
    child->fragment = element->fragment;
    AppendToCurrent(child);
    return true;
}

void KVTreeXML::AddText(const std::string& text) {
    KV_ASSERT(mCurrent != nullptr);
    AppendToCurrent(mArena->Make(kTextNode, {}, Cleaned(text)));
}

void KVTreeXML::SetAttribute(const std::string& name, const std::string& value) {
    // Silently does nothing off an element. A streamed element counts as off, although GetNodeType
    // calls it an element, since its start tag is already printed.
    if (!mCurrent || mCurrent->type != kElementNode) return;
    CheckName(name);
    mCurrent->SetAttribute(name, Cleaned(value));
}

// A plain value needs no cleaning, as a number's digits need none.
void KVTreeXML::SetPlainAttribute(const std::string& name, const std::string& value) {
    SetNumberAttribute(name, value);
}

void KVTreeXML::SetNumberAttribute(const std::string& name, std::string digits) {
    if (!mCurrent || mCurrent->type != kElementNode) return;
    CheckName(name);
    mCurrent->SetAttribute(name, std::move(digits));
}

// The source may live in another arena: names, values and attributes are copied into nodes of this
// one, while a fragment is shared.
KVTreeXMLNode* KVTreeXML::CopyOf(const Node& source) {
    Node* top = mArena->Make(source.type, source.name, source.value);
    top->attributes = source.attributes;
    top->fragment = source.fragment;
    std::vector<std::pair<const Node*, Node*>> pending{{&source, top}};
    // A list of open work instead of recursion, so depth costs no stack. All children of a node
    // are appended in one go, so the order in which pending nodes are taken does not change the
    // result.
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        for (const Node* child = from->first; child; child = child->next) {
            Node* copy = mArena->Make(child->type, child->name, child->value);
            copy->attributes = child->attributes;
            copy->fragment = child->fragment;
            to->Append(copy);
            if (child->first) pending.emplace_back(child, copy);
        }
    }
    return top;
}

void KVTreeXML::AppendCopyOf(const KVXML& other) {
    if (const auto* read = dynamic_cast<const KVReadXML*>(&other)) {
        // A document being read gives its node as a tree.
        if (const std::unique_ptr<KVTreeXML> copy = read->CopyCurrentAsTree()) AppendCopyOf(*copy);
        return;
    }
    const auto* source = dynamic_cast<const KVTreeXML*>(&other);
    if (!source || !source->mCurrent || !mCurrent) return;
    const Node* node = source->mCurrent;
    // A document node cannot go below another node, so its first element stands in for it; without
    // one nothing is added.
    if (node->type == kDocumentNode) {
        node = nullptr;
        for (const Node* child = source->mCurrent->first; child && !node; child = child->next)
            if (child->type == kElementNode) node = child;
        if (!node) return;
    }
    AppendToCurrent(mArena->Make(kTextNode, {}));
    // The copy is finished before it is linked in, so copying the current node into itself ends.
    // With the empty texts around it, three children are added.
    AppendToCurrent(CopyOf(*node));
    AppendToCurrent(mArena->Make(kTextNode, {}));
}

std::unique_ptr<KVXML> KVTreeXML::CopyCurrentNode() const {
    auto copy = std::make_unique<KVTreeXML>();
    // The copy sits inside this wrapper element, and the returned document's cursor is on the
    // wrapper, not on the copied node.
    copy->CreateDocument("root");
    copy->AppendCopyOf(*this);
    return copy;
}

// ---- Loading -----------------------------------------------------------------------------

bool KVTreeXML::Parse(const void* bytes, std::size_t count) {
    // Made at the first parse and kept for the next ones.
    if (!mReader) mReader = std::make_unique<KVTreeXMLReader>();
    KVTreeXMLReader::Parsed parsed = mReader->Parse(bytes, count);
    // Nothing has been replaced yet, so a failed parse keeps the old document and cursor.
    if (!parsed.document) return false;
    Node* root = parsed.document;
    for (Node* child = parsed.document->first; child; child = child->next)
        if (child->type == kElementNode) root = child;
    // The arena moves along with the document, as it owns the nodes that both pointers refer to.
    Adopt(std::move(parsed.arena), parsed.document, parsed.declaration, root);
    return true;
}

void KVTreeXML::Adopt(std::unique_ptr<KVTreeXMLArena> arena, KVTreeXMLNode* document,
                      const KVTreeXMLWriter::Declaration& declaration, KVTreeXMLNode* current) {
    // This frees the old arena and its nodes, so node pointers taken from the former document end
    // here.
    mArena = std::move(arena);
    mDeclaration = declaration;
    mDocument = document;
    mCurrent = current;
}

bool KVTreeXML::CheckDocument(const KVMemObject& block, const std::string& schemaLocation) {
    // Checks the bytes of the given block, not the tree held here.
    return KVXercesXML::CheckAgainstSchema(block, schemaLocation);
}

// ---- Moving ------------------------------------------------------------------------------

bool KVTreeXML::HasName(const Node* node, const std::string& name) {
    return NodeNameOf(*node) == name;
}

std::string KVTreeXML::NameText(const Node* node) {
    return NodeNameOf(*node);
}

std::string KVTreeXML::AttributeOf(const Node* node, const std::string& name) {
    const std::string* value = node->FindAttribute(name);
    // A missing attribute and an empty one both give an empty string; HasAttributeOf tells them
    // apart.
    return value ? *value : std::string();
}

// ---- Reading -----------------------------------------------------------------------------

bool KVTreeXML::IsSameTree(const KVXML& other) const {
    if (const auto* read = dynamic_cast<const KVReadXML*>(&other))
        return mCurrent && read->IsSameAsTreeNode(*mCurrent);
    const auto* source = dynamic_cast<const KVTreeXML*>(&other);
    // Without a cursor on both sides the answer is false, even when neither has one.
    if (!source || !source->mCurrent || !mCurrent) return false;
    return SameTree(*mCurrent, *source->mCurrent);
}

bool KVTreeXML::IsSameAsNode(const KVTreeXMLNode& node) const {
    return mCurrent && SameTree(*mCurrent, node);
}

// A streamed element is an element to its callers.
int KVTreeXML::GetNodeType() const {
    if (mCurrent && mCurrent->type == kTreeXMLFragmentNode) return kElementNode;
    return mCurrent ? mCurrent->type : 0;
}
