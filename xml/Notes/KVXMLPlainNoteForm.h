#pragma once
// KVXMLPlainNoteForm: what the paragraphs of a plain note look like in a file, so that a plain
// note is read without a text object of its own.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVParagraphDesc.h"

class KVXML;

// Most notes hold plain words. A note read the slow way fills a text object with its paragraphs
// and then writes it and a new text of its plain characters to see whether they print alike
// (KVXMLScriptNoteText::IsPlain): two text objects and two writings a note. The form is learnt
// once from a new text of plain characters written and read back: each paragraph one
// "Paragraph" of one format holding one "Text" of one format. A note whose paragraphs read as
// exactly that, with printable ASCII characters in every run, holds what a new text of those
// characters holds, and is plain.
class KVXMLPlainNoteForm {
public:
    KVXMLPlainNoteForm();
    // The form learnt once in the process, on first use: a new text of plain characters prints the
    // same for every document (as a new list item body does, KVXMLNewBody).
    static const KVXMLPlainNoteForm& Learnt();

    // The plain characters of the note element under the cursor (its paragraphs joined by
    // breaks) when its paragraphs are of the form; nullopt otherwise, the note then read the slow
    // way. Reads nothing else and leaves the cursor where it was; `paragraphs` is the number of
    // paragraphs read.
    std::optional<std::string> Read(KVXML& document, int& paragraphs) const;

private:
    bool ReadParagraph(KVXML& document, std::string& plain) const;
    // The characters of a paragraph element given by its bytes (KVXML::GetElementBytes) when they
    // are the form's as written: its start tag, its one run's start tag, printable characters
    // without references, the two end tags, white space only between the tags. Nullopt for any
    // other bytes (the paragraph then read through the cursor).
    std::optional<std::string_view> PlainOfBytes(std::string_view bytes) const;
    // Whether the paragraph element under the cursor has exactly the form's attribute texts, in
    // their order: its format is then the form's without parsing them.
    bool HasFormAttributes(const KVXML& document) const;
    // Learns the texts and the start tags from the bytes of a document whose first "Paragraph"
    // is of the form and holds `characters`.
    void LearnParagraphTexts(const std::string& sample, std::string_view characters);
    // Learns the start tags from the bytes of a paragraph of the form holding the characters.
    void LearnStartTags(std::string_view paragraph, std::string_view characters);

    // False when the sample did not read back as the form describes: every note is then read
    // the slow way.
    bool mUsable = false;
    KVParagraphDesc mParagraph;
    // The form's paragraph attributes as written (names and values in order); unknown where the
    // document cannot list an element's attributes, every paragraph's then parsed.
    std::vector<std::pair<std::string, std::string>> mParagraphTexts;
    bool mParagraphTextsKnown = false;
    KVFontDesc mRun;
    // The start tags of the form's paragraph and of its run as written ("<Paragraph ...>",
    // "<Text ...>"); empty when unknown, every paragraph then read through the cursor.
    std::string mParagraphTag;
    std::string mRunTag;
};
