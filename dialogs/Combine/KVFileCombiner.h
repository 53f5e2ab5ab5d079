#pragma once
// KVFileCombiner: several saved scripts made into one new script with a contents list.

#include <memory>
#include <string>
#include <vector>

#include "Common/Files/KVFileSpec.h"

class KVSPDocument;
class KVXMLDocument;

// The new document becomes a copy of the base file (its title page, settings and all), followed by
// the content of each other file in order, each starting on a new page; the title page ends with a
// contents line per file: its name without extension, a dotted-leader tab to a right tab stop at
// 7.5 inches, and the number of the page its content starts on. Only the base file's title page,
// layout and settings are read. Main thread only.
class KVFileCombiner {
public:
    static constexpr const char* kUsageEvent = "Combine";
    // The contents lines' right tab stop and right indent, in points.
    static constexpr int kContentsTabStop = 540;
    static constexpr int kContentsRightIndent = 576;
    // The style of the leader tab: dotted underline.
    static constexpr int kLeaderStyle = 0x200;

    KVFileCombiner(KVFileSpec base, std::vector<KVFileSpec> files);
    ~KVFileCombiner();
    KVFileCombiner(const KVFileCombiner&) = delete;
    KVFileCombiner& operator=(const KVFileCombiner&) = delete;

    // The last path component without what follows its last "." (the whole name without one).
    static std::string GetNameWithoutExtension(const std::string& path);

    // Reads every file (each once, kept for CombineInto) and answers the names of those (the
    // base first) that are no native document the reader accepts; empty when every file can be
    // combined. Asked before anything is made.
    std::vector<std::string> FindUnreadableFiles();
    // Fills the new document from the files read (read now when FindUnreadableFiles was not
    // asked); false, the document as it was made, when a file cannot be read. Runs once.
    bool CombineInto(KVSPDocument* document);

private:
    void AddContentsEntry(KVSPDocument& document, const KVFileSpec& file, int position);

    KVFileSpec mBase;
    std::vector<KVFileSpec> mFiles;
    bool mRead = false;
    std::unique_ptr<KVXMLDocument> mBaseDocument;
    std::vector<std::unique_ptr<KVXMLDocument>> mAppended;
};
