#ifndef _tests_JsrootCrossCheck_h_
#define _tests_JsrootCrossCheck_h_

// jsroot, an independent reader, reads the keys of a file our layer wrote
// and compares each object with the expected values (tests/jsroot/
// crosscheck.mjs); any jsroot diagnostic is a disagreement.

#include <tests/common/ScratchDir.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace testdata {

  inline bool
  HaveJsroot()
  {
    struct stat s;
    if (stat((std::string(NORIX_JSROOT_DIR) + "/node_modules/jsroot/package.json").c_str(), &s) != 0)
      return false;
    return std::system("node --version > /dev/null 2>&1") == 0;
  }


  /**
    jsroot's complaint, or empty when it agrees: `expectations` is the
    JSON that crosscheck.mjs takes ("keys": the names and cycles of the
    top directory's keys in order; "objects": the values expected of the
    object of each key).
  */
  inline std::string
  JsrootKeysDisagree(const std::string& file, const std::string& expectations)
  {
    const ScratchDir dir("jsroot_expect");
    const std::string expect = dir.File("expectations.json");
    {
      std::ofstream out(expect);
      out << expectations;
    }
    const std::string command = "cd '" + std::string(NORIX_JSROOT_DIR) + "' && node crosscheck.mjs '" + file +
      "' '" + expect + "' 2>&1";
    FILE* const pipe = popen(command.c_str(), "r");
    if (!pipe)
      return "cannot run node";
    std::string output;
    char line[4096];
    while (std::fgets(line, sizeof(line), pipe))
      output += line;
    const int status = pclose(pipe);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && output.find("jsroot agrees") != std::string::npos)
      return std::string();
    return "jsroot exit " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ": " + output;
  }

}

#endif
