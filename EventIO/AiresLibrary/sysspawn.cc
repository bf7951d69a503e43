#include <io/AiresLibrary/sysspawn.h>
#include <io/AiresLibrary/streams.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

using namespace std;

namespace aires {

  namespace {

    const size_t kCommandLineLength = 512;

    // Single quotes keep every character literal; a quote inside the name
    // closes the quoting, is escaped and opens it again.
    string
    ShellQuoted(const string& name)
    {
      string quoted = "'";
      for (const char c : name)
        if (c == '\'')
          quoted += "'\\''";
        else
          quoted += c;
      return quoted + "'";
    }

  }


  void
  sysspawn(const CField& command, const CField& infile, const CField& outfile, int& rc)
  {
    string line = command.Str();
    if (!infile.IsBlank())
      line += " < " + ShellQuoted(infile.Unpadded());
    if (!outfile.IsBlank())
      line += " > " + ShellQuoted(outfile.Unpadded());
    line += " 2>&1";
    if (line.size() > kCommandLineLength)
      line.resize(kCommandLineLength);
    // The command may write to the same terminal; what the library wrote
    // before it must come first.
    cout.flush();
    fflush(nullptr);
    rc = system(line.c_str());
  }

}
