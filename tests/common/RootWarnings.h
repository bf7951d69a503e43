#ifndef _tests_RootWarnings_h_
#define _tests_RootWarnings_h_

// Counts the ROOT layer's warnings that hold a text (such as that of a
// recovered file) for the life of the object; the layer's other messages
// are dropped meanwhile.

#include <RootMessages.h>

#include <string>

namespace testutil {

  class RootWarnings {
  public:
    explicit RootWarnings(const std::string& text = "was not closed; recovered") :
      fText(text), fOuter(Current()), fPrevious(rootio::SetMessageHandler(&Count))
    { Current() = this; }
    ~RootWarnings()
    {
      rootio::SetMessageHandler(fPrevious);
      Current() = fOuter;
    }
    RootWarnings(const RootWarnings&) = delete;
    RootWarnings& operator=(const RootWarnings&) = delete;

    int GetCount() const { return fCount; }

  private:
    static RootWarnings*& Current() { static RootWarnings* c = nullptr; return c; }

    static void
    Count(const rootio::EMessageLevel level, const std::string&, const std::string& message)
    {
      RootWarnings* const w = Current();
      if (w && level == rootio::eMessageWarning && message.find(w->fText) != std::string::npos)
        ++w->fCount;
    }

    std::string fText;
    int fCount = 0;
    RootWarnings* fOuter;
    rootio::MessageHandler fPrevious;
  };

}

#endif
