#pragma once
// The reference screenplay dressed as a writer readies a script for printing: a title page, a
// header of fields (scene number, file name, page number) from the second page on, a footer with
// the date on every page and every MORE/CONTINUED mark on. The printing and PDF benchmarks and the
// whole-process driver measure this document.

#include <memory>
#include <string>

class KVSPDocument;

namespace KorvelBench {

// The title page's lines, the first one the title.
inline constexpr const char* kDressedTitle = "THE NIGHT SHIFT";

// Gives the document its title page, header, footer and marks (its text is already filled).
void DressForPrinting(KVSPDocument& document);

// A new screenplay document of that many scenes of the reference screenplay, made as a writer's
// new script is and dressed for printing. Needs the text engine and the application object.
std::shared_ptr<KVSPDocument> MakeDressedReferenceDocument(int scenes);

// The dressed reference document of that many scenes saved as a native file at path; false when
// it could not be written.
bool SaveDressedReferenceFile(int scenes, const std::string& path);

}  // namespace KorvelBench
