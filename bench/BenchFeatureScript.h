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

// What a writer adds to a script while writing it, as the program's script parts keep it: beats
// with a body on the beat board, beats and structure points with a page goal on the story map,
// script notes, and every speaker tagged at its first cue in each scene (Tag All Characters,
// about four tags a scene).
inline constexpr int kDressedBeats = 200;
inline constexpr int kDressedMarkers = 50;
inline constexpr int kDressedNotes = 100;

// Tags every speaker as Tag All Characters does; with `everything`, adds the beats, markers and
// notes too. Needs the program's script parts (the boards, the tag manager). Answers the number
// of tagged cues.
int DressAsWriter(KVSPDocument& document, bool everything);

}  // namespace KorvelBench
