#include "xml/Notes/KVXMLPlainNoteForm.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>

#include "Common/Streams/KVMemObject.h"
#include "FolioText/Text/KVFolioText.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Cursor/KVXMLSpace.h"
#include "xml/Notes/KVXMLScriptNoteText.h"
#include "xml/Text/KVXMLText.h"
#include "xml/Values/KVXMLParagraphAttributes.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

constexpr const char* kParagraph = "Paragraph";
constexpr const char* kText = "Text";

bool IsPrintableAscii(std::string_view characters) {
    return std::all_of(characters.begin(), characters.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// The characters of the "Text" element under the cursor, as its reader takes them.
std::string RunCharacters(const KVXML& document) {
    if (const std::optional<std::string_view> inPlace = document.GetTextInPlace())
        return std::string(*inPlace);
    return document.GetText();
}

}  // namespace

KVXMLPlainNoteForm::KVXMLPlainNoteForm() {
    // Two paragraphs, so that a paragraph after a break is learnt too.
    const std::string sample = "Plain\rnote";
    const std::shared_ptr<KVFolioText> written = KVXMLScriptNoteText::MakePlainText(sample);
    const std::unique_ptr<KVXML> document = KVXMLFactory::GetInstance().CreateXML();
    document->CreateDocument(KVXMLScriptNoteText::kWrittenRoot);
    KVXMLText(*document, written.get()).WriteParagraphs();
    // What KVXMLScriptNoteText::Written gives the sample: what a plain text of its characters
    // writes.
    const std::string writtenSample = document->SaveToString();
    // The form is the first paragraph's formats; the sample must then read as the form says, and
    // back the slow way into a plain text of the same characters.
    if (!document->MoveToChild(kParagraph)) return;
    KVXMLParagraphAttributes(*document).Read(mParagraph);
    const bool hasRun = document->MoveToChild(kText);
    if (hasRun) {
        KVXMLUtils::ReadFontDesc(*document, mRun);
        document->MoveToParent();
    }
    document->MoveToParent();
    if (!hasRun) return;
    LearnParagraphTexts(writtenSample, "Plain");
    mUsable = true;
    int paragraphs = 0;
    const std::optional<std::string> plain = Read(*document, paragraphs);
    KVFolioText readBack;
    KVXMLText(*document, &readBack).ReadCursorElement();
    // Plain (KVXMLScriptNoteText::IsPlain): written as a new text of its characters, the sample's,
    // writes.
    mUsable = plain == sample && paragraphs == 2 && KVXMLScriptNoteText::PlainText(readBack) == sample &&
              KVXMLScriptNoteText::Written(readBack) == writtenSample;
}

const KVXMLPlainNoteForm& KVXMLPlainNoteForm::Learnt() {
    static const KVXMLPlainNoteForm form;
    return form;
}

std::optional<std::string> KVXMLPlainNoteForm::Read(KVXML& document, int& paragraphs) const {
    paragraphs = 0;
    if (!mUsable || !document.MoveToFirstChild()) return std::nullopt;
    std::string plain;
    bool plainSoFar = true;
    do {
        // Text between the elements is read by nobody.
        if (document.GetNodeType() != KVXML::kElementNode) continue;
        if (paragraphs > 0) plain += '\r';
        plainSoFar = document.GetNodeName() == kParagraph && ReadParagraph(document, plain);
        ++paragraphs;
    } while (plainSoFar && document.MoveToNextSibling());
    document.MoveToParent();
    if (!plainSoFar || paragraphs == 0) return std::nullopt;
    return plain;
}

// The sample's first paragraph's attributes as a file being read lists them, and its bytes.
void KVXMLPlainNoteForm::LearnParagraphTexts(const std::string& sample, std::string_view characters) {
    KVMemObject block(static_cast<int>(sample.size()));
    block.Write(sample.data(), static_cast<int>(sample.size()));
    const std::unique_ptr<KVXML> opened = KVXMLFactory::GetInstance().OpenXML(std::move(block));
    if (!opened || !opened->MoveToChild(kParagraph)) return;
    mParagraphTextsKnown = opened->VisitAttributes(
        [this](std::string_view name, std::string_view value) { mParagraphTexts.emplace_back(name, value); });
    // Texts that do not give the form's format are never taken for it.
    KVParagraphDesc format;
    KVXMLParagraphAttributes(*opened).Read(format);
    if (!(format == mParagraph)) mParagraphTextsKnown = false;
    // The tags as read: of the form's formats, with the form's characters.
    KVFontDesc run;
    if (!mParagraphTextsKnown || !opened->MoveToChild(kText)) return;
    KVXMLUtils::ReadFontDesc(*opened, run);
    const bool runOfForm = run == mRun && RunCharacters(*opened) == characters;
    opened->MoveToParent();
    if (!runOfForm) return;
    if (const std::optional<std::string_view> bytes = opened->GetElementBytes())
        LearnStartTags(*bytes, characters);
}

namespace {

using KVXMLSpace::SkipSpaces;

// The start tag at the front of the bytes: up to the first ">" outside double quotes; empty when
// there is none, or when single quotes (which could hold a ">" or a '"') stand in it.
std::string_view StartTagAt(std::string_view bytes) {
    bool quoted = false;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] == '\'') return {};
        if (bytes[at] == '"') quoted = !quoted;
        if (bytes[at] == '>' && !quoted) return bytes.substr(0, at + 1);
    }
    return {};
}

}  // namespace

void KVXMLPlainNoteForm::LearnStartTags(std::string_view paragraph, std::string_view characters) {
    const std::string_view paragraphTag = StartTagAt(paragraph);
    if (paragraphTag.size() < 2 || paragraphTag[paragraphTag.size() - 2] == '/') return;
    const std::size_t run = SkipSpaces(paragraph, paragraphTag.size());
    const std::string_view runTag = StartTagAt(paragraph.substr(run));
    if (runTag.size() < 2 || runTag[runTag.size() - 2] == '/') return;
    mParagraphTag = paragraphTag;
    mRunTag = runTag;
    // Taken only when the bytes read back as the paragraph they are.
    if (PlainOfBytes(paragraph) != characters) {
        mParagraphTag.clear();
        mRunTag.clear();
    }
}

std::optional<std::string_view> KVXMLPlainNoteForm::PlainOfBytes(std::string_view bytes) const {
    static constexpr std::string_view kRunEnd = "</Text>";
    static constexpr std::string_view kParagraphEnd = "</Paragraph>";
    if (mParagraphTag.empty() || !bytes.starts_with(mParagraphTag)) return std::nullopt;
    const std::size_t start = SkipSpaces(bytes, mParagraphTag.size());
    if (!bytes.substr(start).starts_with(mRunTag)) return std::nullopt;
    const std::size_t from = start + mRunTag.size();
    const std::size_t to = bytes.find('<', from);
    if (to == std::string_view::npos) return std::nullopt;
    const std::string_view characters = bytes.substr(from, to - from);
    if (characters.empty() || characters.size() > KVXMLText::kMaxParagraphBytes ||
        !IsPrintableAscii(characters) || characters.find('&') != std::string_view::npos)
        return std::nullopt;
    if (!bytes.substr(to).starts_with(kRunEnd)) return std::nullopt;
    if (bytes.substr(SkipSpaces(bytes, to + kRunEnd.size())) != kParagraphEnd) return std::nullopt;
    return characters;
}

bool KVXMLPlainNoteForm::HasFormAttributes(const KVXML& document) const {
    if (!mParagraphTextsKnown) return false;
    // What the visit compares, reached through one reference, so that the visitor fits in place.
    struct Visit {
        const std::vector<std::pair<std::string, std::string>>& expected;
        std::size_t at = 0;
        bool same = true;
    } visit{mParagraphTexts};
    const bool visited = document.VisitAttributes([&visit](std::string_view name, std::string_view value) {
        visit.same = visit.same && visit.at < visit.expected.size() &&
                     visit.expected[visit.at].first == name && visit.expected[visit.at].second == value;
        ++visit.at;
    });
    return visited && visit.same && visit.at == visit.expected.size();
}

// One "Text" of the form holding printable characters, nothing else but text between elements.
bool KVXMLPlainNoteForm::ReadParagraph(KVXML& document, std::string& plain) const {
    // Most paragraphs of plain notes are the form's bytes as written: then nothing is parsed.
    if (const std::optional<std::string_view> bytes = document.GetElementBytes()) {
        if (const std::optional<std::string_view> characters = PlainOfBytes(*bytes)) {
            plain += *characters;
            return true;
        }
    }
    // The form's own attribute texts give the form's format; any others are parsed and compared.
    if (!HasFormAttributes(document)) {
        KVParagraphDesc format;
        KVXMLParagraphAttributes(document).Read(format);
        if (!(format == mParagraph)) return false;
    }
    if (!document.MoveToFirstChild()) return false;
    int runs = 0;
    bool plainSoFar = true;
    do {
        if (document.GetNodeType() != KVXML::kElementNode) continue;
        plainSoFar = ++runs == 1 && document.GetNodeName() == kText;
        if (!plainSoFar) break;
        KVFontDesc run;
        KVXMLUtils::ReadFontDesc(document, run);
        const std::string characters = RunCharacters(document);
        plainSoFar = run == mRun && !characters.empty() &&
                     characters.size() <= KVXMLText::kMaxParagraphBytes && IsPrintableAscii(characters);
        // A run holding elements is read by their readers.
        if (plainSoFar && document.MoveToFirstChild()) {
            do {
                plainSoFar = document.GetNodeType() != KVXML::kElementNode;
            } while (plainSoFar && document.MoveToNextSibling());
            document.MoveToParent();
        }
        plain += characters;
    } while (plainSoFar && document.MoveToNextSibling());
    document.MoveToParent();
    return plainSoFar && runs == 1;
}
