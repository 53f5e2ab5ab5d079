#pragma once
// KVXMLLinkedCursor: the cursor's moves over nodes linked to their parent, children and siblings,
// and KVXMLLinkedTree: the changes of a document that holds such nodes itself.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Common/Streams/KVMemObject.h"
#include "xml/Cursor/KVXML.h"

// The tree's nodes, the parsed table's and the DOM's are each linked to their parent, first child
// and next and previous siblings; the cursor moves over them, finds children and siblings by name
// and reads texts the same way whatever holds the links, so those calls are written once here.
// `Document` (the class deriving from this one) answers for its `NodeRef` (a pointer or an index,
// `Document::kNoNode` for none), befriending this class:
//   NodeRef CursorNode() const;  void PlaceCursor(NodeRef node);  NodeRef DocumentNode() const;
//   NodeRef ParentOf(NodeRef), FirstChildOf(NodeRef), NextOf(NodeRef), PreviousOf(NodeRef) const;
//   int TypeOf(NodeRef) const;  bool HasText(NodeRef) const;  std::string TextOf(NodeRef) const;
//   KVXMLNodeHandle HandleOf(NodeRef) const;  ValueOf(NodeRef), NameText(NodeRef): the node's
//   value and its name (the DOM's: "#text" for a text) as std::string;
//   NameKey(const std::string&) const: a name as the document compares it, made once a call;
//   bool HasName(NodeRef, const Key&) const;
//   bool HasAttributeOf(NodeRef element, const Key&) const, and AttributeOf(NodeRef element,
//   const Key&): the attribute's value, empty when it has none;
//   KVXML* Forwarded() const: the document every call goes to instead; null when none.
template <class Document, class NodeRef>
class KVXMLLinkedCursor : public KVXML {
public:
    bool MoveToParent() override {
        if (KVXML* to = Self().Forwarded()) return to->MoveToParent();
        const NodeRef at = Self().CursorNode();
        return IsNode(at) && MoveTo(Self().ParentOf(at));
    }

    bool HasParent() const override {
        if (const KVXML* to = Self().Forwarded()) return to->HasParent();
        const NodeRef at = Self().CursorNode();
        return IsNode(at) && IsNode(Self().ParentOf(at));
    }

    bool MoveToChild(const std::string& name) override {
        if (KVXML* to = Self().Forwarded()) return to->MoveToChild(name);
        return MoveTo(FindChild(name));
    }

    bool MoveToFirstChild() override {
        if (KVXML* to = Self().Forwarded()) return to->MoveToFirstChild();
        const NodeRef at = Self().CursorNode();
        return IsNode(at) && MoveTo(Self().FirstChildOf(at));
    }

    bool MoveToSibling(const std::string& name) override {
        if (KVXML* to = Self().Forwarded()) return to->MoveToSibling(name);
        const NodeRef at = Self().CursorNode();
        if (!IsNode(at)) return false;
        const auto& key = Self().NameKey(name);
        if (Self().HasName(at, key)) return true;
        if (MoveTo(FindAfter(at, key))) return true;
        for (NodeRef node = Self().PreviousOf(at); IsNode(node); node = Self().PreviousOf(node))
            if (Self().HasName(node, key)) return MoveTo(node);
        return false;
    }

    bool MoveToNextSiblingNamed(const std::string& name) override {
        if (KVXML* to = Self().Forwarded()) return to->MoveToNextSiblingNamed(name);
        const NodeRef at = Self().CursorNode();
        return IsNode(at) && MoveTo(FindAfter(at, Self().NameKey(name)));
    }

    bool MoveToNextSibling() override {
        if (KVXML* to = Self().Forwarded()) return to->MoveToNextSibling();
        const NodeRef at = Self().CursorNode();
        return IsNode(at) && MoveTo(Self().NextOf(at));
    }

    // Document order: the first child, else the next sibling of the node or of its nearest
    // ancestor that has one.
    bool MoveToNextNode() override {
        if (KVXML* to = Self().Forwarded()) return to->MoveToNextNode();
        const NodeRef at = Self().CursorNode();
        if (!IsNode(at)) return false;
        if (MoveTo(Self().FirstChildOf(at))) return true;
        for (NodeRef node = at; IsNode(node); node = Self().ParentOf(node))
            if (MoveTo(Self().NextOf(node))) return true;
        return false;
    }

    bool HasPreviousSiblingOfType(int nodeType) const override {
        if (const KVXML* to = Self().Forwarded()) return to->HasPreviousSiblingOfType(nodeType);
        const NodeRef at = Self().CursorNode();
        if (!IsNode(at)) return false;
        for (NodeRef node = Self().PreviousOf(at); IsNode(node); node = Self().PreviousOf(node))
            if (Self().TypeOf(node) == nodeType) return true;
        return false;
    }

    bool HasPreviousSiblingNamed(const std::string& name) const override {
        if (const KVXML* to = Self().Forwarded()) return to->HasPreviousSiblingNamed(name);
        const NodeRef at = Self().CursorNode();
        if (!IsNode(at)) return false;
        const auto& key = Self().NameKey(name);
        for (NodeRef node = Self().PreviousOf(at); IsNode(node); node = Self().PreviousOf(node))
            if (Self().HasName(node, key)) return true;
        return false;
    }

    // The first text child that is not empty.
    std::string GetText() const override {
        if (const KVXML* to = Self().Forwarded()) return to->GetText();
        const NodeRef at = Self().CursorNode();
        if (!IsNode(at)) return {};
        for (NodeRef child = Self().FirstChildOf(at); IsNode(child); child = Self().NextOf(child))
            if (Self().TypeOf(child) == kTextNode && Self().HasText(child)) return Self().TextOf(child);
        return {};
    }

    std::optional<std::string_view> GetTextInPlace() const override {
        if (const KVXML* to = Self().Forwarded()) return to->GetTextInPlace();
        const NodeRef at = Self().CursorNode();
        if (!IsNode(at)) return std::string_view();
        for (NodeRef child = Self().FirstChildOf(at); IsNode(child); child = Self().NextOf(child))
            if (Self().TypeOf(child) == kTextNode && Self().HasText(child))
                return std::string_view(Self().ValueOf(child));
        return std::string_view();
    }

    int CountElements() const override {
        if (const KVXML* to = Self().Forwarded()) return to->CountElements();
        const NodeRef document = Self().DocumentNode();
        if (!IsNode(document)) return 0;
        int count = 0;
        std::vector<NodeRef> pending{document};
        while (!pending.empty()) {
            const NodeRef node = pending.back();
            pending.pop_back();
            if (Self().TypeOf(node) == kElementNode) ++count;
            for (NodeRef child = Self().FirstChildOf(node); IsNode(child); child = Self().NextOf(child))
                pending.push_back(child);
        }
        return count;
    }

    KVXMLNodeHandle GetCurrentNode() const override {
        if (const KVXML* to = Self().Forwarded()) return to->GetCurrentNode();
        const NodeRef at = Self().CursorNode();
        return IsNode(at) ? Self().HandleOf(at) : KVXMLNodeHandle();
    }

    // The document's element.
    KVXMLNodeHandle GetRootNode() const override {
        if (const KVXML* to = Self().Forwarded()) return to->GetRootNode();
        const NodeRef document = Self().DocumentNode();
        if (!IsNode(document)) return KVXMLNodeHandle();
        for (NodeRef child = Self().FirstChildOf(document); IsNode(child); child = Self().NextOf(child))
            if (Self().TypeOf(child) == kElementNode) return Self().HandleOf(child);
        return KVXMLNodeHandle();
    }

    std::string GetValue() const override {
        if (const KVXML* to = Self().Forwarded()) return to->GetValue();
        const NodeRef at = Self().CursorNode();
        return IsNode(at) ? std::string(Self().ValueOf(at)) : std::string();
    }

    std::string GetNodeName() const override {
        if (const KVXML* to = Self().Forwarded()) return to->GetNodeName();
        const NodeRef at = Self().CursorNode();
        return IsNode(at) ? std::string(Self().NameText(at)) : std::string();
    }

    std::optional<std::string_view> GetNodeNameInPlace() const override {
        if (const KVXML* to = Self().Forwarded()) return to->GetNodeNameInPlace();
        const NodeRef at = Self().CursorNode();
        // Only a name the document holds can be answered in place: a name made for the call
        // (a transcoded one) would be gone when the caller reads it.
        if constexpr (!std::is_same_v<decltype(Self().NameText(at)), std::string_view>) {
            return std::nullopt;
        } else {
            return IsNode(at) ? Self().NameText(at) : std::string_view();
        }
    }

    int GetNodeType() const override {
        if (const KVXML* to = Self().Forwarded()) return to->GetNodeType();
        const NodeRef at = Self().CursorNode();
        return IsNode(at) ? Self().TypeOf(at) : 0;
    }

    bool HasAttribute(const std::string& name) const override {
        if (const KVXML* to = Self().Forwarded()) return to->HasAttribute(name);
        const NodeRef at = Self().CursorNode();
        return IsNode(at) && Self().TypeOf(at) == kElementNode &&
               Self().HasAttributeOf(at, Self().NameKey(name));
    }

    std::string GetAttribute(const std::string& name) const override {
        if (const KVXML* to = Self().Forwarded()) return to->GetAttribute(name);
        const NodeRef at = Self().CursorNode();
        if (!IsNode(at)) throw std::runtime_error("Accessing attribute from non-existent node.");
        if (Self().TypeOf(at) != kElementNode) return {};
        return Self().AttributeOf(at, Self().NameKey(name));
    }

protected:
    static bool IsNode(NodeRef node) { return node != Document::kNoNode; }

    // The first child of the cursor's node with the name; kNoNode when none.
    NodeRef FindChild(const std::string& name) const {
        const NodeRef at = Self().CursorNode();
        if (!IsNode(at)) return Document::kNoNode;
        const auto& key = Self().NameKey(name);
        for (NodeRef child = Self().FirstChildOf(at); IsNode(child); child = Self().NextOf(child))
            if (Self().HasName(child, key)) return child;
        return Document::kNoNode;
    }

private:
    const Document& Self() const { return static_cast<const Document&>(*this); }
    Document& Self() { return static_cast<Document&>(*this); }

    // Puts the cursor on the node; false, the cursor unchanged, when there is none.
    bool MoveTo(NodeRef node) {
        if (!IsNode(node)) return false;
        Self().PlaceCursor(node);
        return true;
    }

    // The nearest sibling after the node with the name; kNoNode when none.
    template <class Key>
    NodeRef FindAfter(NodeRef node, const Key& key) const {
        for (NodeRef next = Self().NextOf(node); IsNode(next); next = Self().NextOf(next))
            if (Self().HasName(next, key)) return next;
        return Document::kNoNode;
    }
};

// The cursor's calls of a document that holds and changes its linked nodes itself (the tree's,
// the DOM's), written once over what `Document` adds to KVXMLLinkedCursor's answers:
//   bool Parse(const void* bytes, std::size_t count): the bytes as the new document, or false with
//   everything kept;  NodeRef NodeOf(KVXMLNodeHandle) const;
//   void RemoveAttributeOf(NodeRef element, const Key&);  void Unlink(NodeRef parent, NodeRef child).
template <class Document, class NodeRef>
class KVXMLLinkedTree : public KVXMLLinkedCursor<Document, NodeRef> {
    using Cursor = KVXMLLinkedCursor<Document, NodeRef>;

public:
    bool Load(const KVMemObject& block) override {
        return Self().Parse(block.GetData(), static_cast<std::size_t>(block.GetLength()));
    }

    bool LoadText(const std::string& text) override { return Self().Parse(text.data(), text.size()); }

    void SetCurrentNode(KVXMLNodeHandle node) override { Self().PlaceCursor(Self().NodeOf(node)); }

    void RemoveAttribute(const std::string& name) override {
        const NodeRef at = Self().CursorNode();
        if (Cursor::IsNode(at) && Self().TypeOf(at) == KVXML::kElementNode)
            Self().RemoveAttributeOf(at, Self().NameKey(name));
    }

    bool RemoveChild(const std::string& name) override {
        const NodeRef child = Cursor::FindChild(name);
        if (!Cursor::IsNode(child)) return false;
        Self().Unlink(Self().CursorNode(), child);
        return true;
    }

private:
    Document& Self() { return static_cast<Document&>(*this); }
};
