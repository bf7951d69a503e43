/*
 * Turns a version text into one comparable integer and a code for how it stands to the library's
 * own version: 1 for equal, 5 for older, 99 for newer, 999 for unreadable. A trailing plus changes
 * 1 to 2 and 5 to 6, but leaves 99 alone. The text "2.8.4a" skips the parsing and yields the
 * library's number with code 0.
 */
#include <io/AiresLibrary/versioncheck.h>
#include <io/AiresLibrary/FreeFormat.h>

#include <climits>
#include <string>

using namespace std;

namespace aires {

  namespace {

    const int kInvalid = 999;

    /// The whole text as one integer in free format.
    bool
    ReadPart(const string& text, int& value)
    {
      // The second read has to fail, otherwise the text holds more than one integer.
      FreeFormat values{CField(text)};
      int rest = 0;
      return values.Int(value) && !values.Int(rest);
    }

  }


  void
  versioncheck(const CField& version, int& number, int& check)
  {
    number = kAiresVersion;
    check = 0;
    if (version == "2.8.4a")
      return;
    string text = version.Str();
    const bool plus = !text.empty() && text.back() == '+';
    if (plus)
      text.pop_back();
    const size_t dot1 = text.find('.');
    const size_t dot2 = dot1 == string::npos ? dot1 : text.find('.', dot1 + 1);
    int letter = 0;
    if (!text.empty() && text.back() >= 'a' && text.back() <= 'z') {
      letter = text.back() - 'a' + 1;
      text.pop_back();
    }
    int major = 0;
    int minor = 0;
    int patch = 0;
    long long value = 0;
    if (dot2 == string::npos || dot2 > text.size() ||
        !ReadPart(text.substr(0, dot1), major) ||
        !ReadPart(text.substr(dot1 + 1, dot2 - dot1 - 1), minor) ||
        !ReadPart(text.substr(dot2 + 1), patch))
      check = kInvalid;
    else {
      // For example 2.8.4b becomes 2080402; the wide type keeps a huge major number from
      // overflowing before the range test.
      value = major * 1000000LL + minor * 10000LL + patch * 100LL + letter;
      if (value <= 0 || value > INT_MAX)
        check = kInvalid;
      else if (value < kAiresVersion)
        check = plus ? 6 : 5;
      else if (value > kAiresVersion)
        check = 99;
      else
        check = plus ? 2 : 1;
    }
    number = check == kInvalid ? 0 : int(value);
  }

}
