#pragma once
// Numbers of the file kinds that code tests for by name. A file kind is decided by the file's
// extension through KVFileKindTable; see there for the whole list.

namespace KVFileKind {
inline constexpr int kLegacyDocument = 5;    // "kvr"
inline constexpr int kDocument = 6;          // "kvx"
inline constexpr int kTemplate = 9;          // "kvxt"
inline constexpr int kLegacyTemplate = 10;   // "kvt"
inline constexpr int kUserDictionary = 16;   // "kvdct"
inline constexpr int kConverterFormat = 19;  // "fcf"
inline constexpr int kRichText = 20;         // "rtf"
inline constexpr int kText = 21;             // "txt"
inline constexpr int kHTML = 22;             // "html"
inline constexpr int kPDF = 23;              // "pdf"
inline constexpr int kFontSuitcase = 26;     // "suit"
inline constexpr int kGIF = 27;              // "gif"
inline constexpr int kJPEG = 28;             // "jpg", "jpeg"
inline constexpr int kPNG = 29;              // "png"
inline constexpr int kUnknown = 30;          // the answer of every failed lookup
inline constexpr int kDirectory = 31;        // a folder
}  // namespace KVFileKind
