#pragma once
// KVXMLPlainNoteForm: what the paragraphs of a plain note look like in a file, so that a plain
// note is read without a text object of its own.

#include <optional>
#include <string>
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
    // Whether the paragraph element under the cursor has exactly the form's attribute texts, in
    // their order: its format is then the form's without parsing them.
    bool HasFormAttributes(const KVXML& document) const;
    // Learns the texts from the bytes of a document whose first "Paragraph" is of the form.
    void LearnParagraphTexts(const std::string& sample);

    // False when the sample did not read back as the form describes: every note is then read
    // the slow way.
    bool mUsable = false;
    KVParagraphDesc mParagraph;
    // The form's paragraph attributes as written (names and values in order); unknown where the
    // document cannot list an element's attributes, every paragraph's then parsed.
    std::vector<std::pair<std::string, std::string>> mParagraphTexts;
    bool mParagraphTextsKnown = false;
    KVFontDesc mRun;
};
