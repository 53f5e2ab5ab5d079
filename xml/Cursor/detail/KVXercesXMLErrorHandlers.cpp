/*
 * Turns the library's error callbacks into flags that the caller reads once the write or the check
 * has returned.
 */
#include "xml/Cursor/detail/KVXercesXMLErrorHandlers.h"

#include <xercesc/dom/DOMError.hpp>
#include <xercesc/sax/SAXParseException.hpp>

#include <iostream>

#include "xml/Cursor/detail/KVXMLChars.h"

namespace KVXercesXMLErrorHandlers {

bool KVXMLWriteErrorHandler::handleError(const xercesc::DOMError& error) {
    if (error.getSeverity() == xercesc::DOMError::DOM_SEVERITY_FATAL_ERROR) {
        mFatal = true;
        // False asks the serialiser to stop; the flag is kept too, because KVXercesXML::Serialize
        // tests it beside the result of write.
        return false;
    }
    return true;
}

void KVXMLLoggingErrorHandler::warning(const xercesc::SAXParseException& exception) {
    Report("warning", exception);
}

void KVXMLLoggingErrorHandler::error(const xercesc::SAXParseException& exception) {
    Report("error", exception);
}

void KVXMLLoggingErrorHandler::fatalError(const xercesc::SAXParseException& exception) {
    Report("error", exception);
}

void KVXMLLoggingErrorHandler::Report(const char* kind, const xercesc::SAXParseException& exception) {
    std::cout << kind << ": parsing line " << exception.getLineNumber() << ": "
              << KVXMLChars::ToUTF8(exception.getMessage()) << std::endl;
    // Nothing clears this, resetErrors being empty, so each check needs a fresh handler; a lone
    // warning already makes CheckAgainstSchema return false.
    mReported = true;
}

}  // namespace KVXercesXMLErrorHandlers
