#ifndef _io_Config_ROOT_h_
#define _io_Config_ROOT_h_

#include <TObject.h>

#include <string>

namespace io {

  /// The run's configuration text, stored beside every event of a native file.
  class Config_ROOT : public TObject {
  public:
    Config_ROOT() { }
    virtual ~Config_ROOT() { }

    void SetConfigString(const std::string& config) { fConfigString = config; }
    std::string GetConfigString() const { return fConfigString; }

  private:
    std::string fConfigString;

    ClassDefOverride(Config_ROOT, 1)
  };

}

#endif
