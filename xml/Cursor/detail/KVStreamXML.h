#pragma once
// KVStreamXML: a write-only KVXML that prints each element into its text as it is built.

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/detail/KVTreeXMLWriter.h"

// Writing a large element ("Content" of a screenplay) as a tree and printing the tree afterwards
// costs a node and its strings per element, attribute and text. This document keeps only the
// open elements: a start tag stays open until its first child or its end, so its attributes may
// be set in any order and set again until then; each child is printed as it comes, with the
// bytes KVTreeXMLWriter prints for the same tree. An attribute set after an element's first child
// is a bug (the tag is printed): it fails as an assertion. Nothing can be read back or moved to:
// the queries answer as for an element without children or attributes, apart from the current
// element's name and the attributes of its open tag. Made by KVTreeXML::WriteStreamedChild.
class KVStreamXML : public KVXML {
public:
    // Prints the element `name` at `level` (0 is the root) from its start tag on, the line break
    // and indentation before it left to the caller; the cursor is on it and cannot leave it.
    static std::unique_ptr<KVStreamXML> ForElement(const std::string& name, int level);
    // Prints children of an element `name` at `level` whose start tag the caller has printed.
    static std::unique_ptr<KVStreamXML> ForChildren(const std::string& name, int level);
    ~KVStreamXML() override;

    // Closes what is still open and hands over the bytes, with the line breaks they hold and the
    // state the printer is left in.
    KVTreeXMLWriter::Fragment Finish();
    // From now on the bytes printed so far go to `sink` (not owned; outlives the writing), in
    // order, whenever a few hundred kilobytes more are printed, at an element's end: a file takes
    // them while the rest is printed. Finish still answers every byte; the bytes are final as
    // they are printed (the text only grows), so the fragment begins with those handed.
    void HandBytesEarly(const KVXML::PieceSink* sink) { mEarly = sink; }

    void CreateDocument(const std::string& rootName) override;
    void SaveBuffered(KVOStream& stream) override;
    void Save(KVOStream& stream) override;
    void SaveAtPosition(KVOStream& stream) override;
    std::string SaveToString() override;
    void CreateChild(const std::string& name) override;
    void AddText(const std::string& text) override;
    void AddUTF16Text(std::u16string_view units) override;
    void AddUTF16TextParts(std::span<const std::u16string_view> parts) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    void SetIntAttribute(const std::string& name, int value) override;
    void SetLongAttribute(const std::string& name, long value) override;
    void SetPlainAttribute(const std::string& name, const std::string& value) override;
    void AddPlainTextChild(const std::string& name, std::string_view text) override;
    void AddFlatChild(const KVXMLFlatElement& element) override;
    void ReserveText(std::size_t bytes) override;
    std::unique_ptr<KVXMLKeptChildren> KeepChildren(const std::function<void(KVXML&)>& write) override;
    bool AppendKept(const KVXMLKeptChildren& kept) override;
    bool MoveToParent() override;
    bool HasParent() const override;
    KVXMLNodeHandle GetCurrentNode() const override;
    void SetCurrentNode(KVXMLNodeHandle node) override;
    void RemoveAttribute(const std::string& name) override;
    bool RemoveChild(const std::string& name) override;
    bool Load(const KVMemObject& block) override;
    bool LoadText(const std::string& text) override;
    bool CheckDocument(const KVMemObject& block, const std::string& schemaLocation) override;
    bool MoveToChild(const std::string& name) override;
    bool MoveToFirstChild() override;
    bool MoveToSibling(const std::string& name) override;
    bool MoveToNextSiblingNamed(const std::string& name) override;
    bool MoveToNextSibling() override;
    bool HasAttribute(const std::string& name) const override;
    bool HasPreviousSiblingOfType(int nodeType) const override;
    bool HasPreviousSiblingNamed(const std::string& name) const override;
    std::string GetText() const override;
    std::string GetValue() const override;
    std::string GetAttribute(const std::string& name) const override;
    int CountElements() const override;
    bool MoveToNextNode() override;
    KVXMLNodeHandle GetRootNode() const override;
    std::unique_ptr<KVXML> CopyCurrentNode() const override;
    // Prints a copy of the other tree document's current node (its root element when it stands on
    // the document node) between two empty texts, as a tree appends one.
    void AppendCopyOf(const KVXML& other) override;
    // The children's bytes when they are the printer's (KVXMLPrintedForm) at the level below the
    // current element's.
    bool AppendChildrenAsPrinted(std::string_view elementBytes) override;
    bool IsSameTree(const KVXML& other) const override;
    int GetNodeType() const override;
    std::string GetNodeName() const override;

private:
    struct Open {
        std::string name;
        int level;
        int startLine;
        // Whether the start tag still waits for its attributes and ">".
        bool tagOpen;
    };
    struct Attribute {
        std::string first;
        std::string second;
        // Whether the value is known to hold nothing to escape (a number's digits).
        bool plain = false;
        // The names this slot has held and checked (a few: the elements written set their
        // attributes in a fixed order, so each place sees the same few names in turn).
        std::vector<std::string> checked;
    };

    KVStreamXML(const std::string& name, int level, bool tagPrinted);
    // Prints the open start tag with its attributes and ">": the element gets a child.
    void BeginContent();
    void WritePending();
    // Prints the end of the current element; the cursor goes to its parent.
    void CloseTop();
    // Hands what is printed since the last hand-off when it is enough (HandBytesEarly).
    void HandEarlyBytes() {
        if (mEarly &&
            mText.size() - mEarlyText + (mInserts.size() - mEarlyInserts) * kSharedKeptBytes >= kEarlyStep)
            HandPrintedBytes();
    }
    void HandPrintedBytes();
    // The attribute of the open start tag; null when there is none or the tag is printed.
    const Attribute* FindPending(const std::string& name) const;
    // The pending slot of the attribute, made at the end when it is new.
    Attribute& PendingSlot(const std::string& name);
    // A number's digits into the attribute's slot, without a string of them made first.
    template <class Number>
    void SetNumberAttribute(const std::string& name, Number value);

    std::string mText;
    // The kept fragments appended by reference into mText.
    std::vector<KVTreeXMLWriter::Fragment::Insert> mInserts;
    KVTreeXMLWriter mWriter{mText};
    // The open elements, outermost first (a deque: a handle to one stays valid while it is open).
    std::deque<Open> mOpen;
    // The open elements the cursor cannot leave: the streamed element, or the given parent.
    static constexpr std::size_t kBase = 1;
    // Whether children of a given parent are printed: then each element appended directly below
    // it stands between two empty texts, as a copied child does.
    bool mChildrenOnly = false;
    // The attributes of the open start tag, in the order set; the first mPendingCount are in use
    // (the strings are reused from one tag to the next).
    std::vector<Attribute> mPending;
    std::size_t mPendingCount = 0;
    // Checks an element or attribute name unless it is one of the few checked last.
    void CheckName(const std::string& name);

    // The names checked last: a writer makes many elements of a few names, often of two or three
    // in turn (an element and its child), with the same attributes.
    std::array<std::string, 8> mCheckedNames;
    std::size_t mNextChecked = 0;
    // Checks a flat element's names unless they are those of the flat element before it.
    void CheckFlatNames(const KVXMLFlatElement& element);
    // The names of the flat element checked last: its own, its children's (empty for none) and
    // its attributes'.
    std::vector<std::string> mFlatNames;
    // The cleaned values of a flat element's attributes, reused from element to element.
    std::vector<std::string> mCleanedValues;
    std::vector<KVXMLFlatElement::Attribute> mFlatAttributes;
    // The recorder of the children kept last (KeepChildren), ready for the next; null when none.
    std::unique_ptr<KVStreamXML> mRecorder;
    // Where printed bytes go early, and how far the text and its inserts have gone.
    const KVXML::PieceSink* mEarly = nullptr;
    std::size_t mEarlyText = 0;
    std::size_t mEarlyInserts = 0;
    static constexpr std::size_t kEarlyStep = 256 * 1024;
    // Kept bytes from this size on are appended by reference and handed to the output as a piece
    // of their own; fewer are copied, as a piece costs more than copying a card's or a paragraph's
    // bytes. An insert counts for this many in an early step.
    static constexpr std::size_t kSharedKeptBytes = 4 * 1024;
};
