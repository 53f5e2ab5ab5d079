#pragma once
// CLScriptWriting: the native script a test's host shares, written whatever document is saved;
// used by the session tests and by the headless peer process.

#include <memory>
#include <string>

#include "xml/Document/KVXMLDocumentFactory.h"

namespace collabtest {

// A native script of `paragraphs` action paragraphs.
std::string CLScriptText(int paragraphs = 3);

// For the life of the object, every document is written as the script text (the plain documents
// of the tests have no XML of their own).
class CLScriptWriting {
public:
    explicit CLScriptWriting(std::string script = CLScriptText());
    ~CLScriptWriting();
    CLScriptWriting(const CLScriptWriting&) = delete;
    CLScriptWriting& operator=(const CLScriptWriting&) = delete;

private:
    std::unique_ptr<KVXMLDocumentFactory> mPrevious;
};

}  // namespace collabtest
