/*
 * Writes each message as one line to the current stream, which is cerr until SetStream changes it.
 * The constructor measures the source-tree prefix once, and the string form of Log cuts that many
 * characters off file names. The boost::format form renders its text and hands it to the string
 * form.
 */
#include <utl/ErrorLogger.h>

#include <boost/format.hpp>

#include <cstring>
#include <iostream>

using namespace std;

namespace utl {

  namespace {

    // Length of the source-tree prefix of __FILE__ paths, found from this
    // file's own path, so that messages show paths relative to the tree.
    unsigned int
    BaseDirLength()
    {
      const char* const self = __FILE__;
      const char* const tail = "utl/ErrorLogger.cc";
      const size_t n = strlen(self);
      const size_t t = strlen(tail);
      // Testing n >= t first keeps self + n - t inside the string. For "/src/utl/ErrorLogger.cc" n
      // is 23 and t is 18, so the length is 5 and "/src/" is cut.
      if (n >= t && !strcmp(self + n - t, tail))
        return n - t;
      return 0;
    }

  }


  ErrorLogger::ErrorLogger() :
    fOStream(&cerr),
    fVerbosity(Verbosity::eDefault),
    fBaseDirLength(BaseDirLength()),
    fColorOutput(false)
  { }


  const string&
  ErrorLogger::GetSeverityName(const ESeverityLevel severity, const bool color)
    const
  {
    static const string names[] = { "DEBUG", "INFO", "WARNING", "ERROR", "FATAL" };
    static const string colored[] = {
      "\033[2mDEBUG\033[0m", "\033[32mINFO\033[0m", "\033[33mWARNING\033[0m",
      "\033[31mERROR\033[0m", "\033[1;31mFATAL\033[0m"
    };
    // Severities start at -1, so the shift gives index 0 for eDebug and 4 for eFatal; values
    // outside the range are clamped to the nearest end.
    int i = severity - eMinSeverity;
    if (i < 0)
      i = 0;
    if (i > eMaxSeverity - eMinSeverity)
      i = eMaxSeverity - eMinSeverity;
    return color ? colored[i] : names[i];
  }


  void
  ErrorLogger::Log(const ESeverityLevel severity,
                   const string& functionName,
                   const string& fileName,
                   const int lineNumber,
                   const string& message,
                   const Verbosity::EVerbosity /*verbosity*/,
                   const bool stripBaseDir)
    const
  {
    // A name no longer than the prefix stays whole, and so does every name when the prefix length
    // is 0.
    const bool strip = stripBaseDir && fBaseDirLength &&
      fileName.size() > fBaseDirLength;
    const string file = strip ? fileName.substr(fBaseDirLength) : fileName;
    *fOStream << GetSeverityName(severity, fColorOutput) << ' '
              << functionName << " (" << file << ':' << lineNumber << "): "
              << message << endl;
  }


  void
  ErrorLogger::Log(const ESeverityLevel severity,
                   const string& functionName,
                   const string& fileName,
                   const int lineNumber,
                   const boost::format& message,
                   const Verbosity::EVerbosity verbosity,
                   const bool stripBaseDir)
    const
  {
    Log(severity, functionName, fileName, lineNumber, message.str(), verbosity, stripBaseDir);
  }

}
