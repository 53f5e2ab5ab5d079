#pragma once
// KVAppDocumentParts: the half of the program's assembly that documents need without a window.

// Reading, laying out, editing and saving a document go through seams of their own: the panes'
// editing commands and the XML user data of documents and paragraphs. Install fills them with
// the program's parts; the program's assembly (KMApplicationParts::Install) calls it among its
// parts, and programs that read documents without the Qt shell (the fuzz targets) call it
// alone, so that they read files with the readers the program uses. The script parts
// (KVAppScriptPartsFactory) come with the application object's start, as ever. Filling again
// replaces each part with an equal one. Main thread only.
namespace KVAppDocumentParts {

void Install();

}  // namespace KVAppDocumentParts
