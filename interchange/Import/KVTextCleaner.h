#pragma once
// KVTextCleaner: a plain-text file brought into a text document without element detection.

#include <memory>
#include <string>
#include <string_view>

#include "interchange/Import/KVImportObject.h"

class KVTextDecoder;

// Copies the file into the document's text in pieces of 1024 bytes, ten pieces a step, in the
// file's one character set (a UTF-8 byte-order mark is skipped), with the carriage return as the
// only paragraph break (a CR LF pair and a lone line feed become one) and characters that are
// neither white space nor printing removed. A CR LF pair or a multi-byte sequence cut by a piece's
// end reads as it would whole.
class KVTextCleaner : public KVImportObject {
public:
    KVTextCleaner(KVFolioText* text, KVIStream* stream, const std::string& name);
    ~KVTextCleaner() override;

    bool DoStep(std::int32_t& progress) override;
    std::int32_t GetStepCount() override;

    // Appends the text (UTF-8) cleaned to `out`; `afterCR` says whether the text before it ended
    // with a carriage return (a line feed first in it then closes that pair) and is updated.
    static void CleanText(std::string_view text, bool& afterCR, std::string& out);

    static constexpr int kPieceLength = 1024;
    static constexpr int kPiecesPerStep = 10;

private:
    std::unique_ptr<KVTextDecoder> mDecoder;
    bool mAfterCR = false;
    bool mUTF8Signature = false;
    // A step's bytes, their text and the text cleaned, kept with their room from step to step.
    std::string mBytes;
    std::string mDecoded;
    std::string mCleaned;
};
