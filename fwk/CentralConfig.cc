/*
 * Keeps one XML configuration for the process, both as text and as a parsed document. Files and
 * in-memory texts go through the same Load, which replaces both together, and GetTopBranch answers
 * from the parsed document.
 */
#include <fwk/CentralConfig.h>

#include <utl/BranchOwner.h>
#include <utl/IOFailureException.h>

#include <xercesc/dom/DOM.hpp>

#include <fstream>
#include <sstream>

namespace fwk {

  CentralConfig*
  CentralConfig::GetInstance()
  {
    // Created at the first call and never deleted, so it stays usable while other static objects
    // are destroyed at exit.
    static CentralConfig* const instance = new CentralConfig;
    return instance;
  }


  void
  CentralConfig::LoadFile(const std::string& filename)
  {
    std::ifstream in(filename.c_str(), std::ios::binary);
    if (!in)
      throw utl::IOFailureException("Cannot open configuration file " + filename);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
      throw utl::IOFailureException("Cannot read configuration file " + filename);
    Load(text.str(), filename);
  }


  void
  CentralConfig::LoadText(const std::string& text)
  {
    Load(text, "configuration text");
  }


  void
  CentralConfig::Load(const std::string& text, const std::string& sourceName)
  {
    // parse first, so that a failure keeps what was loaded before
    const std::shared_ptr<utl::BranchOwner> document(new utl::BranchOwner(text, sourceName));
    fDocument = document;
    fConfig = text;
  }


  void
  CentralConfig::Clear()
  {
    fDocument.reset();
    fConfig.clear();
  }


  utl::Branch
  CentralConfig::GetTopBranch(const std::string& name)
    const
  {
    if (!fDocument)
      return utl::Branch();
    const utl::Branch top(fDocument, fDocument->GetDocumentElement());
    // Children come before the document element: in <a><b/></a>, "b" gives the child, "a" the
    // element itself and "c" a false branch.
    const utl::Branch child = top.GetChild(name);
    if (child)
      return child;
    return top.GetName() == name ? top : utl::Branch();
  }

}
