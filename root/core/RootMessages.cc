#include <RootMessages.h>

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

    MessageHandler&
    Handler()
    {
      static MessageHandler h = &PrintToStandardError;
      return h;
    }

    void
    Emit(const EMessageLevel level, const std::string& location, const std::string& message)
    {
      Handler()(level, location, message);
    }

  }


  MessageHandler
  SetMessageHandler(const MessageHandler h)
  {
    const MessageHandler old = Handler();
    Handler() = h ? h : &PrintToStandardError;
    return old;
  }


  void Info(const std::string& l, const std::string& m) { Emit(eMessageInfo, l, m); }
  void Warning(const std::string& l, const std::string& m) { Emit(eMessageWarning, l, m); }
  void Error(const std::string& l, const std::string& m) { Emit(eMessageError, l, m); }

}
