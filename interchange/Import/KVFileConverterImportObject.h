#pragma once
// KVFileConverterImportObject: the converter stream ("fcf") read into a script.

#include <memory>
#include <string>

#include "interchange/Import/KVImportObject.h"
#include "interchange/Import/KVImportedParagraphs.h"

class KVSPText;
class KVTextDecoder;

// A file that begins with "FCF2" and four integers is a sequence of chunks, each a big-endian
// tag and byte length; an "FTXT" chunk holds a big-endian element number and one paragraph's
// UTF-8 text (other chunks are skipped). Any other file is read as lines whose indentation names
// the element: one tab Dialogue, two Parenthetical, three Character, more than 9 spaces
// Transition, else Action when the line holds an ASCII lower-case letter and Scene Heading when
// not; blank lines are skipped. A chunk whose length is negative, runs past the end of the file,
// or (for "FTXT") is under 4 bytes stops the import with a message naming the file. One chunk or
// line per step.
class KVFileConverterImportObject : public KVImportObject {
public:
    KVFileConverterImportObject(KVSPText* text, KVIStream* stream, const std::string& name);
    ~KVFileConverterImportObject() override;

    bool DoStep(std::int32_t& progress) override;
    std::int32_t GetStepCount() override;

    // The element type an "FTXT" element number names (General for any other number).
    static KVElementTypeID ElementForNumber(std::int32_t number);
    // The element of an indented line and the number of leading characters that name it.
    struct Indentation {
        KVElementTypeID type;
        std::size_t removed;
    };
    static Indentation ElementForIndentation(const std::string& line);

    const KVImportedParagraphs& GetParagraphs() const { return mParagraphs; }

    static constexpr std::uint32_t kConverterSignature = 0x46434632;  // 'FCF2'
    static constexpr std::uint32_t kTextChunkTag = 0x46545854;        // 'FTXT'

private:
    bool ReadInt32(std::int32_t& value);
    void ReadChunk();
    void ReadIndentedLine();
    void Finish();

    KVSPText* mScriptText;
    std::int32_t mTotal = 0;
    bool mConverterMode = false;
    bool mStarted = false;
    bool mFilled = false;
    std::unique_ptr<KVTextDecoder> mDecoder;
    KVImportedParagraphs mParagraphs;
};
