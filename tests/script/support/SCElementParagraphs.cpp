/*
 * Fills a script with typed paragraphs and reads them back as the same kind of list, so that what
 * went in and what came out can be compared directly. Carriage returns separate the paragraphs and
 * do not end the last one. Positions count UTF-16 units although the paragraph texts are
 * std::string, so starts are computed from converted texts and not from byte lengths.
 */
#include "tests/script/support/SCElementParagraphs.h"

#include <ostream>

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace ScriptTesting {

void FillParagraphs(KVScript& script, const std::vector<SCParagraph>& paragraphs) {
    KVSPText& text = *script.GetText();
    std::string content;
    // The return goes in front of every paragraph but the first, so "A" followed by an empty
    // paragraph gives "A\r".
    for (std::size_t i = 0; i < paragraphs.size(); ++i) content += (i == 0 ? "" : "\r") + paragraphs[i].text;
    // This must be a copy: a reference would be emptied by the next line and nothing could be put
    // back.
    const KVElementList elements = script.GetElements();
    script.GetElements() = KVElementList();
    text.SetText(KVString(""), KVRangeSpec(0, text.GetTextLength()));
    text.SetText(KVString(content), KVRangeSpec(0, 0));
    script.GetElements() = elements;
    const std::vector<int> starts = ParagraphStarts(paragraphs);
    for (std::size_t i = 0; i < paragraphs.size(); ++i)
        script.ApplyElementOfType(paragraphs[i].type, KVRangeSpec(starts[i]), KVScript::ElementFixups::kNone,
                                  KVScript::Restyle::kYes);
}

std::vector<int> ParagraphStarts(const std::vector<SCParagraph>& paragraphs) {
    std::vector<int> starts;
    int start = 0;
    for (const SCParagraph& paragraph : paragraphs) {
        starts.push_back(start);
        // The extra one is the carriage return, so "AB" and "C" start at 0 and 3, and an empty
        // paragraph still moves the next start on.
        start += static_cast<int>(KVString(paragraph.text).ToUTF16().size()) + 1;
    }
    return starts;
}

std::string ContentOf(KVSPText& text) {
    return text
        .GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                 KVFolioText::EmbeddedMarks::kKeep)
        .ToStdString();
}

std::vector<SCParagraph> ParagraphsOf(KVScript& script) {
    KVSPText& text = *script.GetText();
    std::vector<SCParagraph> found;
    for (int start = 0;;) {
        const KVGenericRange<int> paragraph =
            text.ResolveRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(start)));
        const std::string characters =
            text.GetText(KVRangeSpec(paragraph), KVFolioText::CaseMapping::kAsStored,
                         KVFolioText::EmbeddedMarks::kKeep)
                .ToStdString();
        found.push_back({characters, script.GetElementTypeAt(KVPositionSpec(start))});
        const int next = text.GetParagraphRange(start).end;
        // The empty paragraph after a final return does not advance, which ends the loop. An empty
        // text also stops here, after giving one empty paragraph.
        if (next <= start || next > text.GetTextLength()) break;
        // A text that ends in a return has one more, empty paragraph starting at its length: "A\r"
        // gives starts 0 and 2.
        if (next == text.GetTextLength() && text.GetCharacterAt(next - 1) != u'\r') break;
        start = next;
    }
    return found;
}

bool operator==(const SCParagraph& a, const SCParagraph& b) {
    return a.text == b.text && a.type == b.type;
}

void PrintTo(const SCParagraph& paragraph, std::ostream* out) {
    *out << "{\"" << paragraph.text << "\", " << paragraph.type << "}";
}

std::string RepeatedSentence(const std::string& sentence, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        // No space before the first sentence; a count of zero gives an empty text.
        if (i) text += ' ';
        text += sentence;
    }
    return text;
}

std::vector<SCParagraph> RoomScenes(int scenes, int speechSentences) {
    std::vector<SCParagraph> paragraphs;
    // Each scene adds four paragraphs, and its number, from 0, keeps the headings distinct.
    for (int scene = 0; scene < scenes; ++scene) {
        paragraphs.push_back(
            {"INT. ROOM " + std::to_string(scene) + " - DAY", KVElementTypes::kSceneHeading});
        paragraphs.push_back(
            {RepeatedSentence("The light falls across the floor.", 3), KVElementTypes::kAction});
        paragraphs.push_back({"MARA", KVElementTypes::kCharacter});
        paragraphs.push_back({RepeatedSentence("We never said it would be easy.", speechSentences),
                              KVElementTypes::kDialogue});
    }
    return paragraphs;
}

}  // namespace ScriptTesting
