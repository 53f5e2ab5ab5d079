#pragma once
// KVTreeXMLWriter: the document format's XML text, pretty printed into a string as it is written.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "xml/Cursor/KVXML.h"

struct KVTreeXMLNode;

// Writes the bytes the document format has always had: the declaration, then every node pretty
// printed as Xerces-C's serialiser prints it (two spaces per level, a blank line before each
// element under the root, a text's own line breaks kept and the indentation after them counted,
// an element with only text kept on one line), attributes in the order they were set, escaped as
// it escapes (in text & < > and CR; in attributes & < " LF CR and tab as character references).
// A whole tree is written in one walk (WriteDocument); a streamed document hands the same steps
// in one at a time (OpenTag to CloseTag), so both give the same bytes.
class KVTreeXMLWriter {
public:
    struct Declaration {
        std::string version = "1.0";
        bool standalone = false;
    };

    // Bytes written apart, with what the printer knows at their end: the line breaks it wrote and
    // the state a text left. A fragment written from the state after BeginElementLine (or
    // after an empty text) can stand anywhere the same state holds.
    struct Fragment {
        // Another fragment whose bytes stand in `text` at `at`, taken by reference rather than
        // copied: a large kept element goes from where it was kept to the output as it is.
        struct Insert {
            std::size_t at = 0;
            std::shared_ptr<const Fragment> fragment;
        };
        std::string text;
        // In the order of `at`.
        std::vector<Insert> inserts;
        // The level its outermost nodes stand at: its indentation holds only there.
        int level = 0;
        int lines = 0;
        bool lineFeedInText = false;
        int whiteSpaceInText = 0;

        // The whole fragment's bytes, its inserts included.
        std::size_t Size() const;
        void AppendTo(std::string& out) const;
        // The bytes in order, in pieces: its own between the inserts' (an empty piece never).
        void ForEachPiece(const std::function<void(std::string_view)>& piece) const;
        // The same pieces, each with the fragment it lies in as its keeper (a fragment is never
        // changed once shared).
        static void ForEachSharedPiece(const std::shared_ptr<const Fragment>& fragment,
                                       const KVXML::SharedPieceSink& piece);
    };

    explicit KVTreeXMLWriter(std::string& out) : mOut(out) {}
    // A writer that hands `out` to `pieces` (not owned; may be null) without a keeper before each
    // shared fragment it appends (a tree's streamed element) and then the fragment's own pieces
    // with their keepers (Fragment::ForEachSharedPiece), leaving `out` empty: the bytes of a large
    // fragment go on without a copy. What stays in `out` at the end is the caller's to hand on.
    KVTreeXMLWriter(std::string& out, const KVXML::SharedPieceSink* pieces) : mOut(out), mPieces(pieces) {}

    // The document node and everything under it.
    void WriteDocument(const KVTreeXMLNode& document, const Declaration& declaration);
    // WriteDocument's bytes up to where `node`'s own begin (the line break and indentation before
    // it included): what stands before a node in the document.
    void WriteDocumentBefore(const KVTreeXMLNode& document, const Declaration& declaration,
                             const KVTreeXMLNode& node);

    // The steps of one element at `level` (the root is level 0): the line break and indentation
    // before it, its start tag with its attributes (values as they are, escaped here), then
    // either CloseEmptyTag or EndStartTag, its children and CloseTag with the line OpenTag
    // answered.
    void BeginElementLine(int level);
    int OpenTag(const std::string& name);
    void Attribute(const std::string& name, std::string_view value);
    // An attribute whose value holds nothing to escape (a number's digits), taken as it is.
    void PlainAttribute(std::string_view name, std::string_view value);
    // An element at the level BeginElementLine began holding only a text with nothing to escape
    // or clean (no line break either), as OpenTag, EndStartTag, Text and CloseTag print it.
    void PlainTextElement(const std::string& name, std::string_view text);
    // The whole of a flat element at `level`, after BeginElementLine, as the steps print it; the
    // values of attributes that are not plain are cleaned already.
    void FlatElement(const KVXMLFlatElement& element, int level);
    void CloseEmptyTag() { mOut += "/>"; }
    void EndStartTag() { mOut += '>'; }
    void CloseTag(const std::string& name, int level, int startLine);
    // A node and everything under it, at `level`, as the whole walk writes it there.
    void WriteSubtree(const KVTreeXMLNode& node, int level) { WriteNode(node, level); }
    // A text child, its value as it is (escaped here).
    void Text(const std::string& text);
    // A text child given in UTF-16, with the bytes Text prints for the same characters in UTF-8
    // (cleaned as KVXMLChars::Clean cleans): encoded, cleaned and escaped in one pass, without a
    // UTF-8 copy between. A lone surrogate is written as U+FFFD, as the engine's texts convert it.
    void TextUTF16(std::u16string_view units);
    // As TextUTF16 with the parts' units one after the other, written from where they lie.
    void TextUTF16(std::span<const std::u16string_view> parts);
    // Bytes written apart, taken over as they are.
    void Append(const Fragment& fragment);
    // As Append; a writer that keeps inserts (KeepInsertsIn) takes the fragment by reference,
    // and one that hands pieces hands the fragment's with it as their keeper.
    void AppendShared(const std::shared_ptr<const Fragment>& fragment);
    // Where the fragments appended by reference are listed (not owned; null to copy them).
    void KeepInsertsIn(std::vector<Fragment::Insert>* inserts) { mInserts = inserts; }
    // What the printer knows now, for a Fragment that ends here: its line breaks are those of this
    // whole writer.
    void FinishFragment(Fragment& fragment) const;
    // Back to the state of a new writer, for the next fragment into the same text.
    void Restart();

private:
    void WriteDeclaration(const Declaration& declaration);
    void WriteNode(const KVTreeXMLNode& node, int level);
    void WriteElement(const KVTreeXMLNode& node, int level);
    void BeginNodeLine(int level);
    void WriteComment(const KVTreeXMLNode& node, int level);
    void WriteInstruction(const KVTreeXMLNode& node, int level);
    void NewLine();
    void Indent(int level);
    void Escaped(std::string_view text, bool attribute);
    // A text followed by an element: the line feed and white space it ends in, if any.
    void NoteTrailingLine(const std::string& text);
    // What a text of the units leaves the printer knowing about white space (as Text finds it).
    void NoteTextShape(std::span<const std::u16string_view> parts);
    // `escapes`: what each byte is written as (null for itself); `mayHold` is false for words of
    // eight bytes holding none to escape.
    void Escaped(std::string_view text, const char* const* escapes, bool (*mayHold)(std::uint64_t));

    // What the printer knows after the fragment's bytes.
    void TakeEndOf(const Fragment& fragment);

    std::string& mOut;
    const KVXML::SharedPieceSink* mPieces = nullptr;
    std::vector<Fragment::Insert>* mInserts = nullptr;
    int mLine = 0;
    // Where WriteDocumentBefore stops, and whether it got there.
    const KVTreeXMLNode* mStopAt = nullptr;
    bool mStopped = false;
    // After a text of white space holding a line break: the break already written, and the
    // characters from it to the text's end, which count as indentation already written.
    bool mLineFeedInText = false;
    int mWhiteSpaceInText = 0;
};
