#pragma once
// Legacy documents (".kvr": a document's data stream) for the tests of their conversion.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVODataStream.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "interchange/Legacy/KVFourFileReader.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/interchange/support/ICFourFileWriter.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace apptest {

// The bytes a legacy file of a screenplay holding the paragraphs has (the text engine must run).
inline std::string LegacyScriptBytes(const std::vector<ScriptTesting::SCParagraph>& paragraphs) {
    KMSPDocument script;
    ScriptTesting::FillParagraphs(*script.GetSPDocument()->GetScript(), paragraphs);
    KVMemObject block;
    {
        KVODataStream out(block);
        script.GetCoreDocument()->Write(out);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()),
                       static_cast<std::size_t>(block.GetLength()));
}

// The bytes of a version-4 document of a screenplay holding the paragraphs, its element records
// under the old names; cut after `cutAt` bytes when that is 0 or more.
inline std::string FourFileBytes(const std::vector<ScriptTesting::SCParagraph>& paragraphs,
                                 std::int64_t cutAt = -1) {
    KMSPDocument script;
    KVSPText& text = *script.GetSPDocument()->GetText();
    ScriptTesting::FillParagraphs(*script.GetSPDocument()->GetScript(), paragraphs);
    return InterchangeTesting::MakeFourFile(
        text,
        {InterchangeTesting::ArrayRecord(KVFourFileReader::kElementsKey,
                                         InterchangeTesting::ElementRecordsOf(text.GetElements(), true))},
        cutAt);
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace apptest
