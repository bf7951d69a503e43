/*
 * Parses XML text held in memory into a DOM tree and converts Xerces strings to UTF-8. The
 * constructor sets up Xerces, configures a parser, runs it and throws XMLParseException unless it
 * ends with an error-free document that has a root element. The parser stays a member because it
 * owns the document that DOM pointers refer to.
 */
#include <utl/BranchOwner.h>

#include <utl/XMLParseException.h>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/TransService.hpp>

#include <sstream>

using namespace xercesc;

namespace utl {

  namespace {

    // Keeps the first error; the parse is refused after it.
    class FirstError : public ErrorHandler {
    public:
      void warning(const SAXParseException&) override { }
      // Neither handler throws, so parse() can return normally after an error; the constructor
      // therefore checks GetMessage() afterwards.
      void error(const SAXParseException& e) override { Keep(e); }
      void fatalError(const SAXParseException& e) override { Keep(e); }
      void resetErrors() override { fMessage.clear(); }

      const std::string& GetMessage() const { return fMessage; }

    private:
      void
      Keep(const SAXParseException& e)
      {
        if (!fMessage.empty())
          return;
        std::ostringstream msg;
        msg << "line " << e.getLineNumber() << ", column " << e.getColumnNumber() << ": "
            << BranchOwner::ToString(e.getMessage());
        fMessage = msg.str();
      }

      std::string fMessage;
    };

  }


  void
  BranchOwner::InitializeXerces()
  {
    // The static local runs Initialize once, even with concurrent first calls. This must come
    // before other use of Xerces.
    static const bool initialized = [] {
      XMLPlatformUtils::Initialize();
      return true;
    }();
    (void)initialized;
  }


  std::string
  BranchOwner::ToString(const XMLCh* const text)
  {
    if (!text)
      return std::string();
    // The transcoder owns its buffer, so the bytes are copied out before it goes out of scope.
    TranscodeToStr utf8(text, "UTF-8");
    return std::string(reinterpret_cast<const char*>(utf8.str()), utf8.length());
  }


  BranchOwner::BranchOwner(const std::string& text, const std::string& sourceName)
  {
    InitializeXerces();
    fParser.reset(new XercesDOMParser);
    fParser->setValidationScheme(XercesDOMParser::Val_Never);
    fParser->setDoNamespaces(false);
    fParser->setDoSchema(false);
    fParser->setLoadExternalDTD(false);
    fParser->setDisableDefaultEntityResolution(true);
    // Entity text is expanded in place, so elements from an entity appear as ordinary children.
    fParser->setCreateEntityReferenceNodes(false);
    fParser->setIncludeIgnorableWhitespace(false);
    SecurityManager security;
    security.setEntityExpansionLimit(10000);
    // The parser keeps only the pointers to security and errors, both locals, so each path handled
    // below resets them before leaving.
    fParser->setSecurityManager(&security);

    FirstError errors;
    fParser->setErrorHandler(&errors);
    // The source reads the caller's buffer without copying it; text has to last until parse()
    // returns.
    const MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(),
                                   sourceName.c_str());
    try {
      fParser->parse(source);
    } catch (const XMLException& e) {
      fParser->setErrorHandler(nullptr);
      fParser->setSecurityManager(nullptr);
      throw XMLParseException("Cannot parse " + sourceName + ": " + BranchOwner::ToString(e.getMessage()));
    } catch (const DOMException& e) {
      fParser->setErrorHandler(nullptr);
      fParser->setSecurityManager(nullptr);
      throw XMLParseException("Cannot parse " + sourceName + ": " + BranchOwner::ToString(e.getMessage()));
    }
    fParser->setErrorHandler(nullptr);
    fParser->setSecurityManager(nullptr);
    if (!errors.GetMessage().empty())
      throw XMLParseException("Cannot parse " + sourceName + ": " + errors.GetMessage());
    if (!GetDocumentElement())
      throw XMLParseException("Cannot parse " + sourceName + ": no document element");
  }


  BranchOwner::~BranchOwner()
  { }


  // The element belongs to the parser's document: it is valid only while this object lives, and
  // callers must not release it.
  DOMElement*
  BranchOwner::GetDocumentElement()
    const
  {
    DOMDocument* const document = fParser->getDocument();
    return document ? document->getDocumentElement() : nullptr;
  }

}
