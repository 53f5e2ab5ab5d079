/*
 * Reads a parsed document straight from a flat table of nodes and attributes, with the cursor kept
 * as an index into it and -1 meaning no node. The first change or save copies the table into a
 * KVTreeXML through Tree(), which from then on holds the document and its cursor. Methods that can
 * meet either form therefore look for the tree before they touch the table. Handles given out by
 * the table stay usable after that copy, because mMade maps each table index to its tree node.
 * Copies and comparisons work on both forms and follow the table's child lists by FirstChild and
 * next until a negative index ends them.
 */
#include "xml/Cursor/detail/KVReadXML.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "Common/Streams/KVMemObject.h"
#include "Common/Strings/KVString.h"
#include "xml/Cursor/detail/KVTreeXML.h"
#include "xml/Cursor/detail/KVTreeXMLNode.h"
#include "xml/Cursor/detail/KVXMLElementEnd.h"
#include "xml/Cursor/detail/KVXercesXML.h"

namespace {

// A kind that KindName gives a name answers with that name; only when it gives an empty one does
// the name stored in the table count.
std::string_view NameOf(const KVTreeXMLFastReader::Parsed& parsed, const KVTreeXMLFastReader::Node& node) {
    const std::string_view kind = KVTreeXMLNode::KindName(node.type);
    return kind.empty() ? parsed.Name(node) : kind;
}

}  // namespace

// The cursor starts on the element child of node 0, the document node, and stays on node 0 when
// there is none.
KVReadXML::KVReadXML(KVTreeXMLFastReader::Parsed parsed) : mParsed(std::move(parsed)) {
    mCurrent = 0;
    for (std::int32_t child = mParsed.FirstChild(0); child >= 0; child = At(child).next)
        if (At(child).type == kElementNode) mCurrent = child;
}

KVReadXML::~KVReadXML() = default;

// Null has two meanings, told apart by refused: false means the common reader does not take these
// bytes and another parser may try, true means the document itself is turned down.
std::unique_ptr<KVReadXML> KVReadXML::ParseCommon(const KVMemObject& block, bool& refused) {
    refused = false;
    std::optional<KVTreeXMLFastReader::Parsed> parsed =
        KVTreeXMLFastReader::ParseCommon(block.GetData(), static_cast<std::size_t>(block.GetLength()));
    if (!parsed) return nullptr;
    refused = parsed->refused;
    if (refused) return nullptr;
    return std::unique_ptr<KVReadXML>(new KVReadXML(std::move(*parsed)));
}

// Works as ParseCommon does, but the block gives up its bytes only on success, so after a null
// return the caller still holds them.
std::unique_ptr<KVReadXML> KVReadXML::ParseTaking(KVMemObject& block, bool& refused) {
    refused = false;
    std::optional<KVTreeXMLFastReader::Parsed> parsed =
        KVTreeXMLFastReader::ParseInPlace(block.GetData(), static_cast<std::size_t>(block.GetLength()));
    if (!parsed) return nullptr;
    refused = parsed->refused;
    if (refused) return nullptr;
    // The table's places are in the block's bytes, which stay where they are.
    parsed->bytes = block.TakeData();
    // The table has to own the bytes by now, since its names and values are read from them for as
    // long as it lives.
    return std::unique_ptr<KVReadXML>(new KVReadXML(std::move(*parsed)));
}

// Turns a handle's pointer into its place in the table: a pointer to the fourth node gives 3. A
// null handle, or one that points outside the table, such as a tree's node, gives -1.
std::int32_t KVReadXML::IndexOf(KVXMLNodeHandle node) const {
    const auto* pointer = static_cast<const Node*>(node.Get());
    const Node* first = mParsed.nodes.data();
    if (!pointer || pointer < first || pointer >= first + mParsed.nodes.size()) return -1;
    return static_cast<std::int32_t>(pointer - first);
}

// Runs the copy once; later calls return the same tree. The cursor is carried over through mMade,
// which CopyToTree fills by table index, so a cursor on node 5 becomes mMade[5]. The table is
// kept, because IndexOf still needs it to recognise handles given out before the copy.
KVTreeXML& KVReadXML::Tree() {
    if (mTree) return *mTree;
    auto arena = std::make_unique<KVTreeXMLArena>();
    KVTreeXMLNode* document = KVTreeXMLFastReader::CopyToTree(*arena, mParsed, 0, &mMade);
    KVTreeXMLNode* current = mCurrent < 0 ? nullptr : mMade[static_cast<std::size_t>(mCurrent)];
    mTree = std::make_unique<KVTreeXML>();
    mTree->Adopt(std::move(arena), document, mParsed.declaration, current);
    // The tree's cursor is the one that counts now; -1 makes the table's cursor name no node.
    mCurrent = -1;
    return *mTree;
}

// Used when the new content owes nothing to the table. Table and mMade go together, so a handle of
// the old table is no longer mapped to any node.
void KVReadXML::ReplaceByTree(std::unique_ptr<KVTreeXML> tree) {
    mTree = std::move(tree);
    mCurrent = -1;
    mMade.clear();
    mParsed = {};
}

// ---- Changes: the tree's ---------------------------------------------------------------------

void KVReadXML::CreateDocument(const std::string& rootName) {
    // The table is dropped without being copied, as its content is about to be replaced anyway.
    if (!mTree) ReplaceByTree(std::make_unique<KVTreeXML>());
    mTree->CreateDocument(rootName);
}

// Saving is the tree's work too, so even a document that was only read is copied into a tree here,
// and later reads go there.
void KVReadXML::SaveAtPosition(KVOStream& stream) {
    Tree().SaveAtPosition(stream);
}

std::string KVReadXML::SaveToString() {
    return Tree().SaveToString();
}

void KVReadXML::SaveInPieces(const PieceSink& piece) {
    Tree().SaveInPieces(piece);
}

void KVReadXML::SaveInSharedPieces(const SharedPieceSink& piece) {
    Tree().SaveInSharedPieces(piece);
}

void KVReadXML::CreateChild(const std::string& name) {
    Tree().CreateChild(name);
}

void KVReadXML::AddText(const std::string& text) {
    Tree().AddText(text);
}

void KVReadXML::SetAttribute(const std::string& name, const std::string& value) {
    Tree().SetAttribute(name, value);
}

void KVReadXML::SetPlainAttribute(const std::string& name, const std::string& value) {
    Tree().SetPlainAttribute(name, value);
}

void KVReadXML::WriteStreamedChild(const std::string& name, const std::function<void(KVXML&)>& write) {
    Tree().WriteStreamedChild(name, write);
}

void KVReadXML::RemoveAttribute(const std::string& name) {
    Tree().RemoveAttribute(name);
}

bool KVReadXML::RemoveChild(const std::string& name) {
    return Tree().RemoveChild(name);
}

void KVReadXML::AppendCopyOf(const KVXML& other) {
    Tree().AppendCopyOf(other);
}

// A failed parse keeps the document and the cursor.
bool KVReadXML::Load(const KVMemObject& block) {
    if (mTree) return mTree->Load(block);
    // Parsed aside first: the table is given up only once the new tree has loaded.
    auto tree = std::make_unique<KVTreeXML>();
    if (!tree->Load(block)) return false;
    ReplaceByTree(std::move(tree));
    return true;
}

bool KVReadXML::CheckDocument(const KVMemObject& block, const std::string& schemaLocation) {
    return KVXercesXML::CheckAgainstSchema(block, schemaLocation);
}

// ---- Moving ------------------------------------------------------------------------------

KVXML* KVReadXML::Forwarded() const {
    return mTree.get();
}

bool KVReadXML::HasName(std::int32_t node, const std::string& name) const {
    return NameOf(mParsed, At(node)) == name;
}

std::string_view KVReadXML::NameText(std::int32_t node) const {
    return NameOf(mParsed, At(node));
}

// Looks through the element's own run of the shared attribute list, in order. The pointer returned
// leads into the table and is good only while the table is kept; null means no such attribute.
const KVTreeXMLFastReader::Attribute* KVReadXML::FindAttribute(std::int32_t node,
                                                               std::string_view name) const {
    const Node& element = At(node);
    const auto first = mParsed.attributes.begin() + element.FirstAttribute();
    for (auto at = first; at != first + element.AttributeCount(); ++at)
        if (mParsed.Name(*at) == name) return &*at;
    return nullptr;
}

bool KVReadXML::HasAttributeOf(std::int32_t node, const std::string& name) const {
    return FindAttribute(node, name) != nullptr;
}

// False is a firm answer, given by the table only for an element with no attributes. A missing
// node or another kind of node gives true, so that a caller does not skip the call that handles
// those cases.
bool KVReadXML::MayHaveAttributes() const {
    if (const KVXML* to = Forwarded()) return to->MayHaveAttributes();
    const Node* current = Current();
    return !current || current->type != kElementNode || current->AttributeCount() > 0;
}

// The table holds no attribute twice (the parse leaves such an element to the full parser), so
// each name is met once, as GetAttribute finds it.
bool KVReadXML::VisitAttributes(
    const std::function<void(std::string_view name, std::string_view value)>& visit) const {
    if (const KVXML* to = Forwarded()) return to->VisitAttributes(visit);
    const Node* current = Current();
    // False means there was no element to visit; an element without attributes gives true with no
    // call of visit.
    if (!current || current->type != kElementNode) return false;
    const auto first = mParsed.attributes.begin() + current->FirstAttribute();
    for (auto at = first; at != first + current->AttributeCount(); ++at)
        visit(mParsed.Name(*at), mParsed.Value(*at));
    return true;
}

// The view points into the table, without a copy. An absent attribute, a node that is not an
// element and an empty value all read as an empty view; only a missing current node throws.
std::optional<std::string_view> KVReadXML::GetAttributeInPlace(const std::string& name) const {
    if (const KVXML* to = Forwarded()) return to->GetAttributeInPlace(name);
    const Node* current = Current();
    if (!current) throw std::runtime_error("Accessing attribute from non-existent node.");
    if (current->type != kElementNode) return std::string_view();
    const KVTreeXMLFastReader::Attribute* attribute = FindAttribute(mCurrent, name);
    return attribute ? mParsed.Value(*attribute) : std::string_view();
}

std::string KVReadXML::AttributeOf(std::int32_t node, const std::string& name) const {
    const KVTreeXMLFastReader::Attribute* attribute = FindAttribute(node, name);
    return attribute ? std::string(mParsed.Value(*attribute)) : std::string();
}

// Without a tree, a handle the table does not know leaves the cursor on no node. With one, a
// handle from before the copy is translated, while one the tree gave out finds no index and is
// passed on as it is.
void KVReadXML::SetCurrentNode(KVXMLNodeHandle node) {
    const std::int32_t index = IndexOf(node);
    if (KVTreeXML* tree = FindTree()) {
        // A handle of the table's names the node the tree made of it.
        const bool made = index >= 0 && static_cast<std::size_t>(index) < mMade.size();
        tree->SetCurrentNode(made ? KVXMLNodeHandle(mMade[static_cast<std::size_t>(index)]) : node);
        return;
    }
    mCurrent = index;
}

// ---- Reading -----------------------------------------------------------------------------

std::unique_ptr<KVTreeXML> KVReadXML::CopyCurrentAsTree() const {
    if (const KVTreeXML* tree = FindTree()) {
        // The tree's own copy, its cursor moved onto the copied node.
        std::unique_ptr<KVXML> copy = tree->CopyCurrentNode();
        auto* copied = static_cast<KVTreeXML*>(copy.get());
        // The copied node stands second under the copy's root, after an empty text node, hence one
        // step down and one across. When a step fails, copy still owns the document and frees it.
        if (!copied->MoveToFirstChild() || !copied->MoveToNextSibling()) return nullptr;
        copy.release();
        return std::unique_ptr<KVTreeXML>(copied);
    }
    const std::int32_t node = CopiedNode();
    if (node < 0) return nullptr;
    auto arena = std::make_unique<KVTreeXMLArena>();
    // Here the copied node hangs directly under the document node, without the "root" element and
    // empty texts that CopyCurrentNode puts around it.
    KVTreeXMLNode* document = arena->Make(kDocumentNode, {});
    KVTreeXMLNode* copy = KVTreeXMLFastReader::CopyToTree(*arena, mParsed, node);
    document->Append(copy);
    auto tree = std::make_unique<KVTreeXML>();
    tree->Adopt(std::move(arena), document, {}, copy);
    return tree;
}

// The node a copy is made of: the cursor's own, or for the document node its first element child.
// Gives -1 when the cursor names no node or the document has no element.
std::int32_t KVReadXML::CopiedNode() const {
    if (mCurrent < 0 || At(mCurrent).type != kDocumentNode) return mCurrent;
    for (std::int32_t child = mParsed.FirstChild(mCurrent); child >= 0; child = At(child).next)
        if (At(child).type == kElementNode) return child;
    return -1;
}

// What a tree's copy holds (KVTreeXML::CopyCurrentNode), copied once, straight from the table.
std::unique_ptr<KVXML> KVReadXML::CopyCurrentNode() const {
    if (const KVTreeXML* tree = FindTree()) return tree->CopyCurrentNode();
    auto arena = std::make_unique<KVTreeXMLArena>();
    KVTreeXMLNode* document = arena->Make(kDocumentNode, {});
    KVTreeXMLNode* root = arena->Make(kElementNode, "root");
    document->Append(root);
    // With nothing to copy, the "root" element is left without children. Otherwise the copy stands
    // between two empty text nodes, the layout that CopyCurrentAsTree steps through.
    if (const std::int32_t node = CopiedNode(); node >= 0) {
        root->Append(arena->Make(kTextNode, {}));
        root->Append(KVTreeXMLFastReader::CopyToTree(*arena, mParsed, node));
        root->Append(arena->Make(kTextNode, {}));
    }
    auto copy = std::make_unique<KVTreeXML>();
    copy->Adopt(std::move(arena), document, {}, root);
    return copy;
}

// The element as it was written, from its "<" to its end. Only an unchanged document can answer,
// since a tree may differ from the input's bytes. For "<a>x</a>" at offset 10 the name is at 11,
// so start is 10, end is 18 and the view has 8 bytes.
std::optional<std::string_view> KVReadXML::GetElementBytes() const {
    if (FindTree() || mCurrent < 0 || At(mCurrent).type != kElementNode) return std::nullopt;
    const std::size_t end = KVXMLElementEnd::Find(mParsed, mCurrent);
    if (end == std::string_view::npos) return std::nullopt;
    // An element's name lies in the input's bytes, just after its "<".
    const std::size_t start = At(mCurrent).at - 1;
    return std::string_view(reinterpret_cast<const char*>(mParsed.data) + start, end - start);
}

// Order does not matter: a="1" b="2" equals b="2" a="1". With equal counts and no name twice in
// the table, finding each of its attributes in the tree is enough, and no search the other way is
// needed.
bool KVReadXML::SameAttributes(const Node& node, const KVTreeXMLNode& tree) const {
    if (static_cast<std::size_t>(node.AttributeCount()) != tree.attributes.size()) return false;
    const auto first = mParsed.attributes.begin() + node.FirstAttribute();
    for (auto at = first; at != first + node.AttributeCount(); ++at) {
        const std::string_view name = mParsed.Name(*at);
        const auto other =
            std::find_if(tree.attributes.begin(), tree.attributes.end(),
                         [&name](const KVTreeXMLNode::Attribute& a) { return a.first == name; });
        if (other == tree.attributes.end() || other->second != mParsed.Value(*at)) return false;
    }
    return true;
}

bool KVReadXML::SameTableAttributes(const Node& node, const Node& other) const {
    if (node.AttributeCount() != other.AttributeCount()) return false;
    const auto first = mParsed.attributes.begin() + node.FirstAttribute();
    const auto otherFirst = mParsed.attributes.begin() + other.FirstAttribute();
    const auto otherLast = otherFirst + other.AttributeCount();
    for (std::int32_t i = 0; i < node.AttributeCount(); ++i) {
        const KVTreeXMLFastReader::Attribute& at = first[i];
        // Repeated elements mostly list their attributes in the same order: try the same place first.
        const std::string_view name = mParsed.Name(at);
        // In range because the counts are equal. Only when the names at place i differ is the
        // whole run searched, and otherLast then means the name is missing, so it must be tested
        // before match is read.
        auto match = otherFirst + i;
        if (mParsed.Name(*match) != name)
            match = std::find_if(
                otherFirst, otherLast,
                [this, &name](const KVTreeXMLFastReader::Attribute& a) { return mParsed.Name(a) == name; });
        if (match == otherLast || mParsed.Value(*match) != mParsed.Value(at)) return false;
    }
    return true;
}

bool KVReadXML::SameTableChildren(std::int32_t node, std::int32_t other) const {
    std::int32_t x = mParsed.FirstChild(node);
    std::int32_t y = mParsed.FirstChild(other);
    for (; x >= 0 && y >= 0; x = At(x).next, y = At(y).next)
        if (!SameTableTree(x, y)) return false;
    // Both lists must run out together: with two children against three, the loop ends after two
    // equal pairs, x is negative but y is not, and the answer is false.
    return x < 0 && y < 0;
}

// Compares two nodes of this one table, descending through SameTableChildren. The cheap tests come
// first, so subtrees are walked only when kind, name, value and attributes already agree.
bool KVReadXML::SameTableTree(std::int32_t node, std::int32_t other) const {
    if (node == other) return true;
    const Node& a = At(node);
    const Node& b = At(other);
    return a.type == b.type && mParsed.Name(a) == mParsed.Name(b) && mParsed.Value(a) == mParsed.Value(b) &&
           SameTableAttributes(a, b) && SameTableChildren(node, other);
}

// Compares only what lies below the two nodes; their own names and attributes may differ. A handle
// that is not the table's gives false.
bool KVReadXML::HasSameChildrenAs(KVXMLNodeHandle other) const {
    // Once changed, the document is a tree whose handles this table does not know.
    if (FindTree() || mCurrent < 0) return false;
    const std::int32_t index = IndexOf(other);
    return index >= 0 && SameTableChildren(mCurrent, index);
}

// KVXML::IsSameTree between a node of the table's and one of a tree's.
bool KVReadXML::SameTree(std::int32_t index, const KVTreeXMLNode& tree) const {
    const Node& node = At(index);
    // A tree node marked as a fragment never equals a table node, whatever it holds.
    if (node.type != tree.type || tree.fragment || tree.name != mParsed.Name(node) ||
        tree.value != mParsed.Value(node) || !SameAttributes(node, tree))
        return false;
    std::int32_t x = mParsed.FirstChild(index);
    const KVTreeXMLNode* y = tree.first;
    for (; x >= 0 && y; x = At(x).next, y = y->next)
        if (!SameTree(x, *y)) return false;
    return x < 0 && !y;
}

bool KVReadXML::IsSameAsTreeNode(const KVTreeXMLNode& node) const {
    if (const KVTreeXML* tree = FindTree()) return tree->IsSameAsNode(node);
    return mCurrent >= 0 && SameTree(mCurrent, node);
}

// Picks the comparison by which form each side has: a tree on this side takes over, and a table on
// this side is compared with the other's current tree node. A side without a current node gives
// false when this side is a table.
bool KVReadXML::IsSameTree(const KVXML& other) const {
    if (const KVTreeXML* tree = FindTree()) return tree->IsSameTree(other);
    if (mCurrent < 0) return false;
    if (const auto* source = dynamic_cast<const KVTreeXML*>(&other)) {
        const KVTreeXMLNode* node = source->GetCurrentTreeNode();
        return node && SameTree(mCurrent, *node);
    }
    const auto* read = dynamic_cast<const KVReadXML*>(&other);
    if (!read) return false;
    // Turned round, so that the other document's tree does the comparing with this table as its
    // argument.
    if (read->FindTree()) return read->IsSameTree(*this);
    if (read->mCurrent < 0) return false;
    // Two tables have no direct comparison, as SameTableTree works within one table. The other's
    // node is copied into a tree that lives only for this call.
    KVTreeXMLArena arena;
    return SameTree(mCurrent, *KVTreeXMLFastReader::CopyToTree(arena, read->mParsed, read->mCurrent));
}
