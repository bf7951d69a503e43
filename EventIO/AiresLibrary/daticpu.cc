/*
 * Measures CPU time between calls and formats the current date and time as text. dati reads the
 * clock through intdati and has datifmt write the six values.
 */
#include <io/AiresLibrary/daticpu.h>
#include <io/AiresLibrary/ccdaticpu.h>
#include <io/AiresLibrary/numformat.h>

#include <string>

using namespace std;

namespace aires {

  double lastcputime = 0;

  namespace {
    const char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
  }


  void
  cputime(const int& save, double& total, double& delta)
  {
    total = cpusec();
    delta = total - lastcputime;
    // Without save the reference stays put, so later calls keep measuring from the same moment.
    if (save)
      lastcputime = total;
  }


  void
  intdati(int (&values)[6])
  {
    ccidati_(values);
  }


  void
  datifmt(const int (&values)[6], const Field& text)
  {
    const int month = values[1];
    const string monthName = month >= 1 && month <= 12 ? string(kMonths + 3 * (month - 1), 3) : "???";
    text.Assign(FormatInteger(values[2], 2, 2) + "/" + monthName + "/" +
                FormatInteger(values[0], 4, 4) + " " +
                FormatInteger(values[3], 2, 2) + ":" +
                FormatInteger(values[4], 2, 2) + ":" +
                FormatInteger(values[5], 2, 2));
  }


  void
  dati(const Field& text)
  {
    int values[6];
    intdati(values);
    datifmt(values, text);
  }

}
