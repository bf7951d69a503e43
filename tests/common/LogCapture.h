#ifndef _tests_LogCapture_h_
#define _tests_LogCapture_h_

// Sends the error logger's messages into a string for the life of the
// object, so that tests can assert exact log texts.

#include <utl/ErrorLogger.h>

#include <sstream>
#include <string>

namespace testdata {

  class LogCapture {
  public:
    LogCapture() :
      fPrevious(&utl::LeakingSingleton<utl::ErrorLogger>::GetInstance().GetStream())
    { utl::LeakingSingleton<utl::ErrorLogger>::GetInstance().SetStream(fText); }

    ~LogCapture()
    { utl::LeakingSingleton<utl::ErrorLogger>::GetInstance().SetStream(*fPrevious); }

    std::string Text() const { return fText.str(); }
    bool Contains(const std::string& part) const
    { return fText.str().find(part) != std::string::npos; }
    void Clear() { fText.str(std::string()); }

  private:
    LogCapture(const LogCapture&);
    LogCapture& operator=(const LogCapture&);

    std::ostringstream fText;
    std::ostream* fPrevious;
  };

}

#endif
