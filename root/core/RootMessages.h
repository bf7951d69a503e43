#ifndef _root_RootMessages_h_
#define _root_RootMessages_h_

#include <string>

namespace rootio {

  enum EMessageLevel { eMessageInfo = 0, eMessageWarning = 1, eMessageError = 2 };

  /// Receives the layer's diagnostics (ROOT's "Warning in <TFile::Init>: ...").
  /// The default handler prints them to standard error; the framework
  /// installs one that passes them to its logger.
  typedef void (*MessageHandler)(EMessageLevel level, const std::string& location,
                                 const std::string& message);

  /// Installs `h` (null: the default); returns the previous handler.
  MessageHandler SetMessageHandler(MessageHandler h);

  void Info(const std::string& location, const std::string& message);
  void Warning(const std::string& location, const std::string& message);
  void Error(const std::string& location, const std::string& message);

}

#endif
