#pragma once
// KVKeptElements: document elements this build keeps as they were read, to write them back.

#include <map>
#include <string>

// The native file's elements of features whose models this build does not fill yet (the display
// boards' state, the tag data): each is kept as its serialised XML text under its element name,
// so that a save writes back what the open read instead of dropping it.
class KVKeptElements {
public:
    // The element's text; empty when none was kept.
    std::string Get(const std::string& element) const;
    // An empty text removes the element.
    void Set(const std::string& element, const std::string& text);
    bool Has(const std::string& element) const { return mTexts.count(element) != 0; }

private:
    std::map<std::string, std::string> mTexts;
};
