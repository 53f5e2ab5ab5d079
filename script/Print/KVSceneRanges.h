#pragma once
// SceneRangesToPageList: the page-range text of the pages that hold the scenes a user typed.

#include <string>

class KVSPText;

// "1-3, 5A" becomes the labels of the pages those scenes cover, sorted as text and joined by ","
// ("10,2,9"); empty when no scene matches. Changes nothing.
std::string SceneRangesToPageList(const std::string& sceneRanges, KVSPText& text);
