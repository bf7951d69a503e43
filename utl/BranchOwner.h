#ifndef _utl_BranchOwner_h_
#define _utl_BranchOwner_h_

#include <xercesc/util/XercesDefs.hpp>

#include <memory>
#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
class XercesDOMParser;
XERCES_CPP_NAMESPACE_END

namespace utl {

  /**
     Owner of one parsed XML document; the branches into it share it, so
     the document lives as long as any of them.
  */
  class BranchOwner {
  public:
    /// Parse a text; malformed XML raises XMLParseException with the
    /// parser's first complaint. DTDs are neither fetched nor used to
    /// expand entities beyond a fixed limit, so a configuration text can
    /// make the parser read no other file.
    explicit BranchOwner(const std::string& text, const std::string& sourceName = "configuration text");
    ~BranchOwner();

    xercesc::DOMElement* GetDocumentElement() const;

    /// Xerces-C is initialised once per process, on first use, and kept.
    static void InitializeXerces();

    /// A Xerces-C string as UTF-8 text; null gives the empty text.
    static std::string ToString(const XMLCh* text);

  private:
    BranchOwner(const BranchOwner&) = delete;
    BranchOwner& operator=(const BranchOwner&) = delete;

    std::unique_ptr<xercesc::XercesDOMParser> fParser;
  };

}

#endif
