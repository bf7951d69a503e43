#ifndef _tests_roottree_TreeTestScopes_h_
#define _tests_roottree_TreeTestScopes_h_

// Scopes the tree tests share: the current directory back as it was after
// a file is written, and the layer's messages dropped while damaged files
// are read.

#include <TDirectory.h>

#include <RootMessages.h>

#include <string>

namespace treetest {

  struct KeepDirectory {
    KeepDirectory() : fSaved(TDirectory::CurrentDirectory()) { }
    ~KeepDirectory() { fSaved->cd(); }
    KeepDirectory(const KeepDirectory&) = delete;
    KeepDirectory& operator=(const KeepDirectory&) = delete;
    TDirectory* fSaved;
  };

  struct QuietMessages {
    static void Drop(rootio::EMessageLevel, const std::string&, const std::string&) { }
    QuietMessages() : fPrevious(rootio::SetMessageHandler(&Drop)) { }
    ~QuietMessages() { rootio::SetMessageHandler(fPrevious); }
    QuietMessages(const QuietMessages&) = delete;
    QuietMessages& operator=(const QuietMessages&) = delete;
    rootio::MessageHandler fPrevious;
  };

}

#endif
