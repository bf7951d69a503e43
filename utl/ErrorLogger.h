/*
 * Declares the process-wide logger and the LOG_ macros through which code reports messages. A
 * macro reaches the one instance through LeakingSingleton, which builds it on first use, and
 * overload resolution then picks the Log form that fits the message. The ostringstream and
 * boost::format forms end in the string form, so output is written in one place. Stream and colour
 * settings live in the shared instance, so changing them affects every caller.
 */
#ifndef _utl_ErrorLogger_h_
#define _utl_ErrorLogger_h_

#include <utl/LeakingSingleton.h>
#include <utl/Verbosity.h>

#include <iosfwd>
#include <sstream>
#include <string>

namespace boost {
  // Declared by hand so that this header need not include boost/format.hpp; the typedef must name
  // the same type as Boost's own, because ErrorLogger.cc sees both.
  template<class Ch, class Tr, class Alloc> class basic_format;
  typedef basic_format<char, std::char_traits<char>, std::allocator<char> > format;
}

namespace utl {

  /// The framework's process-wide message sink.
  class ErrorLogger : public LeakingSingleton<ErrorLogger> {
  public:
    // The two limits alias the end levels, and GetSeverityName clamps and indexes with them. A new
    // level at either end must move its limit and extend both name tables in the same order.
    enum ESeverityLevel {
      eDebug = -1,
      eMinSeverity = -1,
      eInfo = 0,
      eWarning = 1,
      eError = 2,
      eFatal = 3,
      eMaxSeverity = 3
    };

    void Log(ESeverityLevel severity,
             const std::string& functionName,
             const std::string& fileName,
             int lineNumber,
             const std::string& message,
             Verbosity::EVerbosity verbosity = Verbosity::eDefault,
             bool stripBaseDir = true) const;

    void Log(ESeverityLevel severity,
             const std::string& functionName,
             const std::string& fileName,
             int lineNumber,
             const std::ostringstream& message,
             Verbosity::EVerbosity verbosity = Verbosity::eDefault,
             bool stripBaseDir = true) const
    { Log(severity, functionName, fileName, lineNumber, message.str(), verbosity, stripBaseDir); }

    void Log(ESeverityLevel severity,
             const std::string& functionName,
             const std::string& fileName,
             int lineNumber,
             const boost::format& message,
             Verbosity::EVerbosity verbosity = Verbosity::eDefault,
             bool stripBaseDir = true) const;

    // Only the address is kept, so the stream must outlive its use here; restore the earlier one
    // before destroying a temporary stream.
    void SetStream(std::ostream& os) { fOStream = &os; }
    /// The stream messages currently go to (so that a caller can restore it).
    std::ostream& GetStream() const { return *fOStream; }

    void SetVerbosity(const Verbosity::EVerbosity verbosity) { fVerbosity = verbosity; }
    Verbosity::EVerbosity GetVerbosity() const { return fVerbosity; }

    void SetColorOutput(const bool color) { fColorOutput = color; }

    const std::string& GetSeverityName(ESeverityLevel severity, bool color = false) const;

  private:
    ErrorLogger();
    ErrorLogger(const ErrorLogger&);
    ErrorLogger& operator=(const ErrorLogger&);

    std::ostream* fOStream;
    Verbosity::EVerbosity fVerbosity;
    // Number of leading characters cut from file names; 0 means nothing is cut.
    unsigned int fBaseDirLength;
    bool fColorOutput;

    // GetInstance creates the object with new and needs this access to the private constructor.
    friend class LeakingSingleton<ErrorLogger>;
  };

}

// The one form in which the library logs: severity, the calling function's
// bare name, the source file and line, the text (a string or an
// ostringstream), the default verbosity, and the base directory stripped.
#define NORIX_LOG(severity, message)                                       \
  utl::LeakingSingleton<utl::ErrorLogger>::GetInstance().Log(              \
    utl::ErrorLogger::severity, __func__, __FILE__, __LINE__, (message),   \
    utl::Verbosity::eDefault, true)

// The level is pasted after utl::ErrorLogger::, so it has to be a bare enumerator name.
#define LOG_INFO(message) NORIX_LOG(eInfo, message)
#define LOG_WARNING(message) NORIX_LOG(eWarning, message)
#define LOG_ERROR(message) NORIX_LOG(eError, message)
#define LOG_FATAL(message) NORIX_LOG(eFatal, message)

#endif
