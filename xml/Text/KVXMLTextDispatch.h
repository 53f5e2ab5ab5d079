#pragma once
// KVXMLTextDispatch: the name tables through which the text codecs pick their readers and writers.

#include <cstddef>
#include <memory>

#include "Common/Text/KVGenericRange.h"

class KVXMLNodeReader;
class KVXMLNodeWriter;
class KVXMLText;

namespace KVXMLTextDispatch {

using ReaderMaker = std::unique_ptr<KVXMLNodeReader> (*)(KVXMLText& codec);

// One row of a reader table: the node name and how its reader is made.
struct ReaderRow {
    const char* name;
    ReaderMaker make;
};

std::unique_ptr<KVXMLNodeReader> MakeNullReader(KVXMLText& codec);
// The readers of "Paragraph" in a rich text and in a screenplay (the codec a KVSPXMLText), and of
// "Text"; the null reader for a codec without a text.
std::unique_ptr<KVXMLNodeReader> MakeParagraphReader(KVXMLText& codec);
std::unique_ptr<KVXMLNodeReader> MakeScriptParagraphReader(KVXMLText& codec);
std::unique_ptr<KVXMLNodeReader> MakeTextRunReader(KVXMLText& codec);
// The reader of a screenplay's "Content" (the codec a KVSPXMLText), which puts plain paragraphs
// in in bulk; the null reader, which reads every child on its own, without a text or when the
// codecs read one by one (KVXMLText::ReadsInBulk).
std::unique_ptr<KVXMLNodeReader> MakeScriptContentReader(KVXMLText& codec);
// The reader of a header field ("DynamicLabel"), in any text.
std::unique_ptr<KVXMLNodeReader> MakeDynamicLabelReader(KVXMLText& codec);

// The reader of the first row whose name is the cursor node's; null when no row matches.
std::unique_ptr<KVXMLNodeReader> FindReader(const ReaderRow* rows, std::size_t count, KVXMLText& codec);

// As FindReader, with the null reader when no row matches.
template <std::size_t N>
std::unique_ptr<KVXMLNodeReader> MakeReader(const ReaderRow (&rows)[N], KVXMLText& codec) {
    auto reader = FindReader(rows, N, codec);
    return reader ? std::move(reader) : MakeNullReader(codec);
}

// The writers of one paragraph {start, end} of a rich text, of a screenplay, and of a header,
// footer or dynamic content (rich-text paragraphs whose header fields are written too). A codec
// without a text writes a bare "Paragraph".
std::unique_ptr<KVXMLNodeWriter> MakeParagraphWriter(KVXMLText& codec, KVGenericRange<int> paragraph);
std::unique_ptr<KVXMLNodeWriter> MakeScriptParagraphWriter(KVXMLText& codec, KVGenericRange<int> paragraph);
std::unique_ptr<KVXMLNodeWriter> MakeDynamicContentWriter(KVXMLText& codec, KVGenericRange<int> paragraph);

}  // namespace KVXMLTextDispatch
