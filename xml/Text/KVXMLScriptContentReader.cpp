#include "xml/Text/KVXMLScriptContentReader.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"
#include "FolioText/Paragraphs/KVAbstractParagraphRun.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Nodes/KVXMLScenePropertiesNodeReader.h"
#include "xml/Notes/KVXMLScriptNoteReader.h"
#include "xml/Text/KVSPXMLText.h"
#include "xml/Text/KVXMLText.h"
#include "xml/Values/KVXMLParagraphAttributes.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

constexpr const char* kParagraph = "Paragraph";
constexpr const char* kSceneProperties = "SceneProperties";
constexpr const char* kScriptNote = "ScriptNote";
constexpr const char16_t kParagraphBreak = u'\r';

// Units that go in as they are, one format over a run: printable Latin letters, digits and
// punctuation. Controls (tabs, line feeds), object marks and other scripts, which the text may
// treat or format apart, send their paragraph the slow way.
bool IsOrdinary(char16_t unit) {
    return (unit >= 0x20 && unit < 0x7F) || (unit >= 0xA0 && unit < 0x250) ||
           (unit >= 0x2010 && unit < 0x2028) || (unit >= 0x2030 && unit < 0x205F);
}

// Widens the bytes of printable ASCII at the text's start into UTF-16 units; answers how many
// there were. Sixteen bytes a step where the processor has the vector instructions.
std::size_t WidenPrintableAscii(std::string_view text, char16_t* units) {
    std::size_t at = 0;
#if defined(__SSE2__)
    const __m128i belowPrintable = _mm_set1_epi8(0x1F);
    const __m128i delete_ = _mm_set1_epi8(0x7F);
    const __m128i zero = _mm_setzero_si128();
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        // Signed compares: bytes from 0x80 up are negative and so fail the first.
        const __m128i printable =
            _mm_and_si128(_mm_cmpgt_epi8(bytes, belowPrintable), _mm_cmplt_epi8(bytes, delete_));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(printable));
        if (mask != 0xFFFFu) {
            const unsigned stop = static_cast<unsigned>(std::countr_zero(~mask & 0xFFFFu));
            for (unsigned k = 0; k < stop; ++k) units[at + k] = static_cast<unsigned char>(text[at + k]);
            return at + stop;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(units + at), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(units + at + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    for (; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c < 0x20 || c >= 0x7F) break;
        units[at] = c;
    }
    return at;
}

// Appends the UTF-16 units of a run's UTF-8 text when every one of them is ordinary (else
// appends nothing); printable ASCII, most of a script, is checked and widened in one pass over
// the bytes. An empty run is not ordinary: it formats the break apart from the text before it.
bool AppendOrdinaryUnits(std::string_view text, std::u16string& into) {
    const std::size_t from = into.size();
    into.resize(from + text.size());
    const std::size_t at = WidenPrintableAscii(text, into.data() + from);
    if (at < text.size()) {
        into.resize(from);
        const std::u16string units = KVString(std::string(text)).ToUTF16();
        if (!std::all_of(units.begin(), units.end(), [](char16_t unit) { return IsOrdinary(unit); }))
            return false;
        into += units;
    }
    return into.size() > from;
}

// The name of the node under the cursor, where the document holds it when it can tell it so, else
// in `copied`.
std::string_view NameOf(const KVXML& document, std::string& copied) {
    if (const std::optional<std::string_view> name = document.GetNodeNameInPlace()) return *name;
    copied = document.GetNodeName();
    return copied;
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
    Flush();
    // The notes of the paragraphs put in collected go to their paragraphs' runs in one pass.
    mText.GetScriptNoteMgr().ListReadNotes();
}

void KVXMLScriptContentReader::ReadChild() {
    KVXML& document = GetDocument();
    // Spaces between the elements: nothing the text takes, no progress, no children to read.
    if (document.GetNodeType() != KVXML::kElementNode) return;
    Plain& plain = mPlain;
    plain.Clear();
    std::string copied;
    if (NameOf(document, copied) != kParagraph || !ReadPlain(plain)) {
        ReadOneByOne();
        mPreviousKind = -1;
        return;
    }
    const int kind = FindOrAddKind(plain.kind);
    const int previous = std::exchange(mPreviousKind, kind);
    ReadPlainParagraph(plain, previous, kind);
    mPreviousTag = plain.tags.back();
}

void KVXMLScriptContentReader::Plain::Clear() {
    kind.element = nullptr;
    kind.format = KVParagraphDesc();
    kind.runs.clear();
    kind.breakRun.reset();
    units.clear();
    ends.clear();
    tags.clear();
    data.number.clear();
    data.bookmark.clear();
    data.label.clear();
    data.properties = KVXMLNodeHandle();
    data.notes.clear();
    bytes = 0;
}

const KVElement& KVXMLScriptContentReader::ElementNamed(std::string_view name) {
    for (const auto& [known, element] : mElementsByName)
        if (known == name) return *element;
    const KVElement* element = mText.GetElements().FindByName(std::string(name));
    if (!element) element = &mText.GetElements().GetActionElement();
    mElementsByName.emplace_back(std::string(name), element);
    return *element;
}

void KVXMLScriptContentReader::ReadPlainParagraph(Plain& plain, int previous, int kind) {
    if (previous < 0) {
        ReadOneByOne();
        return;
    }
    const auto key = std::make_pair(previous, kind);
    if (const auto found = mFormats.find(key); found != mFormats.end()) {
        if (found->second.usable)
            Collect(plain, found->second);
        else
            ReadOneByOne();
        return;
    }
    ReadOneByOne();
    // Formats whose tag numbers cannot be told apart are kept from a later paragraph.
    if (std::optional<Formats> formats = KeepFormats(plain)) mFormats.emplace(key, std::move(*formats));
}

bool KVXMLScriptContentReader::ReadPlain(Plain& plain) {
    KVXML& document = GetDocument();
    // The paragraph's own attributes in one pass over those it has, read where the document holds them.
    // What the visit fills, reached through one reference, so that the visitor fits in place
    // (no allocation a paragraph).
    struct Visit {
        KVXMLScriptContentReader& reader;
        Plain& plain;
        const KVElement* element = nullptr;
        KVXMLParagraphAttributes::Texts format = {};
    } visit{*this, plain};
    const bool visited = document.VisitAttributes([&visit](std::string_view name, std::string_view value) {
        if (visit.format.Take(name, value)) return;
        if (name == "Type") {
            visit.element = &visit.reader.ElementNamed(value);
        } else if (name == "Number") {
            visit.plain.data.number = value;
        } else if (name == "Bookmark") {
            visit.plain.data.bookmark = value;
        } else if (name == "Label") {
            visit.plain.data.label = value;
        }
    });
    const KVElement* element = visit.element;
    const KVXMLParagraphAttributes::Texts& format = visit.format;
    if (!visited) {
        plain.data.number = document.GetAttribute("Number");
        plain.data.bookmark = document.GetAttribute("Bookmark");
        plain.data.label = document.GetAttribute("Label");
    }
    if (!element) element = &ElementNamed(visited ? std::string() : document.GetAttribute("Type"));
    const bool heading = element->GetTypeID() == KVElementTypes::kSceneHeading;
    plain.kind.element = element;
    if (visited)
        format.ApplyTo(plain.kind.format);
    else
        KVXMLParagraphAttributes(document).Read(plain.kind.format);
    if (!document.MoveToFirstChild()) return false;
    bool plainRuns = true;
    do {
        if (document.GetNodeType() != KVXML::kElementNode) continue;
        std::string copied;
        const std::string_view name = NameOf(document, copied);
        // A heading's scene data goes to the scene once the heading is in; one element at most.
        if (heading && plain.data.properties.IsNull() && name == kSceneProperties) {
            plain.data.properties = document.GetCurrentNode();
            continue;
        }
        // A note anchored in the paragraph is read once the paragraph is in, as scene data is.
        if (name == kScriptNote) {
            plain.data.notes.push_back(document.GetCurrentNode());
            continue;
        }
        plainRuns = ReadPlainRun(plain, name);
    } while (plainRuns && document.MoveToNextSibling());
    document.MoveToParent();
    return plainRuns && plain.RunCount() > 0;
}

bool KVXMLScriptContentReader::ReadPlainRun(Plain& plain, std::string_view name) const {
    KVXML& document = GetDocument();
    // Only the last run may be empty.
    if (plain.kind.breakRun || name != "Text" || HasChildElements(document)) return false;
    // The text where the document holds it; a copy only from a document that cannot tell it so.
    std::string copied;
    std::optional<std::string_view> inPlace = document.GetTextInPlace();
    if (!inPlace) {
        copied = document.GetText();
        inPlace = copied;
    }
    const std::string_view text = *inPlace;
    // A paragraph past the longest one goes the slow way, which refuses it.
    plain.bytes += text.size();
    if (plain.bytes > KVXMLText::kMaxParagraphBytes) return false;
    KVFontDesc format = mUnreadRunFormat;
    KVXMLUtils::ReadFontDesc(document, format);
    const int tag = format.IsTagNumberValid() ? format.GetTagNumber() : 0;
    if (text.empty()) {
        // An empty run formats the break after the runs before it (none: the paragraph's own).
        if (plain.RunCount() == 0 || tag != 0) return false;
        plain.kind.breakRun = format;
        return true;
    }
    if (!AppendOrdinaryUnits(text, plain.units)) return false;
    if (tag != 0) format.SetTagNumber(1);
    plain.kind.runs.push_back(format);
    plain.tags.push_back(tag);
    plain.ends.push_back(plain.units.size());
    return true;
}

std::size_t KVXMLScriptContentReader::Kind::Hash() const {
    std::size_t hash = std::hash<const void*>()(element) ^ (runs.size() << 1) ^ (breakRun ? 0x9E3779B9u : 0u);
    const auto mix = [&hash](std::size_t value) {
        hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    };
    for (const KVFontDesc& run : runs) {
        mix(std::hash<std::string>()(run.GetName()));
        mix(static_cast<std::size_t>(run.GetSize()));
        mix(static_cast<std::size_t>(run.GetStyle()));
        mix(static_cast<std::size_t>(run.GetTagNumber()));
    }
    return hash;
}

int KVXMLScriptContentReader::FindOrAddKind(const Kind& kind) {
    auto recent = std::find_if(mRecentKindsOf.begin(), mRecentKindsOf.end(),
                               [&kind](const RecentKinds& known) { return known.element == kind.element; });
    if (recent == mRecentKindsOf.end()) recent = mRecentKindsOf.insert(recent, {kind.element});
    const auto is = [&](int number) {
        return number >= 0 && mKinds[static_cast<std::size_t>(number)] == kind;
    };
    if (is(recent->latest)) return recent->latest;
    const int found = is(recent->before) ? recent->before : FindOrAddKindByHash(kind);
    recent->before = std::exchange(recent->latest, found);
    return found;
}

int KVXMLScriptContentReader::FindOrAddKindByHash(const Kind& kind) {
    const std::size_t hash = kind.Hash();
    const auto [first, last] = mKindsByHash.equal_range(hash);
    for (auto at = first; at != last; ++at)
        if (mKinds[static_cast<std::size_t>(at->second)] == kind) return at->second;
    mKinds.push_back(kind);
    const int number = static_cast<int>(mKinds.size()) - 1;
    mKindsByHash.emplace(hash, number);
    return number;
}

void KVXMLScriptContentReader::ReadOneByOne() {
    Flush();
    // What the slow way reads may change the elements a name finds.
    mElementsByName.clear();
    GetOwner()->CreateNodeReader()->Read();
    mLengthBeforeCollected = -1;
}

void KVXMLScriptContentReader::Flush() {
    CountNodesRead(std::exchange(mUncountedNodes, 0));
    const bool collected = !mAppender.IsEmpty();
    mAppender.Flush();
    mCollected = 0;
    // The paragraph read next takes the break format the last one collected left, as after its
    // reading one by one.
    if (collected && mBreakRunAfter && GetOwner()) {
        const KVFontDesc element(
            mText.GetElement(KVRangeSpec(mText.GetPagedText().GetTextLength())).GetFontSpec());
        GetOwner()->SetBreakFormat({element, *mBreakRunAfter});
    }
    mBreakRunAfter.reset();
    // Attached in text order, as the paragraphs read one by one would have been given theirs.
    KVXML& document = GetDocument();
    const KVXMLNodeHandle at = document.GetCurrentNode();
    for (const Attachment& attachment : mAttachments) Attach(attachment);
    document.SetCurrentNode(at);
    mAttachments.clear();
    mLengthBeforeCollected = -1;
}

void KVXMLScriptContentReader::Attach(const Attachment& attachment) {
    const RunData& data = attachment.data;
    if (!data.number.empty() || !data.bookmark.empty() || !data.label.empty()) {
        KVSPParagraphRun* run = RunOfParagraph(attachment);
        if (!data.number.empty()) run->SetSceneNumber(data.number);
        if (!data.bookmark.empty()) run->SetBookmark(data.bookmark);
        if (!data.label.empty()) run->SetLabel(data.label);
    }
    KVXML& document = GetDocument();
    if (!data.properties.IsNull()) {
        document.SetCurrentNode(data.properties);
        auto& codec = static_cast<KVSPXMLText&>(*GetOwner());
        KVXMLScenePropertiesNodeReader(document, mText, codec.GetArcBeatReads(), &codec)
            .ReadAt(ParagraphOf(attachment));
    }
    for (const KVXMLNodeHandle& note : data.notes) {
        document.SetCurrentNode(note);
        KVXMLScriptNoteReader(document, mText, ParagraphOf(attachment),
                              static_cast<KVSPXMLText&>(*GetOwner()).GetPlainNoteForm())
            .Read();
    }
}

KVGenericRange<int> KVXMLScriptContentReader::ParagraphOf(const Attachment& attachment) {
    // The collected paragraphs are the text's last: a paragraph's break is the next one's first
    // unit, and the text's last paragraph has none.
    const bool last = attachment.end >= mText.GetPagedText().GetTextLength();
    return {attachment.paragraph, last ? attachment.end : attachment.end + 1};
}

KVSPParagraphRun* KVXMLScriptContentReader::RunOfParagraph(const Attachment& attachment) {
    KVSPParagraphDataMgr& runs = *mText.GetParagraphDataMgr();
    KVSPParagraphRun* found = runs.GetRunAtOffset(attachment.paragraph);
    if (found && found->GetRange().start == attachment.paragraph) return found;
    return runs.InsertRunOf(ParagraphOf(attachment));
}

void KVXMLScriptContentReader::Collect(Plain& plain, const Formats& formats) {
    // The progress the paragraph's reader and its runs' readers would have counted, told with
    // the flush that puts the paragraph in.
    mUncountedNodes +=
        1 + static_cast<int>(plain.RunCount() + plain.data.notes.size()) + (plain.kind.breakRun ? 1 : 0);
    mAppender.Append(std::u16string_view(&kParagraphBreak, 1), formats.breakFormat, -1,
                     TagOf(formats.breakTag, plain));
    if (mLengthBeforeCollected < 0) mLengthBeforeCollected = mText.GetPagedText().GetTextLength();
    const int paragraph = mLengthBeforeCollected + mCollected + 1;
    mCollected += 1;
    for (std::size_t i = 0; i < plain.RunCount(); ++i) {
        const std::u16string_view units = plain.Run(i);
        mCollected += static_cast<int>(units.size());
        mAppender.Append(units, formats.runs[i], i == 0 ? formats.paragraph : -1,
                         TagOf(formats.runTags[i], plain));
    }
    if (!plain.data.IsEmpty())
        mAttachments.push_back({paragraph, mLengthBeforeCollected + mCollected, plain.data});
    mAppender.SetInsertionStyleAfter(formats.insertionStyle, TagOf(formats.insertionTag, plain));
    // The break format the paragraph before left went into its kept break format; this one's
    // waits for the paragraph read after it.
    if (GetOwner()) GetOwner()->TakeBreakFormat();
    mBreakRunAfter = plain.kind.breakRun;
}

std::optional<int> KVXMLScriptContentReader::TagSource(int tag, const Plain& plain) const {
    if (tag == 0) return kOwnTag;
    std::optional<int> source;
    int sources = 0;
    if (mPreviousTag == tag) {
        source = kPreviousRunsTag;
        ++sources;
    }
    for (std::size_t i = 0; i < plain.tags.size(); ++i) {
        if (plain.tags[i] != tag) continue;
        source = static_cast<int>(i);
        ++sources;
    }
    return sources == 1 ? source : std::nullopt;
}

int KVXMLScriptContentReader::TagOf(int source, const Plain& plain) const {
    if (source == kOwnTag) return KVParagraphAppender::kKeptTag;
    if (source == kPreviousRunsTag) return mPreviousTag;
    return plain.tags[static_cast<std::size_t>(source)];
}

std::optional<KVXMLScriptContentReader::Formats> KVXMLScriptContentReader::KeepFormats(const Plain& plain) {
    Formats formats;
    const int end = mText.GetPagedText().GetTextLength();
    const int start = end - static_cast<int>(plain.units.size());
    // The paragraph read must be the text's last, after a break, holding the runs' units.
    if (start < 1 || mText.GetPagedText().GetParagraphRange(end).start != start) return formats;
    const std::u16string held = mText.GetPagedText().GetUnicodeText(
        KVRangeSpec(start - 1, end), KVFolioText::CaseMapping::kAsStored, KVFolioText::EmbeddedMarks::kKeep);
    std::u16string expected(1, kParagraphBreak);
    expected += plain.units;
    if (held != expected) return formats;

    formats.breakFormat = mAppender.KeepCharacterFormat({start - 1, start});
    formats.paragraph = mAppender.KeepParagraphFormat(start);
    if (formats.breakFormat < 0 || formats.paragraph < 0) return formats;
    int at = start;
    for (std::size_t i = 0; i < plain.RunCount(); ++i) {
        const int next = start + static_cast<int>(plain.ends[i]);
        const int run = mAppender.KeepCharacterFormat({at, next});
        if (run < 0) return formats;
        formats.runs.push_back(run);
        at = next;
    }
    formats.insertionStyle = mAppender.KeepInsertionStyle();
    // Which run each format took its tag number from.
    const std::optional<int> breakTag = TagSource(mAppender.GetTagNumber(formats.breakFormat), plain);
    const std::optional<int> insertionTag =
        TagSource(mAppender.GetInsertionTagNumber(formats.insertionStyle), plain);
    if (!breakTag || !insertionTag) return std::nullopt;
    formats.breakTag = *breakTag;
    formats.insertionTag = *insertionTag;
    for (const int run : formats.runs) {
        const std::optional<int> tag = TagSource(mAppender.GetTagNumber(run), plain);
        if (!tag) return std::nullopt;
        formats.runTags.push_back(*tag);
    }
    formats.usable = true;
    return formats;
}
