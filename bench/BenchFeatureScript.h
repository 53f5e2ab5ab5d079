#pragma once
// The reference screenplay with every feature a writer adds beside the text: scene properties on
// every heading (title, colour, summary, a structure-point link), 50 script notes, 200 beats and
// structure points with their content, and 10 pictures of about 1 MB each. The native-file
// benchmarks open and save this document beside the plain one.

class KVSPDocument;

namespace KorvelBench {

inline constexpr int kFeatureNotes = 50;
inline constexpr int kFeatureListItems = 200;
inline constexpr int kFeatureImages = 10;

// Adds the features to the document, whose text is already filled. Needs the text engine.
void AddEveryFeature(KVSPDocument& document);

}  // namespace KorvelBench
