#pragma once
// KVRTFImportObject: a Rich Text Format file read by a tokenizer of its own into a text object,
// or into plain text for the screenplay import.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/Import/KVImportObject.h"
#include "script/Elements/KVElementTypeID.h"

struct UConverter;

// Reads the file 100 bytes a step. The characters are collected with their font, size, style
// bits, alignment and indents (a text document), or with the element their RTF style names (a
// screenplay text), and go into the target at once when the file has been read; the plain form
// collects the text alone, a carriage return between paragraphs. Code-page bytes (\'hh and the
// bytes of the file) are read in the code page \ansi, \mac, \pc, \pca or \ansicpg declares,
// \uN as the character N (a surrogate pair as one character), the \ucN fallback then skipped;
// all text is UTF-8. A file that does not start with "{" is refused. The reader's memory is
// bounded whatever the file: groups deeper than kMaxSavedGroups keep their parent's state,
// control words and their parameters are cut at kMaxWordLength and kMaxParameterLength, and
// numbers are held to the int range. A file that ends inside a group keeps all its text.
class KVRTFImportObject : public KVImportObject {
public:
    // A text document's or a screenplay's text as target.
    KVRTFImportObject(KVFolioText* text, KVIStream* stream, const std::string& name);
    // The plain-text form: the text is written to *plain (not owned).
    KVRTFImportObject(std::string* plain, KVIStream* stream, const std::string& name);
    ~KVRTFImportObject() override;

    bool DoStep(std::int32_t& progress) override;
    std::int32_t GetStepCount() override;

    static constexpr int kBytesPerStep = 100;
    static constexpr int kStyleCount = 300;
    static constexpr int kMaxSavedGroups = 512;
    static constexpr int kMaxWordLength = 32;
    static constexpr int kMaxParameterLength = 12;
    static constexpr int kFontNameLength = 32;
    static constexpr int kAllCapsBit = 0x8000;

    // One run of characters in one format, as collected.
    struct Run {
        std::string text;  // UTF-8
        std::string fontName;
        int pointSize = 12;
        int styleBits = 0;
    };
    // One collected paragraph (without its break).
    struct Paragraph {
        std::vector<Run> runs;
        int alignment = 0;
        int leftIndent = -1;
        int rightIndent = -1;
        KVElementTypeID element = KVElementTypes::kGeneral;
        std::string Text() const;
    };
    // What was read (read by tests); the last paragraph is the one after the last break.
    const std::vector<Paragraph>& GetParagraphs() const { return mParagraphs; }
    // The element an RTF style sheet name stands for.
    static KVElementTypeID ElementForStyleName(const std::string& name);

    // A text document's text made of the paragraphs read: the runs, each in its font, and each
    // paragraph in its alignment and indents. The formats are interned once, from one sample of
    // each put in the slow way, and the whole text goes in in one engine insertion; false, the
    // text left empty, when a format cannot be kept so (the caller then fills it format by format).
    static bool FillTextInOneInsertion(KVFolioText& text, const std::vector<Paragraph>& paragraphs);
    // The same, the text put in whole and each run of one font and each run of paragraphs of one
    // format then given its format (the result FillTextInOneInsertion must equal), laid out once.
    static void FillTextFormatByFormat(KVFolioText& text, const std::vector<Paragraph>& paragraphs);

private:
    struct State {
        std::string fontName;
        int pointSize = 12;
        int styleBits = 0;
        int alignment = 0;
        KVElementTypeID element = KVElementTypes::kGeneral;
        int firstIndent = -1;
        int rightIndent = -1;
        int leftIndent = -1;
        int fallbackLength = 1;  // \ucN
    };
    enum class Destination : unsigned char { kText, kSkip, kFontTable, kStyleSheet };
    struct Group {
        State state;
        Destination destination;
    };

    void Start();
    // The next byte of the file: from the buffer when it holds one, else by the slow road (a
    // byte pushed back, the buffer refilled from the stream).
    bool ReadByte(unsigned char& byte) {
        if (mPushedBack.empty() && mBufferPosition < mBuffer.size()) {
            byte = static_cast<unsigned char>(mBuffer[mBufferPosition++]);
            ++mConsumed;
            return true;
        }
        return ReadByteSlowly(byte);
    }
    bool ReadByteSlowly(unsigned char& byte);
    void PushBack(unsigned char byte) { mPushedBack.push_back(byte); }
    void ParseBytes(int count);
    // Collects the text byte just read and the plain text bytes after it in the buffer, up to
    // `most` bytes in all; answers how many it took.
    int CollectTextRun(unsigned char first, int most);
    void HandleControl();
    void Dispatch(std::string_view word, std::string_view parameter, bool hasParameter);
    void OpenGroup();
    void CloseGroup();
    void EndTableEntry();
    // A code page's converter (null when ICU has none) and whether it reads every ASCII byte as
    // that character, which lets ASCII text go over as it stands.
    struct CodePageConverter {
        UConverter* converter = nullptr;
        bool keepsASCII = false;
    };
    const CodePageConverter& ConverterFor(int codePage);
    void CollectByte(unsigned char byte);
    void CollectText(const std::string& utf8);
    void CollectCodePoint(std::uint32_t codePoint);
    // A high surrogate \u not followed by its low half reads as U+FFFD.
    void DropLoneSurrogate();
    void ParagraphBreak();
    void DecodeBytes();
    void FlushRun();
    void SelectFont(int number);
    void SetCodePage(int codePage);
    void Finish();
    void FillTarget();
    static int ToInt(std::string_view parameter);

    std::string* mPlain = nullptr;
    std::vector<KVElementTypeID> mStyleElements;
    State mState;
    Destination mDestination = Destination::kText;
    std::vector<Group> mGroups;
    std::vector<Destination> mDeepDestinations;
    std::vector<unsigned char> mPushedBack;
    std::vector<char> mBuffer;
    std::size_t mBufferPosition = 0;
    bool mStarted = false;
    bool mFinished = false;
    int mConsumed = 0;
    // Code-page bytes not yet decoded, and the decoded text not yet given to the run.
    std::string mBytes;
    std::string mPending;
    int mFallbackToSkip = 0;
    std::uint32_t mHighSurrogate = 0;
    bool mLastWasBreak = false;
    int mCodePage = 1252;
    std::map<int, CodePageConverter> mConverters;
    std::map<int, std::string> mFontTable;
    int mCurrentNumber = 0;
    std::string mName;  // the font or style name being read
    std::vector<Paragraph> mParagraphs;
};
