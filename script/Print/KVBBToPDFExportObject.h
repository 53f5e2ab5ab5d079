#pragma once
// KVBBToPDFExportObject: the beat board of a screenplay written as a PDF file by the board itself.

#include <functional>
#include <memory>

#include "FolioText/Print/KVPDFExportObject.h"

class KVDisplayBoard;

// Finds the script's beat board (display board type 1, index 0), records "CreatePDF" in the
// "BeatBoard" category and has the board's PDF writer write it to the path; the document's
// modified state is the same afterwards. The boards install the writer; without a board, or when
// the writer is missing or fails, nothing is written, which is told to the user and thrown as
// Failed.
class KVBBToPDFExportObject : public KVPDFExportObject {
public:
    static constexpr const char* kNoBoardMessage = "The script has no beat board to export.";

    // Writes the board as a PDF file at the path; false when it could not.
    using BoardWriter = std::function<bool(KVDisplayBoard& board, const KVFileSpec& target)>;
    // Installs the writer (empty: none) and answers the previous one.
    static BoardWriter SetBoardWriter(BoardWriter writer);

    void Save(KVDocument& document, const KVFileSpec& target, bool flag) override;
    // Has the beat board write itself to the path; answers false, writing nothing, for a document
    // that is no screenplay, a screenplay without a text, a script without a beat board, and
    // when no writer is installed or it fails.
    bool ExportBoard(KVDocument& document, const KVFileSpec& target);
};
