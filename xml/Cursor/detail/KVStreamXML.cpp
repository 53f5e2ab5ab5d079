#include "xml/Cursor/detail/KVStreamXML.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <typeinfo>

#include "Common/Core/KVException.h"
#include "Common/Strings/KVString.h"
#include "xml/Cursor/detail/KVTreeXML.h"
#include "xml/Cursor/detail/KVTreeXMLNode.h"
#include "xml/Cursor/detail/KVXMLChars.h"
#include "xml/Cursor/detail/KVXMLPrintedForm.h"

namespace {

// How many checked names each attribute place remembers.
constexpr std::size_t kNamesKept = 8;

// Children kept by a stream document: their bytes, printed below an element at `level`.
// The bytes stand wherever children at the same level follow their parent's start tag, in this
// document or another that prints as it goes.
struct KeptText final : KVXMLKeptChildren {
    int level = 0;
    std::shared_ptr<const KVTreeXMLWriter::Fragment> fragment;
    // The fragment's whole size, taken once: it never changes, and a save asks it of every kept
    // piece it appends.
    std::size_t size = 0;
    std::size_t GetSize() const override { return size; }
};

// The kept children as a stream document keeps them; null for another kind. Told by type alone
// (the class is final), with no walk of a class tree: a save asks it of every kept piece.
const KeptText* AsKeptText(const KVXMLKeptChildren& kept) {
    return typeid(kept) == typeid(KeptText) ? static_cast<const KeptText*>(&kept) : nullptr;
}

}  // namespace

std::unique_ptr<KVStreamXML> KVStreamXML::ForElement(const std::string& name, int level) {
    CheckTreeXMLName(name);
    return std::unique_ptr<KVStreamXML>(new KVStreamXML(name, level, false));
}

std::unique_ptr<KVStreamXML> KVStreamXML::ForChildren(const std::string& name, int level) {
    return std::unique_ptr<KVStreamXML>(new KVStreamXML(name, level, true));
}

KVStreamXML::KVStreamXML(const std::string& name, int level, bool tagPrinted) : mChildrenOnly(tagPrinted) {
    mWriter.KeepInsertsIn(&mInserts);
    const int startLine = tagPrinted ? 0 : mWriter.OpenTag(name);
    mOpen.push_back({name, level, startLine, !tagPrinted});
}

KVStreamXML::~KVStreamXML() = default;

KVTreeXMLWriter::Fragment KVStreamXML::Finish() {
    KVTreeXMLWriter::Fragment fragment;
    fragment.level = mChildrenOnly ? mOpen.front().level + 1 : mOpen.front().level;
    const std::size_t keep = mChildrenOnly ? kBase : 0;
    while (mOpen.size() > keep) {
        const bool belowParent = mChildrenOnly && mOpen.size() == kBase + 1;
        CloseTop();
        if (belowParent) mWriter.Text({});
    }
    mWriter.FinishFragment(fragment);
    fragment.text = std::move(mText);
    fragment.inserts = std::move(mInserts);
    mText.clear();
    mInserts.clear();
    return fragment;
}

// ---- Printing ----------------------------------------------------------------------------

void KVStreamXML::HandPrintedBytes() {
    const std::string_view text(mText);
    for (; mEarlyInserts < mInserts.size(); ++mEarlyInserts) {
        const KVTreeXMLWriter::Fragment::Insert& insert = mInserts[mEarlyInserts];
        if (insert.at > mEarlyText) (*mEarly)(text.substr(mEarlyText, insert.at - mEarlyText));
        mEarlyText = insert.at;
        insert.fragment->ForEachPiece(*mEarly);
    }
    if (text.size() > mEarlyText) (*mEarly)(text.substr(mEarlyText));
    mEarlyText = text.size();
}

void KVStreamXML::BeginContent() {
    Open& top = mOpen.back();
    if (!top.tagOpen) return;
    WritePending();
    mWriter.EndStartTag();
    top.tagOpen = false;
}

void KVStreamXML::WritePending() {
    for (std::size_t i = 0; i < mPendingCount; ++i) {
        const Attribute& attribute = mPending[i];
        if (attribute.plain) {
            mWriter.PlainAttribute(attribute.first, attribute.second);
        } else {
            mWriter.Attribute(attribute.first, attribute.second);
        }
    }
    mPendingCount = 0;
}

void KVStreamXML::CloseTop() {
    const Open& top = mOpen.back();
    if (top.tagOpen) {
        WritePending();
        mWriter.CloseEmptyTag();
    } else {
        mWriter.CloseTag(top.name, top.level, top.startLine);
    }
    mOpen.pop_back();
}

const KVStreamXML::Attribute* KVStreamXML::FindPending(const std::string& name) const {
    if (!mOpen.back().tagOpen) return nullptr;
    for (std::size_t i = 0; i < mPendingCount; ++i)
        if (mPending[i].first == name) return &mPending[i];
    return nullptr;
}

void KVStreamXML::CheckName(const std::string& name) {
    for (const std::string& checked : mCheckedNames)
        if (checked == name && !name.empty()) return;
    CheckTreeXMLName(name);
    mCheckedNames[mNextChecked] = name;
    mNextChecked = (mNextChecked + 1) % mCheckedNames.size();
}

void KVStreamXML::CreateChild(const std::string& name) {
    CheckName(name);
    BeginContent();
    if (mChildrenOnly && mOpen.size() == kBase) mWriter.Text({});
    const int level = mOpen.back().level + 1;
    mWriter.BeginElementLine(level);
    const int startLine = mWriter.OpenTag(name);
    mOpen.push_back({name, level, startLine, true});
}

// As CreateChild, AddText and MoveToParent print it, in one step.
void KVStreamXML::AddPlainTextChild(const std::string& name, std::string_view text) {
    CheckName(name);
    BeginContent();
    const bool belowParent = mChildrenOnly && mOpen.size() == kBase;
    if (belowParent) mWriter.Text({});
    mWriter.BeginElementLine(mOpen.back().level + 1);
    mWriter.PlainTextElement(name, text);
    if (belowParent) mWriter.Text({});
}

void KVStreamXML::CheckFlatNames(const KVXMLFlatElement& element) {
    static const std::string kNone;
    const std::string& child = element.childName ? *element.childName : kNone;
    const std::size_t count = element.attributes.size() + 2;
    bool same = mFlatNames.size() == count && mFlatNames[0] == element.name && mFlatNames[1] == child;
    for (std::size_t i = 0; same && i < element.attributes.size(); ++i)
        same = mFlatNames[i + 2] == *element.attributes[i].name;
    if (same) return;
    mFlatNames.clear();
    CheckTreeXMLName(element.name);
    if (element.childName) CheckTreeXMLName(child);
    for (const KVXMLFlatElement::Attribute& attribute : element.attributes) CheckTreeXMLName(*attribute.name);
    mFlatNames.push_back(element.name);
    mFlatNames.push_back(child);
    for (const KVXMLFlatElement::Attribute& attribute : element.attributes)
        mFlatNames.push_back(*attribute.name);
}

void KVStreamXML::ReserveText(std::size_t bytes) {
    mText.reserve(mText.size() + bytes);
}

// As the calls one at a time print it, in one step; values that need cleaning are cleaned first.
void KVStreamXML::AddFlatChild(const KVXMLFlatElement& element) {
    CheckFlatNames(element);
    const KVXMLFlatElement* printed = &element;
    std::optional<KVXMLFlatElement> cleaned;
    for (std::size_t i = 0; i < element.attributes.size(); ++i) {
        const KVXMLFlatElement::Attribute& attribute = element.attributes[i];
        if (attribute.plain || IsPlainTreeXMLText(attribute.value)) continue;
        if (!cleaned) {
            mFlatAttributes.assign(element.attributes.begin(), element.attributes.end());
            mCleanedValues.resize(element.attributes.size());
            cleaned.emplace(
                KVXMLFlatElement{element.name, mFlatAttributes, element.childName, element.childTexts});
            printed = &*cleaned;
        }
        mCleanedValues[i] = KVXMLChars::Clean(std::string(attribute.value));
        mFlatAttributes[i].value = mCleanedValues[i];
    }
    BeginContent();
    const bool belowParent = mChildrenOnly && mOpen.size() == kBase;
    if (belowParent) mWriter.Text({});
    const int level = mOpen.back().level + 1;
    mWriter.BeginElementLine(level);
    mWriter.FlatElement(*printed, level);
    if (belowParent) mWriter.Text({});
    HandEarlyBytes();
}

void KVStreamXML::AddText(const std::string& text) {
    BeginContent();
    if (IsPlainTreeXMLText(text)) {
        mWriter.Text(text);
    } else {
        mWriter.Text(KVXMLChars::Clean(text));
    }
}

// Encoded, cleaned and escaped in one pass by the printer.
void KVStreamXML::AddUTF16Text(std::u16string_view units) {
    BeginContent();
    mWriter.TextUTF16(units);
}

void KVStreamXML::AddUTF16TextParts(std::span<const std::u16string_view> parts) {
    BeginContent();
    mWriter.TextUTF16(parts);
}

// A value set again keeps the attribute's place, as in a tree.
KVStreamXML::Attribute& KVStreamXML::PendingSlot(const std::string& name) {
    KV_ASSERT(mOpen.back().tagOpen);
    if (auto* slot = const_cast<Attribute*>(FindPending(name))) return *slot;
    if (mPendingCount == mPending.size()) mPending.emplace_back();
    Attribute& slot = mPending[mPendingCount++];
    // The slots are reused from tag to tag: elements of one kind set the same names in turn, and
    // a name the slot held before was checked then.
    if (slot.first != name) {
        if (std::find(slot.checked.begin(), slot.checked.end(), name) == slot.checked.end()) {
            CheckTreeXMLName(name);
            if (slot.checked.size() < kNamesKept) slot.checked.push_back(name);
        }
        slot.first = name;
    }
    return slot;
}

void KVStreamXML::SetAttribute(const std::string& name, const std::string& value) {
    Attribute& slot = PendingSlot(name);
    // Most values hold nothing to clean or escape: printed as they are, they are looked at once.
    slot.plain = IsPlainTreeXMLAttributeValue(value);
    if (slot.plain) {
        slot.second = value;
        return;
    }
    if (IsPlainTreeXMLText(value)) {
        slot.second = value;
    } else {
        slot.second = KVXMLChars::Clean(value);
    }
}

// The caller vouches for the value: it is taken without a look at its characters.
void KVStreamXML::SetPlainAttribute(const std::string& name, const std::string& value) {
    Attribute& slot = PendingSlot(name);
    slot.second = value;
    slot.plain = true;
}

// Digits and a sign need neither cleaning nor escaping.
template <class Number>
void KVStreamXML::SetNumberAttribute(const std::string& name, Number value) {
    Attribute& slot = PendingSlot(name);
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    slot.second.assign(digits, written.ptr);
    slot.plain = true;
}

void KVStreamXML::SetIntAttribute(const std::string& name, int value) {
    SetNumberAttribute(name, value);
}

void KVStreamXML::SetLongAttribute(const std::string& name, long value) {
    SetNumberAttribute(name, value);
}

// The bytes of CreateChild, SetPlainAttribute for each value and MoveToParent.
std::unique_ptr<KVXMLKeptChildren> KVStreamXML::KeepChildren(const std::function<void(KVXML&)>& write) {
    const Open& top = mOpen.back();
    // One recorder for the children kept below elements of one name and level (a body per card):
    // the names its tags checked stay checked. One that fails midway is not used again.
    std::unique_ptr<KVStreamXML> recorder = std::move(mRecorder);
    if (!recorder || recorder->mOpen.front().name != top.name || recorder->mOpen.front().level != top.level)
        recorder = ForChildren(top.name, top.level);
    write(*recorder);
    auto kept = std::make_unique<KeptText>();
    kept->level = top.level;
    kept->fragment = std::make_shared<const KVTreeXMLWriter::Fragment>(recorder->Finish());
    kept->size = kept->fragment->Size();
    recorder->mWriter.Restart();
    mRecorder = std::move(recorder);
    return kept;
}

bool KVStreamXML::AppendKept(const KVXMLKeptChildren& kept) {
    const KeptText* text = AsKeptText(kept);
    if (!text || text->level != mOpen.back().level) return false;
    BeginContent();
    if (text->size >= kSharedKeptBytes) {
        mWriter.AppendShared(text->fragment);
    } else {
        mWriter.Append(*text->fragment);
    }
    return true;
}

void KVStreamXML::AppendCopyOf(const KVXML& other) {
    const auto* tree = dynamic_cast<const KVTreeXML*>(&other);
    const KVTreeXMLNode* node = tree ? tree->GetCurrentTreeNode() : nullptr;
    if (node && node->type == kDocumentNode) {
        const KVTreeXMLNode* root = nullptr;
        for (const KVTreeXMLNode* child = node->first; child && !root; child = child->next)
            if (child->type == kElementNode) root = child;
        node = root;
    }
    if (!node) return;
    BeginContent();
    mWriter.Text({});
    mWriter.WriteSubtree(*node, mOpen.back().level + 1);
    mWriter.Text({});
}

// As AppendCopyOf of each child: between two empty texts, on a line of its own.
bool KVStreamXML::AppendChildrenAsPrinted(std::string_view elementBytes) {
    const int level = mOpen.back().level;
    const std::optional<std::vector<std::string_view>> children =
        KVXMLPrintedForm::ChildrenAsPrinted(elementBytes, level);
    if (!children) return false;
    for (const std::string_view child : *children) {
        BeginContent();
        mWriter.Text({});
        mWriter.BeginElementLine(level + 1);
        mText.append(child);
        mWriter.Text({});
    }
    return true;
}

// ---- Moving ------------------------------------------------------------------------------

bool KVStreamXML::MoveToParent() {
    if (mOpen.size() <= kBase) return false;
    CloseTop();
    if (mChildrenOnly && mOpen.size() == kBase) mWriter.Text({});
    HandEarlyBytes();
    return true;
}

// The streamed element always has its parent in the document it goes into.
bool KVStreamXML::HasParent() const {
    return true;
}

KVXMLNodeHandle KVStreamXML::GetCurrentNode() const {
    return KVXMLNodeHandle(const_cast<Open*>(&mOpen.back()));
}

// Only the current element can be gone back to: the others are printed or not begun.
void KVStreamXML::SetCurrentNode(KVXMLNodeHandle node) {
    KV_ASSERT(node == GetCurrentNode());
}

void KVStreamXML::RemoveAttribute(const std::string& name) {
    KV_ASSERT(mOpen.back().tagOpen);
    for (std::size_t i = 0; i < mPendingCount; ++i) {
        if (mPending[i].first != name) continue;
        for (std::size_t j = i + 1; j < mPendingCount; ++j) std::swap(mPending[j - 1], mPending[j]);
        --mPendingCount;
        return;
    }
}

// A printed child cannot be taken back.
bool KVStreamXML::RemoveChild(const std::string&) {
    KV_ASSERT(!"a streamed document removes no child");
    return false;
}

// ---- What a write-only document cannot do ------------------------------------------------

void KVStreamXML::CreateDocument(const std::string&) {
    KV_ASSERT(!"a streamed document makes no new document");
}

void KVStreamXML::SaveBuffered(KVOStream&) {
    KV_ASSERT(!"a streamed document is saved through the document it goes into");
}

void KVStreamXML::Save(KVOStream&) {
    KV_ASSERT(!"a streamed document is saved through the document it goes into");
}

void KVStreamXML::SaveAtPosition(KVOStream&) {
    KV_ASSERT(!"a streamed document is saved through the document it goes into");
}

std::string KVStreamXML::SaveToString() {
    KV_ASSERT(!"a streamed document is saved through the document it goes into");
    return {};
}

std::unique_ptr<KVXML> KVStreamXML::CopyCurrentNode() const {
    KV_ASSERT(!"a streamed document keeps no node to copy");
    return nullptr;
}

bool KVStreamXML::Load(const KVMemObject&) {
    return false;
}

bool KVStreamXML::LoadText(const std::string&) {
    return false;
}

bool KVStreamXML::CheckDocument(const KVMemObject&, const std::string&) {
    return false;
}

bool KVStreamXML::MoveToChild(const std::string&) {
    return false;
}

bool KVStreamXML::MoveToFirstChild() {
    return false;
}

bool KVStreamXML::MoveToSibling(const std::string& name) {
    return GetNodeName() == name;
}

bool KVStreamXML::MoveToNextSiblingNamed(const std::string&) {
    return false;
}

bool KVStreamXML::MoveToNextSibling() {
    return false;
}

bool KVStreamXML::MoveToNextNode() {
    return false;
}

bool KVStreamXML::HasAttribute(const std::string& name) const {
    return FindPending(name) != nullptr;
}

bool KVStreamXML::HasPreviousSiblingOfType(int) const {
    return false;
}

bool KVStreamXML::HasPreviousSiblingNamed(const std::string&) const {
    return false;
}

std::string KVStreamXML::GetText() const {
    return {};
}

std::string KVStreamXML::GetValue() const {
    return {};
}

std::string KVStreamXML::GetAttribute(const std::string& name) const {
    const Attribute* found = FindPending(name);
    return found ? found->second : std::string();
}

int KVStreamXML::CountElements() const {
    return 0;
}

KVXMLNodeHandle KVStreamXML::GetRootNode() const {
    return KVXMLNodeHandle();
}

bool KVStreamXML::IsSameTree(const KVXML&) const {
    return false;
}

int KVStreamXML::GetNodeType() const {
    return kElementNode;
}

std::string KVStreamXML::GetNodeName() const {
    return mOpen.back().name;
}
