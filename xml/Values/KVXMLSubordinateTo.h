#pragma once
// KVXMLSubordinateTo: the "SubordinateTo" element of board items and scenes.

#include <string>

#include "script/Paragraphs/KVSubordinateTo.h"

class KVXML;

// One vocabulary for the link of a list item and of a scene, the link types of KVSubordinateTo:
// "" none (-1), "Navigator" 0, "PageGoal" 1, "Beat" 2, "Scene" 3, "StructurePoint" 4. The element
// carries "Type", "Number" ("%.3f") and "Order" ("%d"), in that order.
namespace KVXMLSubordinateTo {

// The word of a link type; "" for -1 and for any number outside the vocabulary.
std::string TypeToText(int type);
// The link type of a word (exact, case-sensitive); -1 for any other text, "" included.
int TextToType(const std::string& text);

// A number text scanned as a decimal number and rounded to three decimals, halves upwards; `fallback` when
// the text does not start with a number or the number is not finite.
double ReadNumber(const std::string& text, double fallback);

// Creates "SubordinateTo" under the cursor's element and leaves it again.
void Write(KVXML& document, const KVSubordinateTo& link);
// The link of the cursor element's child "SubordinateTo"; the empty link (type -1, number -1.0,
// order 0) when there is none. A missing or malformed "Number" reads as 0, an "Order" that is no
// number as 0.
KVSubordinateTo Read(KVXML& document);

}  // namespace KVXMLSubordinateTo
