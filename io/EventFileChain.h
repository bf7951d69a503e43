#ifndef _io_EventFileChain_h_
#define _io_EventFileChain_h_

#include <io/Status.h>
#include <io/Type.h>

#include <utl/Branch.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace evt {
  class Event;
}

namespace io {

  class EventFile;

  /**
    Reads the events of an ordered list of files of one kind as one stream.

    The files are opened for reading one after another. A file that cannot
    be opened is skipped with an info line, a file that fails while being
    read is left with a warning, and eEOF comes only after the last file
    (and again on every later Read). At most one file is open at a time.

    The list is preprocessed once, when it is given:
    - the XML character entities &amp; &apos; &gt; &lt; &quot; are replaced
      in every entry, one entity after another in that order, so
      "&amp;lt;" becomes "<";
    - a group of entries from one starting with a backtick to one ending
      with a backtick is a shell command: it is run through /bin/sh (popen)
      and replaced by the words it prints, which are taken as they are
      (neither entities nor backticks in them are looked at). A command
      that exits with a non-zero status is reported with a warning; the
      words it printed are still used.

    Commands in a list run with the rights of the process. A caller that
    reads lists from sources it does not trust switches command expansion
    off before giving the list:

      io::EventFileChain chain(io::eSeneca);
      chain.SetParsingOptions(false);
      chain.SetFileList(names);   // backticks are now plain characters
  */
  class EventFileChain {
  public:
    /// An empty chain: Read gives eEOF at once.
    explicit EventFileChain(Type type);
    /// The names are the blank-, tab- or newline-separated words of the text.
    EventFileChain(const std::string& filenames, Type type);
    EventFileChain(const std::vector<std::string>& filenames, Type type);
    ~EventFileChain();

    /// Closes the open file and starts again with the first of these names.
    void SetFileList(const std::vector<std::string>& filenames);

    /// Whether backtick groups of lists given afterwards are run as shell
    /// commands (on after every constructor). The list the chain already
    /// holds is not preprocessed again.
    void SetParsingOptions(bool interpretBacktick);

    /// The next event of the chain; eEOF once every file is read or skipped.
    Status Read(evt::Event& event);

    /// The current list entry as preprocessed (not made absolute); empty
    /// once the chain is at its end.
    const std::string& GetCurrentFilename() const;

  private:
    EventFileChain(const EventFileChain&) = delete;
    EventFileChain& operator=(const EventFileChain&) = delete;

    typedef std::map<std::string, std::string> Dictionary;

    Status OpenCurrent();
    /// The list after entity replacement and, when switched on, command
    /// expansion.
    std::vector<std::string> Parse(std::vector<std::string> list) const;

    static const Dictionary& InitXMLDictionary();

    std::vector<std::string> fFileList;
    std::vector<std::string>::iterator fFileIterator;
    std::unique_ptr<EventFile> fOpenFile;
    Type fType;
    bool fInterpretBacktick;
  };

}


namespace utl {

  /// The file list of a chain from a configuration branch: the words of
  /// the branch's text replace the chain's list. A branch that was not
  /// found leaves the chain as it was.
  template<>
  void Branch::GetData<io::EventFileChain>(io::EventFileChain& chain) const;

}

#endif
