#pragma once
// KVXML: an XML document held in memory with a cursor on one of its nodes.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "xml/Cursor/KVXMLNodeHandle.h"

class KVMemObject;
class KVOStream;

// Children a writer appended below an element, kept by the document that wrote them
// (KVXML::KeepChildren) so that the same can be appended again, there or in a later document of
// its kind, without writing it again.
class KVXMLKeptChildren {
public:
    KVXMLKeptChildren() = default;
    KVXMLKeptChildren(const KVXMLKeptChildren&) = delete;
    KVXMLKeptChildren& operator=(const KVXMLKeptChildren&) = delete;
    virtual ~KVXMLKeptChildren() = default;
    // The bytes they append (0 when not known), so that a writer appending many can make room
    // for them at once (KVXML::ReserveText).
    virtual std::size_t GetSize() const { return 0; }
};

// An element of a fixed shape, appended in one call (KVXML::AddFlatChild): its attributes in the
// order given, then its children, each an element `childName` holding one text that needs
// neither cleaning nor escaping (an id's text, a number). Many elements of one kind (the tags of a
// file) are written this way at a fraction of the cost of the calls one at a time.
struct KVXMLFlatElement {
    struct Attribute {
        const std::string* name;
        std::string_view value;
        // Whether the value is known to need neither cleaning nor escaping (SetPlainAttribute).
        bool plain = false;
    };
    const std::string& name;
    std::span<const Attribute> attributes;
    // Null when there are no children.
    const std::string* childName = nullptr;
    std::span<const std::string_view> childTexts = {};
};

// The one interface through which document files, clipboard fragments and stored user data are
// read and written; node readers and writers never see the XML library. Names, values and texts
// are UTF-8. Text and attribute values lose the characters XML 1.0 does not allow. The cursor may
// stand on an element, a text node or (above the root) the document node; the operations marked
// "element only" do nothing or answer empty/false elsewhere. Made by KVXMLFactory::CreateXML.
// Used by one thread at a time.
class KVXML {
public:
    // The node type codes of the W3C DOM that callers test.
    enum NodeType : int {
        kElementNode = 1,
        kAttributeNode = 2,
        kTextNode = 3,
        kCDATASectionNode = 4,
        kCommentNode = 8,
        kDocumentNode = 9,
    };

    KVXML() = default;
    KVXML(const KVXML&) = delete;
    KVXML& operator=(const KVXML&) = delete;
    virtual ~KVXML() = default;

    // Replaces the document by a new one whose root element has the name; the cursor goes there.
    virtual void CreateDocument(const std::string& rootName) = 0;
    // Serialises the whole document into memory, then writes it from position 0 of the stream;
    // the stream ends with the document (a longer old content leaves no tail). This default is
    // Save, for a document whose serialisation is made in memory anyway.
    virtual void SaveBuffered(KVOStream& stream);
    // Serialises the whole document as UTF-8 from position 0 of the stream; the stream ends with
    // the document (a longer old content leaves no tail). This default is SaveAtPosition from 0.
    virtual void Save(KVOStream& stream);
    // Serialises the whole document as UTF-8 at the stream's current position.
    virtual void SaveAtPosition(KVOStream& stream) = 0;
    // The whole document serialised as UTF-8, the bytes Save writes.
    virtual std::string SaveToString() = 0;
    // Takes over bytes of a serialisation in order; valid during the call only.
    using PieceSink = std::function<void(std::string_view bytes)>;
    // SaveToString's bytes handed to `piece` in order, in pieces: a streamed element's bytes go
    // as they were made, without a copy into a text of the whole document. Throws as
    // SaveToString does; the default hands over SaveToString whole.
    virtual void SaveInPieces(const PieceSink& piece);
    // Takes over bytes of a serialisation in order with what keeps them: bytes made once and
    // never changed afterwards (a streamed or kept element's) stay valid and as they are, on any
    // thread, while `keeper` is held; with a null keeper they are valid during the call only.
    using SharedPieceSink =
        std::function<void(std::string_view bytes, const std::shared_ptr<const void>& keeper)>;
    // SaveInPieces's bytes, each streamed element's with its keeper, so that a save finished on
    // another thread writes them from where they lie rather than from a copy. This default hands
    // SaveInPieces's pieces without keepers.
    virtual void SaveInSharedPieces(const SharedPieceSink& piece);
    // Drops every byte handed to a PieceSink so far: the serialisation starts again.
    using RestartSink = std::function<void()>;
    // Makes the document (`make` writes it through this document) and hands its bytes to `piece`
    // as `save` hands them afterwards (SaveInPieces, or a caller's own serialisation of this
    // document, to the sink it is given). A document that streams its large elements hands the
    // first one's bytes, and every byte before it, while `make` writes them, so that a file takes
    // them meanwhile; should the saved bytes not begin with those handed early (a node before the
    // element changed later, a failed write the caller went past, another serialisation),
    // `restart` is called and `save` hands everything again. The default makes, then saves.
    using SaveInto = std::function<void(const PieceSink& piece)>;
    virtual void SaveWhileMade(const std::function<void()>& make, const SaveInto& save,
                               const PieceSink& piece, const RestartSink& restart);

    // Appends a new element as the last child of the current node and makes it current.
    virtual void CreateChild(const std::string& name) = 0;
    // Appends the cleaned text as a new last text child; the cursor stays.
    virtual void AddText(const std::string& text) = 0;
    // As AddText with the UTF-8 form of the UTF-16 units (a lone surrogate becomes U+FFFD), so
    // that a document that prints as it goes can write a text's units without a UTF-8 copy. This
    // default converts them and calls AddText.
    virtual void AddUTF16Text(std::u16string_view units);
    // As AddUTF16Text with the parts' units one after the other, as one text child: for units
    // read in place from the several blocks they lie in. This default joins them first.
    virtual void AddUTF16TextParts(std::span<const std::u16string_view> parts);
    // Element only: sets the attribute to the cleaned value.
    virtual void SetAttribute(const std::string& name, const std::string& value) = 0;
    // Element only: sets the attribute to the number's decimal text. This default is
    // SetPlainAttribute, as digits and a minus need neither cleaning nor escaping.
    virtual void SetIntAttribute(const std::string& name, int value);
    virtual void SetLongAttribute(const std::string& name, long value);
    // Element only: sets the attribute to a value the caller knows needs neither cleaning nor
    // escaping (ASCII letters, digits and "-,.+" only: an id's text, a number, a fixed name), so
    // that a document may take it as it is. This default is SetAttribute.
    virtual void SetPlainAttribute(const std::string& name, const std::string& value);
    // Appends an element holding only the text, which the caller knows needs neither cleaning nor
    // escaping (as a value for SetPlainAttribute: an id's text, a number); the cursor stays. A
    // document may print it in one step. This default is CreateChild, AddText and MoveToParent.
    virtual void AddPlainTextChild(const std::string& name, std::string_view text);
    // Appends the element as the last child of the current node; the cursor stays. A document may
    // print it in one step. This default is CreateChild, the attributes, AddPlainTextChild for each
    // child and MoveToParent.
    virtual void AddFlatChild(const KVXMLFlatElement& element);
    // Tells that about `bytes` of text are to be appended below the current element, so that a
    // document that prints as it goes makes room for them at once. This default does nothing.
    virtual void ReserveText(std::size_t bytes);
    // Appends the named element as the last child of the current node, has `write` fill it through
    // the document it is handed (its cursor on the new element), and returns the cursor here. This
    // default builds the element in this document; a document that can writes it straight into
    // its text instead, through a document that only builds (every attribute of an element before
    // its first child, no reading, moving or removing).
    virtual void WriteStreamedChild(const std::string& name, const std::function<void(KVXML&)>& write);
    // What `write` appends below the current element (through the document it is handed), kept to
    // be appended again by AppendKept; nothing is appended here. Null (the default) when this
    // document keeps no children. The kept children outlive the document: a later document of the
    // same kind (the next save's) appends them as well.
    virtual std::unique_ptr<KVXMLKeptChildren> KeepChildren(const std::function<void(KVXML&)>& write);
    // Appends kept children below the current element, as `write` appended them; false, with
    // nothing appended, when a document of this kind did not keep them at this depth.
    virtual bool AppendKept(const KVXMLKeptChildren& kept);
    // Has `write` append below the current element, through KeepChildren and AppendKept where this
    // document keeps children, and answers what it kept; otherwise writes here directly and
    // answers null.
    std::unique_ptr<KVXMLKeptChildren> WriteKeeping(const std::function<void(KVXML&)>& write);
    // As WriteStreamedChild, and answers the element written, kept to be appended again by
    // AppendKeptChild (here, or in a later document of this kind at the same depth). This default
    // builds the element as WriteStreamedChild does and answers null.
    virtual std::unique_ptr<KVXMLKeptChildren> WriteStreamedChildKeeping(
        const std::string& name, const std::function<void(KVXML&)>& write);
    // Appends an element kept by WriteStreamedChildKeeping as the last child of the current node;
    // false, with nothing appended, when a document of this kind did not keep it at this depth.
    virtual bool AppendKeptChild(const KVXMLKeptChildren& kept);

    // Moves to the parent node; false (cursor unchanged) when there is none.
    virtual bool MoveToParent() = 0;
    virtual bool HasParent() const = 0;
    virtual KVXMLNodeHandle GetCurrentNode() const = 0;
    virtual void SetCurrentNode(KVXMLNodeHandle node) = 0;
    // Element only.
    virtual void RemoveAttribute(const std::string& name) = 0;
    // Removes and frees the first child node with the name; false when there is none.
    virtual bool RemoveChild(const std::string& name) = 0;

    // Parses the block's bytes; on success the parsed document replaces the old one and the
    // cursor goes to its root element. A parse with errors answers false and keeps the old
    // document and cursor, and so does a document with a document type (the format has none, and
    // its entities could expand without bound) or one past the parse limits (an input over
    // 256 MB, an attribute over 1 MB, more than four million nodes, memory past a budget of its size).
    virtual bool Load(const KVMemObject& block) = 0;
    // As Load, over the bytes of a text. This default copies them into a block for Load.
    virtual bool LoadText(const std::string& text);
    // Checks the bytes against a schema in a separate parser and keeps nothing; true when no
    // warning or error was reported. Only a schema file bundled with the program is read (see
    // KVXMLFactory::SetSchemaFolder); any other location, and every external entity, fails or
    // reads as empty.
    virtual bool CheckDocument(const KVMemObject& block, const std::string& schemaLocation) = 0;

    // Moves to the first child (of any kind) with the name; false (cursor unchanged) when none.
    virtual bool MoveToChild(const std::string& name) = 0;
    virtual bool MoveToFirstChild() = 0;
    // Among the current node and its siblings: itself when it has the name, else the nearest
    // following sibling with it, else the nearest preceding one; false (unchanged) when none.
    virtual bool MoveToSibling(const std::string& name) = 0;
    virtual bool MoveToNextSiblingNamed(const std::string& name) = 0;
    virtual bool MoveToNextSibling() = 0;
    // Element only.
    virtual bool HasAttribute(const std::string& name) const = 0;
    // Element only: false when the element surely has no attribute at all, so that a reader of
    // many optional attributes (most elements have none) can skip asking for each. This default
    // cannot tell and answers true.
    virtual bool MayHaveAttributes() const { return true; }
    // Element only: calls `visit` with each attribute's name and value in document order and
    // answers true, so that a reader of many optional attributes reads the few an element has in
    // one pass. This default cannot list them: it calls nothing and answers false, and the caller
    // asks for each by name.
    virtual bool VisitAttributes(
        const std::function<void(std::string_view name, std::string_view value)>& /*visit*/) const {
        return false;
    }
    virtual bool HasPreviousSiblingOfType(int nodeType) const = 0;
    virtual bool HasPreviousSiblingNamed(const std::string& name) const = 0;

    // The value of the first child text node that is not empty; empty when there is none.
    virtual std::string GetText() const = 0;
    // GetText's text where the document holds it, for a reader that takes it without a copy:
    // valid until the document changes. Nothing when the document cannot tell it so (this
    // default); the caller then asks GetText.
    virtual std::optional<std::string_view> GetTextInPlace() const { return std::nullopt; }
    // The current node's own value (the text of a text node).
    virtual std::string GetValue() const = 0;
    // Element only: the attribute's value, empty when missing. Throws std::runtime_error
    // "Accessing attribute from non-existent node." when there is no current node.
    virtual std::string GetAttribute(const std::string& name) const = 0;
    // GetAttribute's value where the document holds it, for a reader that takes it without a copy:
    // valid until the document changes; empty when missing. Nothing when the document cannot tell
    // it so (this default); the caller then asks GetAttribute.
    virtual std::optional<std::string_view> GetAttributeInPlace(const std::string& /*name*/) const {
        return std::nullopt;
    }
    // The attribute's leading decimal integer; -1 when it has none (a missing one included).
    // Both are read from GetAttribute's text.
    int GetIntAttribute(const std::string& name) const;
    // The attribute's leading decimal integer; 0 when it has none.
    long GetLongAttribute(const std::string& name) const;

    // The number of element nodes in the whole document.
    virtual int CountElements() const = 0;
    // Steps the cursor to the next node in document order (first child, else next sibling, else
    // the next sibling of the nearest ancestor that has one). False, with the cursor unchanged,
    // when the current node is the last node of the document.
    virtual bool MoveToNextNode() = 0;
    // The root element; the cursor does not move.
    virtual KVXMLNodeHandle GetRootNode() const = 0;
    // A new document whose root "root" holds an empty text, a deep copy of the current node and
    // another empty text. The caller owns it.
    virtual std::unique_ptr<KVXML> CopyCurrentNode() const = 0;
    // The current element's bytes as the parsed input holds them, from the "<" of its start tag
    // to the ">" that ends it (UTF-8), for a reader that keeps an element unread: parsed on their
    // own they give the element's tree. Valid until the document changes. Nothing (this default)
    // from a document that does not hold its input's bytes (one built, changed, or parsed by the
    // full parser); the caller then copies the node (CopyCurrentNode).
    virtual std::optional<std::string_view> GetElementBytes() const { return std::nullopt; }
    // Appends an empty text, a deep copy of the other document's current node and an empty text
    // to the current node; the cursor does not move. Nothing when `other` is of another kind.
    virtual void AppendCopyOf(const KVXML& other) = 0;
    // Appends the child elements of the element whose bytes are given (an element of a parsed
    // file, GetElementBytes) to the current element as their bytes stand there, and answers true,
    // when those are exactly what AppendCopyOf would print for each (the white space between them
    // left out as a copy leaves it). False, with nothing appended, from a document that cannot
    // tell (this default) or for bytes it would print otherwise; the caller then appends copies.
    virtual bool AppendChildrenAsPrinted(std::string_view /*elementBytes*/) { return false; }
    // Whether the current node and the other document's current node are equal trees: the same
    // names, attributes (in any order), texts and children in order. False for another kind.
    virtual bool IsSameTree(const KVXML& other) const = 0;
    // Whether the current node's children and those of the other node of this document are equal
    // trees in order (as IsSameTree), whatever the two nodes' own names and attributes: a reader's
    // way to tell a repeated element without copying it. False for a node of another document, and
    // where a kind of document cannot tell without copying (the caller then reads the node).
    virtual bool HasSameChildrenAs(KVXMLNodeHandle /*other*/) const { return false; }
    virtual int GetNodeType() const = 0;
    // The tag of an element; "#text" for a text node, as the DOM names them.
    virtual std::string GetNodeName() const = 0;
    // The same where the document holds it, without a copy; nothing from a document that cannot
    // tell it so (GetNodeName then answers).
    virtual std::optional<std::string_view> GetNodeNameInPlace() const { return std::nullopt; }
    // Whether the current node's name is `name`, compared where the document holds it when it
    // can tell it so (a copy of the name only otherwise).
    bool IsNodeNamed(std::string_view name) const {
        if (const std::optional<std::string_view> held = GetNodeNameInPlace()) return *held == name;
        return GetNodeName() == name;
    }
};
