#pragma once
// KVSPParagraphDataMgr: the paragraph data manager of a screenplay text, with its stream form.

#include "Common/Streams/KVStreamObject.h"
#include "FolioText/Paragraphs/KVParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"

class KVFolioText;

// Keeps the screenplay paragraph runs of one text in step with its edits (the generic manager)
// and saves and loads them with the document: one record holding the run count and each run's
// "pCPY" record, in text order. Runs without data are left out of what is written; the live runs
// stay as they are.
class KVSPParagraphDataMgr : public KVParagraphDataMgr<KVSPParagraphRun>, public KVStreamObject {
public:
    // The owner text is not owned; it may be null until set with SetText.
    explicit KVSPParagraphDataMgr(KVFolioText* owner = nullptr);
    ~KVSPParagraphDataMgr() override = default;

    // Replaces the runs by those of the record. Damaged data throws KVException "Corrupted file"
    // and leaves the runs as they were. Ranges are kept as stored.
    void Read(KVIStream& stream) override;
    // Writes the runs that carry data, in order.
    void Write(KVOStream& stream) override;
};
