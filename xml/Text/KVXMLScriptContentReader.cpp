#include "xml/Text/KVXMLScriptContentReader.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Text/KVXMLText.h"
#include "xml/Values/KVXMLParagraphAttributes.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

constexpr const char* kParagraph = "Paragraph";
constexpr const char16_t kParagraphBreak = u'\r';

// Units that go in as they are, one format over a run: printable Latin letters, digits and
// punctuation. Controls (tabs, line feeds), object marks and other scripts, which the text may
// treat or format apart, send their paragraph the slow way.
bool IsOrdinary(char16_t unit) {
    return (unit >= 0x20 && unit < 0x7F) || (unit >= 0xA0 && unit < 0x250) ||
           (unit >= 0x2010 && unit < 0x2028) || (unit >= 0x2030 && unit < 0x205F);
}

// Whether the element under the cursor has element children.
bool HasChildElements(KVXML& document) {
    if (!document.MoveToFirstChild()) return false;
    bool found = false;
    do {
        found = document.GetNodeType() == KVXML::kElementNode;
    } while (!found && document.MoveToNextSibling());
    document.MoveToParent();
    return found;
}

}  // namespace

KVXMLScriptContentReader::KVXMLScriptContentReader(KVXMLText* owner, KVXML& document, KVSPTextParts& text)
    : KVXMLNodeReader(owner, document), mText(text), mAppender(text.GetPagedText()) {}

void KVXMLScriptContentReader::Read() {
    KVXML& document = GetDocument();
    if (!document.MoveToFirstChild()) return;
    do {
        ReadChild();
    } while (document.MoveToNextSibling());
    document.MoveToParent();
    mAppender.Flush();
}

void KVXMLScriptContentReader::ReadChild() {
    KVXML& document = GetDocument();
    if (document.GetNodeType() != KVXML::kElementNode) {
        // Spaces between the elements: nothing the text takes.
        GetOwner()->CreateNodeReader()->Read();
        return;
    }
    Plain plain;
    if (document.GetNodeName() != kParagraph || !ReadPlain(plain)) {
        ReadOneByOne();
        mPreviousKind = -1;
        return;
    }
    const int kind = FindOrAddKind(plain.kind);
    const int previous = std::exchange(mPreviousKind, kind);
    if (previous < 0) {
        ReadOneByOne();
        return;
    }
    const auto key = std::make_pair(previous, kind);
    if (const auto found = mFormats.find(key); found != mFormats.end()) {
        if (found->second.usable) {
            Collect(plain, found->second);
            return;
        }
        ReadOneByOne();
        return;
    }
    ReadOneByOne();
    mFormats.emplace(key, KeepFormats(plain));
}

bool KVXMLScriptContentReader::ReadPlain(Plain& plain) const {
    KVXML& document = GetDocument();
    const KVElement* element = mText.GetElements().FindByName(document.GetAttribute("Type"));
    if (!element) element = &mText.GetElements().GetActionElement();
    if (element->GetTypeID() == KVElementTypes::kSceneHeading) return false;
    for (const char* run : {"Number", "Bookmark", "Label"})
        if (!document.GetAttribute(run).empty()) return false;
    plain.kind.element = element;
    KVXMLParagraphAttributes(document).Read(plain.kind.format);
    if (!document.MoveToFirstChild()) return false;
    bool plainRuns = true;
    do {
        if (document.GetNodeType() != KVXML::kElementNode) continue;
        if (document.GetNodeName() != "Text" || HasChildElements(document)) {
            plainRuns = false;
            break;
        }
        std::u16string units = KVString(document.GetText()).ToUTF16();
        // An empty run formats the break apart from the text before it.
        if (units.empty() || !std::all_of(units.begin(), units.end(), IsOrdinary)) {
            plainRuns = false;
            break;
        }
        KVFontDesc format;
        KVXMLUtils::ReadFontDesc(document, format);
        plain.kind.runs.push_back(format);
        plain.units.push_back(std::move(units));
    } while (document.MoveToNextSibling());
    document.MoveToParent();
    return plainRuns && !plain.units.empty();
}

int KVXMLScriptContentReader::FindOrAddKind(Kind kind) {
    const auto found = std::find(mKinds.begin(), mKinds.end(), kind);
    if (found != mKinds.end()) return static_cast<int>(found - mKinds.begin());
    mKinds.push_back(std::move(kind));
    return static_cast<int>(mKinds.size()) - 1;
}

void KVXMLScriptContentReader::ReadOneByOne() {
    mAppender.Flush();
    GetOwner()->CreateNodeReader()->Read();
}

void KVXMLScriptContentReader::Collect(const Plain& plain, const Formats& formats) {
    // The progress the paragraph's reader and its runs' readers would have counted.
    CountNodesRead(1 + static_cast<int>(plain.units.size()));
    mAppender.Append(std::u16string(1, kParagraphBreak), formats.breakFormat, -1);
    for (std::size_t i = 0; i < plain.units.size(); ++i)
        mAppender.Append(plain.units[i], formats.runs[i], i == 0 ? formats.paragraph : -1);
    mAppender.SetInsertionStyleAfter(formats.insertionStyle);
}

KVXMLScriptContentReader::Formats KVXMLScriptContentReader::KeepFormats(const Plain& plain) {
    Formats formats;
    const int end = mText.GetPagedText().GetTextLength();
    int length = 0;
    for (const std::u16string& units : plain.units) length += static_cast<int>(units.size());
    const int start = end - length;
    // The paragraph read must be the text's last, after a break, holding the runs' units.
    if (start < 1 || mText.GetPagedText().GetParagraphRange(end).start != start) return formats;
    const std::u16string held = mText.GetPagedText().GetUnicodeText(
        KVRangeSpec(start - 1, end), KVFolioText::CaseMapping::kAsStored, KVFolioText::EmbeddedMarks::kKeep);
    std::u16string expected(1, kParagraphBreak);
    for (const std::u16string& units : plain.units) expected += units;
    if (held != expected) return formats;

    formats.breakFormat = mAppender.KeepCharacterFormat({start - 1, start});
    formats.paragraph = mAppender.KeepParagraphFormat(start);
    if (formats.breakFormat < 0 || formats.paragraph < 0) return formats;
    int at = start;
    for (const std::u16string& units : plain.units) {
        const int next = at + static_cast<int>(units.size());
        const int run = mAppender.KeepCharacterFormat({at, next});
        if (run < 0) return formats;
        formats.runs.push_back(run);
        at = next;
    }
    formats.insertionStyle = mAppender.KeepInsertionStyle();
    formats.usable = true;
    return formats;
}
