/*
 * Supplies the default behaviour of the XML document in terms of a few primitive operations, such
 * as CreateChild, AddText, SetAttribute, SaveToString and Load, that a concrete document
 * implements. The defaults call one another through virtual methods, so overriding one also
 * changes those built on it. The defaults for kept children keep nothing and say so with null or
 * false, which sends callers back to plain writing.
 */
#include "xml/Cursor/KVXML.h"

#include "Common/Core/KVException.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamIMP.h"
#include "Common/Strings/KVString.h"

void KVXML::Save(KVOStream& stream) {
    stream.SetPosition(0);
    SaveAtPosition(stream);
    // The stream ends with the document: an older, longer content leaves no tail.
    stream.GetImp()->SetLength(stream.GetPosition());
}

void KVXML::SaveBuffered(KVOStream& stream) {
    Save(stream);
}

void KVXML::SetIntAttribute(const std::string& name, int value) {
    SetPlainAttribute(name, std::to_string(value));
}

void KVXML::SetLongAttribute(const std::string& name, long value) {
    SetPlainAttribute(name, std::to_string(value));
}

bool KVXML::LoadText(const std::string& text) {
    KVMemObject block(static_cast<int>(text.size()));
    block.Write(text.data(), static_cast<int>(text.size()));
    return Load(block);
}

int KVXML::GetIntAttribute(const std::string& name) const {
    // A leading number is enough: "12px" reads as 12. A missing attribute gives an empty text and
    // so -1, where GetLongAttribute gives 0.
    return KVString(GetAttribute(name)).ToInt();
}

long KVXML::GetLongAttribute(const std::string& name) const {
    return KVString(GetAttribute(name)).ToLong();
}

void KVXML::SaveInPieces(const PieceSink& piece) {
    const std::string text = SaveToString();
    piece(text);
}

void KVXML::SaveInSharedPieces(const SharedPieceSink& piece) {
    // Nothing here owns the bytes beyond the call, so the keeper is null and the receiver must
    // copy what it wants to hold.
    SaveInPieces([&piece](std::string_view bytes) { piece(bytes, nullptr); });
}

void KVXML::SaveWhileMade(const std::function<void()>& make, const SaveInto& save, const PieceSink& piece,
                          const RestartSink&) {
    // No byte is handed over before make has returned, so there is never anything to take back and
    // the restart sink goes unused.
    make();
    save(piece);
}

void KVXML::WriteStreamedChild(const std::string& name, const std::function<void(KVXML&)>& write) {
    CreateChild(name);
    // The callback must return with the cursor on the new element, because the step up after it is
    // a single one.
    write(*this);
    MoveToParent();
}

std::unique_ptr<KVXMLKeptChildren> KVXML::KeepChildren(const std::function<void(KVXML&)>&) {
    return nullptr;
}

bool KVXML::AppendKept(const KVXMLKeptChildren&) {
    return false;
}

std::unique_ptr<KVXMLKeptChildren> KVXML::WriteKeeping(const std::function<void(KVXML&)>& write) {
    std::unique_ptr<KVXMLKeptChildren> children = KeepChildren(write);
    // When children were kept but cannot be appended, write runs a second time below, so it must
    // give the same result when repeated.
    if (children && AppendKept(*children)) return children;
    write(*this);
    return nullptr;
}

std::unique_ptr<KVXMLKeptChildren> KVXML::WriteStreamedChildKeeping(
    const std::string& name, const std::function<void(KVXML&)>& write) {
    // Goes through the virtual method, so a document that streams its children still does so here,
    // though nothing is kept.
    WriteStreamedChild(name, write);
    return nullptr;
}

bool KVXML::AppendKeptChild(const KVXMLKeptChildren&) {
    return false;
}

void KVXML::SetPlainAttribute(const std::string& name, const std::string& value) {
    SetAttribute(name, value);
}

void KVXML::AddPlainTextChild(const std::string& name, std::string_view text) {
    CreateChild(name);
    AddText(std::string(text));
    MoveToParent();
}

void KVXML::AddUTF16Text(std::u16string_view units) {
    AddText(KVString::FromUTF16(units.data(), static_cast<int>(units.size())).ToStdString());
}

void KVXML::AddUTF16TextParts(std::span<const std::u16string_view> parts) {
    // A single part needs no joined copy.
    if (parts.size() == 1) {
        AddUTF16Text(parts.front());
        return;
    }
    std::u16string joined;
    // Joined before converting, because a surrogate pair may be split between two parts; converted
    // apart, each half would become U+FFFD.
    for (std::u16string_view part : parts) joined += part;
    AddUTF16Text(joined);
}

void KVXML::AddFlatChild(const KVXMLFlatElement& element) {
    CreateChild(element.name);
    // Attributes go before the children, as a document that prints while it is built needs them
    // first.
    for (const KVXMLFlatElement::Attribute& attribute : element.attributes) {
        if (attribute.plain) {
            SetPlainAttribute(*attribute.name, std::string(attribute.value));
        } else {
            SetAttribute(*attribute.name, std::string(attribute.value));
        }
    }
    // Without a child name, childTexts is ignored.
    if (element.childName)
        for (std::string_view text : element.childTexts) AddPlainTextChild(*element.childName, text);
    MoveToParent();
}

void KVXML::ReserveText(std::size_t) {}
