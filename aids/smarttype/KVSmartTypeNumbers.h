#pragma once
// KVSmartTypeNumbers: the numbers SmartType's manager, sessions, window, lists dialog and the
// document's "SmartType" element share for its lists, the parts of a paragraph and its modes.

// The six lists of a screenplay text, as the rebuild and replace operations address them.
enum class KVSmartTypeListNumber {
    kCharacters = 1,
    kExtensions = 2,
    kSceneIntros = 3,
    kLocations = 4,
    kTimesOfDay = 5,
    kTransitions = 6,
    kAll = 7,
};

// The part of a paragraph being completed, and the list it completes from.
enum class KVSmartTypePart {
    kNone = -1,
    kCharacterName = 0,
    kCharacterExtension = 1,
    kSceneIntro = 2,
    kLocation = 3,
    kTimeOfDay = 4,
    kTransition = 5,
    // What a paragraph of no completing element answers.
    kNoListPart = 6,
};

// What a session is doing with the pop-up list.
enum class KVSmartTypeMode {
    kIdle = 0,
    kMatching = 1,
    kElementChoice = 2,
    kAlternatesChoice = 3,
};

// The list a part completes from; kAll for a part without one.
inline KVSmartTypeListNumber ListOfPart(KVSmartTypePart part) {
    switch (part) {
        case KVSmartTypePart::kCharacterName:
            return KVSmartTypeListNumber::kCharacters;
        case KVSmartTypePart::kCharacterExtension:
            return KVSmartTypeListNumber::kExtensions;
        case KVSmartTypePart::kSceneIntro:
            return KVSmartTypeListNumber::kSceneIntros;
        case KVSmartTypePart::kLocation:
            return KVSmartTypeListNumber::kLocations;
        case KVSmartTypePart::kTimeOfDay:
            return KVSmartTypeListNumber::kTimesOfDay;
        case KVSmartTypePart::kTransition:
            return KVSmartTypeListNumber::kTransitions;
        default:
            return KVSmartTypeListNumber::kAll;
    }
}
