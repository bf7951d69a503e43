/*
 * Passes each diagnostic, with its level and location, to one process-wide handler. Info, Warning
 * and Error go through Emit, which loads the atomic pointer once per message, so a handler
 * replaced by SetMessageHandler may still finish a call already begun.
 */
#include <RootMessages.h>

#include <atomic>
#include <iostream>

namespace rootio {

  namespace {

    void
    PrintToStandardError(const EMessageLevel level, const std::string& location,
                         const std::string& message)
    {
      static const char* const kNames[] = { "Info", "Warning", "Error" };
      std::cerr << kNames[level] << " in <" << location << ">: " << message << std::endl;
    }

    /// Installed from any thread, called from every thread.
    std::atomic<MessageHandler>&
    Handler()
    {
      // A function-local static is initialised on first use, so messages sent while other static
      // objects are being built find a handler.
      static std::atomic<MessageHandler> h { &PrintToStandardError };
      return h;
    }

    void
    Emit(const EMessageLevel level, const std::string& location, const std::string& message)
    {
      Handler().load()(level, location, message);
    }

  }


  MessageHandler
  SetMessageHandler(const MessageHandler h)
  {
    return Handler().exchange(h ? h : &PrintToStandardError);
  }


  void Info(const std::string& l, const std::string& m) { Emit(eMessageInfo, l, m); }
  void Warning(const std::string& l, const std::string& m) { Emit(eMessageWarning, l, m); }
  void Error(const std::string& l, const std::string& m) { Emit(eMessageError, l, m); }

}
