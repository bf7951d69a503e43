#ifndef _fwk_CentralConfig_h_
#define _fwk_CentralConfig_h_

#include <utl/Branch.h>

#include <memory>
#include <string>

namespace utl {
  class BranchOwner;
}

namespace fwk {

  /**
     The process's configuration: one XML document whose top-level
     branches (the children of its document element) configure the
     framework's parts. Until a configuration is loaded it is empty: every
     top branch tests false and GetConfig gives an empty text.
  */
  class CentralConfig {
  public:
    static CentralConfig* GetInstance();

    /// Load the configuration from an XML file. An unreadable file raises
    /// utl::IOFailureException, malformed XML utl::XMLParseException; the
    /// configuration loaded before then stays.
    void LoadFile(const std::string& filename);
    /// Load the configuration from an XML text (same failures).
    void LoadText(const std::string& text);
    /// Back to the empty configuration.
    void Clear();

    /// The whole configuration as it was loaded.
    std::string GetConfig() const { return fConfig; }

    /// The top-level branch of that name (the document element itself when
    /// it has that name); a false branch when there is none.
    utl::Branch GetTopBranch(const std::string& name) const;

  private:
    CentralConfig() { }
    CentralConfig(const CentralConfig&) = delete;
    CentralConfig& operator=(const CentralConfig&) = delete;

    void Load(const std::string& text, const std::string& sourceName);

    std::string fConfig;
    std::shared_ptr<utl::BranchOwner> fDocument;
  };

}

#endif
