#ifndef _EventIO_CONEX_CONEXFailure_h_
#define _EventIO_CONEX_CONEXFailure_h_

// The CONEX readers report every failure twice: in the log, at error
// level with the caller's own function and line, and as the exception the
// caller sees, with the same text.

#include <io/CONEXIOException.h>
#include <utl/ErrorLogger.h>

#include <string>

#define CONEX_FAIL(text)                                                 \
  do {                                                                   \
    const std::string conexFailureText_ = (text);                        \
    LOG_ERROR(conexFailureText_);                                        \
    throw io::CONEXIOException(conexFailureText_);                       \
  } while (0)

#endif
