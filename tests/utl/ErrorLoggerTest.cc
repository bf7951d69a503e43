/*
 * Checks the text written by the logging macros, the single logger instance, and the names and
 * messages of the exception classes. The log tests create a LogCapture first, then log, then
 * search the captured text.
 */
#include <gtest/gtest.h>

#include "common/LogCapture.h"

#include <utl/ErrorLogger.h>
#include <utl/IOFailureException.h>
#include <utl/CoordinateSystemException.h>
#include <utl/NonExistentComponentException.h>

namespace {

  // Logs from a named function, so that the test can look for exactly that name in the line.
  void LogSomething() { LOG_WARNING("something odd"); }

}

TEST(ErrorLogger, MacroPassesBareFunctionNameAndRelativeFile)
{
  testdata::LogCapture log;
  LogSomething();
  // The pattern stops before the line number, which shifts with edits; the next check resumes at
  // the closing parenthesis.
  EXPECT_TRUE(log.Contains("WARNING LogSomething (tests/utl/ErrorLoggerTest.cc:"));
  EXPECT_TRUE(log.Contains("): something odd\n"));
}

TEST(ErrorLogger, StreamTextIsTaken)
{
  testdata::LogCapture log;
  std::ostringstream msg;
  msg << "value " << 42;
  LOG_ERROR(msg);
  EXPECT_TRUE(log.Contains("value 42"));
}

TEST(ErrorLogger, SingletonIsUnique)
{
  EXPECT_EQ(&utl::LeakingSingleton<utl::ErrorLogger>::GetInstance(),
            &utl::LeakingSingleton<utl::ErrorLogger>::GetInstance());
}

TEST(Exceptions, NamesAndMessages)
{
  try {
    throw utl::IOFailureException("cannot open x");
  } catch (const utl::NorixException& e) {
    EXPECT_EQ(e.GetExceptionName(), "IO failure exception");
    EXPECT_STREQ(e.what(), "cannot open x");
    EXPECT_EQ(e.GetMessage(), "cannot open x");
  }
  const utl::CoordinateSystemException c("cs");
  // Asked through a base reference, the object must still give its derived name.
  const utl::GeometryException& g = c;
  EXPECT_EQ(g.GetExceptionName(), "Exception in coordinate system handling");
  EXPECT_EQ(utl::GeometryException("").GetExceptionName(), "Generic exception in the Geometry package");
  EXPECT_EQ(utl::NonExistentComponentException("").GetExceptionName(),
            "Access to non-existent sub-component exception");
  EXPECT_EQ(utl::NorixException("").GetExceptionName(),
            "Generic Exception in the Norix Vostrel Software");
}
