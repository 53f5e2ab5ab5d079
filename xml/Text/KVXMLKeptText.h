#pragma once
// KVXMLKeptText: the bytes a save wrote for the paragraphs of one text (a title page's), kept for
// the next save while the text reads as it did.

#include <cstdint>
#include <memory>
#include <string>

class KVFolioText;
class KVXML;
class KVXMLKeptChildren;

// A text's paragraphs are written from what its engine document holds (characters, formats,
// paragraph formats, tab stops, embedded objects), whose change mark moves with every change and
// never comes back, and from its paragraph runs' user data, which the engine does not hold. The
// kept bytes stand while the text is the same object at the same mark without user data.
class KVXMLKeptText {
public:
    KVXMLKeptText();
    ~KVXMLKeptText();
    KVXMLKeptText(const KVXMLKeptText&) = delete;
    KVXMLKeptText& operator=(const KVXMLKeptText&) = delete;

    // The mark of the text as its written paragraphs read it: its engine's change mark; 0 (never a
    // mark) when the bytes come from more than the engine holds (paragraph user data) or writing
    // them does more than print them (a picture, whose data the save then writes apart).
    static std::uint64_t MarkOf(KVFolioText& text);

    // Writes the named element holding every paragraph of the text below the document's current
    // element, as KVXMLText::WriteStreamedElement does: the bytes kept by the last write while the
    // text reads as it did then, otherwise written afresh and kept for the next.
    void WriteElement(KVXML& document, KVFolioText& text, const std::string& name);

    // Whether the last write appended the kept bytes.
    bool WasAppended() const { return mAppended; }

private:
    const KVFolioText* mText = nullptr;
    std::uint64_t mMark = 0;
    std::unique_ptr<KVXMLKeptChildren> mBytes;
    bool mAppended = false;
};
