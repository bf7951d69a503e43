#include <io/EventFileChain.h>
#include <io/EventFile.h>

#include <evt/Event.h>
#include <utl/ErrorLogger.h>
#include <utl/IOFailureException.h>

#include <cctype>
#include <cstdio>
#include <sstream>

#include <sys/wait.h>

using namespace std;

namespace {

  const char kBacktick = '`';

  // Words of command output are cut into pieces of this many characters.
  const string::size_type kMaxWordLength = 32768;


  vector<string>
  SplitAtWhitespace(const string& text)
  {
    vector<string> words;
    istringstream is(text);
    string word;
    while (is >> word)
      words.push_back(word);
    return words;
  }


  // An empty entry is a plain name: it neither opens nor closes a group.
  bool
  OpensGroup(const string& entry)
  {
    return !entry.empty() && entry.front() == kBacktick;
  }


  bool
  ClosesGroup(const string& entry)
  {
    return !entry.empty() && entry.back() == kBacktick;
  }


  // A lone backtick opens a group ("` ls /data `" is one command); the
  // opening entry closes its group itself only when it has a backtick at
  // both ends.
  bool
  IsWholeGroup(const string& entry)
  {
    return entry.size() >= 2 && ClosesGroup(entry);
  }


  void
  ReportExitStatus(const string& command, const int status)
  {
    ostringstream msg;
    msg << "command '" << command << "' in file list ";
    if (status == -1)
      msg << "could not be waited for";
    else if (WIFEXITED(status)) {
      if (!WEXITSTATUS(status))
        return;
      msg << "exited with status " << WEXITSTATUS(status);
    } else if (WIFSIGNALED(status))
      msg << "was ended by signal " << WTERMSIG(status);
    else
      msg << "ended with status " << status;
    msg << "; the names it printed are used";
    LOG_WARNING(msg);
  }


  // The whitespace-separated words the command prints on its standard
  // output, run through the shell.
  vector<string>
  RunCommand(const string& command)
  {
    FILE* const pipe = popen(command.c_str(), "r");
    if (!pipe)
      throw utl::IOFailureException("error while pipe-executing line in file list");

    vector<string> words;
    string word;
    for (int c = getc(pipe); c != EOF; c = getc(pipe)) {
      if (isspace(c)) {
        if (!word.empty())
          words.push_back(word);
        word.clear();
        continue;
      }
      word += char(c);
      if (word.size() == kMaxWordLength) {
        words.push_back(word);
        word.clear();
      }
    }
    if (!word.empty())
      words.push_back(word);

    ReportExitStatus(command, pclose(pipe));
    return words;
  }

}


namespace io {

  EventFileChain::EventFileChain(const Type type) :
    fFileIterator(fFileList.end()),
    fType(type),
    fInterpretBacktick(true)
  { }


  EventFileChain::EventFileChain(const string& filenames, const Type type) :
    EventFileChain(SplitAtWhitespace(filenames), type)
  { }


  EventFileChain::EventFileChain(const vector<string>& filenames, const Type type) :
    EventFileChain(type)
  {
    SetFileList(filenames);
  }


  EventFileChain::~EventFileChain() { }


  // The new list is prepared before anything is given up, so that a list
  // that cannot be parsed leaves the chain as it was.
  void
  EventFileChain::SetFileList(const vector<string>& filenames)
  {
    vector<string> list = Parse(filenames);
    fOpenFile.reset();
    fFileList.swap(list);
    fFileIterator = fFileList.begin();
  }


  void
  EventFileChain::SetParsingOptions(const bool interpretBacktick)
  {
    fInterpretBacktick = interpretBacktick;
  }


  Status
  EventFileChain::Read(evt::Event& event)
  {
    for (;;) {
      if (fOpenFile) {
        const Status status = fOpenFile->Read(event);
        if (status != eFail && status != eEOF)
          return status;
        if (status == eFail)
          LOG_WARNING("file '" + *fFileIterator + "' is skipped due to IO problems");
        // what a reader filled in before it failed or met the end must not
        // reach the caller
        event = evt::Event();
        fOpenFile.reset();
        ++fFileIterator;
      }
      while (fFileIterator != fFileList.end() && OpenCurrent() != eSuccess)
        ++fFileIterator;
      if (fFileIterator == fFileList.end())
        return eEOF;
    }
  }


  const string&
  EventFileChain::GetCurrentFilename()
    const
  {
    static const string* const noName = new string;
    return fFileIterator == fFileList.end() ? *noName : *fFileIterator;
  }


  Status
  EventFileChain::OpenCurrent()
  {
    fOpenFile.reset();
    try {
      fOpenFile.reset(new EventFile(*fFileIterator, eRead, fType, EventFile::defaultSwitch));
    } catch (const utl::IOFailureException& e) {
      LOG_INFO("File '" + *fFileIterator + "' is not readable/corrupt: " + e.what() + " Skipping...");
      return eFail;
    }
    return eSuccess;
  }


  vector<string>
  EventFileChain::Parse(vector<string> list)
    const
  {
    const Dictionary& dictionary = InitXMLDictionary();
    // Keys in order: text made by one key is seen by the later ones, so
    // "&amp;lt;" ends as "<".
    for (string& entry : list)
      for (const auto& entity : dictionary)
        for (string::size_type pos = entry.find(entity.first); pos != string::npos;
             pos = entry.find(entity.first, pos + entity.second.size()))
          entry.replace(pos, entity.first.size(), entity.second);

    if (!fInterpretBacktick)
      return list;

    // Command output takes the place of its group and is not looked at
    // again.
    vector<string> expanded;
    expanded.reserve(list.size());
    for (auto it = list.begin(); it != list.end(); ) {
      if (!OpensGroup(*it)) {
        expanded.push_back(*it++);
        continue;
      }
      string group = *it;
      bool closed = IsWholeGroup(*it);
      for (++it; !closed; ++it) {
        if (it == list.end())
          throw utl::IOFailureException("unmatched closing backtick ` in file list");
        group += ' ';
        group += *it;
        closed = ClosesGroup(*it);
      }
      const vector<string> words = RunCommand(group.substr(1, group.size() - 2));
      expanded.insert(expanded.end(), words.begin(), words.end());
    }
    return expanded;
  }


  // Built on first use, so that a chain made while static objects are
  // being constructed finds it complete.
  const EventFileChain::Dictionary&
  EventFileChain::InitXMLDictionary()
  {
    static const Dictionary fgXMLDictionary = {
      { "&amp;", "&" },
      { "&apos;", "'" },
      { "&gt;", ">" },
      { "&lt;", "<" },
      { "&quot;", "\"" }
    };
    return fgXMLDictionary;
  }

}


namespace utl {

  template<>
  void
  Branch::GetData<io::EventFileChain>(io::EventFileChain& chain)
    const
  {
    vector<string> names;
    if (CastData(names))
      chain.SetFileList(names);
  }

}
