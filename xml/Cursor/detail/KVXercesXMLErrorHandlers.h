#pragma once
// KVXercesXMLErrorHandlers: the error handlers of serialising, loading and checking.

#include <xercesc/dom/DOMErrorHandler.hpp>
#include <xercesc/sax/ErrorHandler.hpp>

namespace KVXercesXMLErrorHandlers {

// Lets the serialiser go on after every error except a fatal one, which stops the write.
class KVXMLWriteErrorHandler : public xercesc::DOMErrorHandler {
public:
    bool handleError(const xercesc::DOMError& error) override;
    bool HadFatalError() const { return mFatal; }

private:
    bool mFatal = false;
};

// Ignores every report: the parser's error count carries the failure.
class KVXMLParseErrorHandler : public xercesc::ErrorHandler {
public:
    void warning(const xercesc::SAXParseException&) override {}
    void error(const xercesc::SAXParseException&) override {}
    void fatalError(const xercesc::SAXParseException&) override {}
    void resetErrors() override {}
};

// Writes each report to standard output as one line ("warning: parsing line N: message" or
// "error: parsing line N: message") and records that there was one, a warning included.
class KVXMLLoggingErrorHandler : public xercesc::ErrorHandler {
public:
    void warning(const xercesc::SAXParseException& exception) override;
    void error(const xercesc::SAXParseException& exception) override;
    void fatalError(const xercesc::SAXParseException& exception) override;
    void resetErrors() override {}
    bool HasReported() const { return mReported; }

private:
    void Report(const char* kind, const xercesc::SAXParseException& exception);
    bool mReported = false;
};

}  // namespace KVXercesXMLErrorHandlers
