// Records from files whose stored layout lacks members: those members take
// the default construction's values. The older layouts are registered
// under the records' names in a child process only, so that the program's
// own records are not disturbed.

#include <io/GaisserHillasParameters_ROOT.h>
#include <io/MultipleGaisserHillasParameters_ROOT.h>
#include <io/SdFootprintData_ROOT.h>

#include <evt/GaisserHillas6Parameter.h>
#include <evt/MultipleGaisserHillasParameters.h>
#include <sevt/SdFootprintData.h>

#include <TClass.h>
#include <TFile.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace showertest {

  /// The list of fits as stored without its chi-square improvement.
  class FitListWithoutImprovement : public TObject {
  public:
    // The fits themselves are stored with the present record class; just the list around them has
    // the older layout.
    std::vector<io::GaisserHillasParameters_ROOT> fGHParameters;

    // The present record is at version 1 too, so the two layouts differ in their members and not
    // in their version number.
    ClassDefOverride(FitListWithoutImprovement, 1)
  };

  /// The footprint as stored without its alignment.
  class FootprintWithoutAlignment : public TObject {
  public:
    // Not set again by the test, so this 3000 is what the footprint must return after reading.
    double fLength = 3000;
    std::map<int, double> fParameters;

    ClassDefOverride(FootprintWithoutAlignment, 1)
  };

}

using showertest::FitListWithoutImprovement;
using showertest::FootprintWithoutAlignment;

// Registers this class under the record's name, so that objects written through it carry that name
// in the file. The function-local static delays the registration to the first call and makes it
// happen once, which keeps it out of a process that never writes these objects.
TClass*
FitListWithoutImprovement::Class()
{
  static TClass* const cl =
    rootio::RegisterClass<FitListWithoutImprovement>("io::MultipleGaisserHillasParameters_ROOT");
  return cl;
}

// Has to be the same name that Class() registers.
const char* FitListWithoutImprovement::Class_Name() { return "io::MultipleGaisserHillasParameters_ROOT"; }

// Describes what gets stored: the base first, then the members in stored order. A member not named
// here is not part of the layout, which is how fChi2Improvement is left out.
ClassDictionary(FitListWithoutImprovement)
{
  BaseClass(TObject);
  DataMember(fGHParameters, "");
}

TClass*
FootprintWithoutAlignment::Class()
{
  static TClass* const cl = rootio::RegisterClass<FootprintWithoutAlignment>("io::SdFootprintData_ROOT");
  return cl;
}

const char* FootprintWithoutAlignment::Class_Name() { return "io::SdFootprintData_ROOT"; }

// Besides the alignment, the width, speed and other scalars of the present footprint record are
// missing from this layout.
ClassDictionary(FootprintWithoutAlignment)
{
  BaseClass(TObject);
  DataMember(fLength, "");
  DataMember(fParameters, "");
}


namespace {

  // Returns the condition so that the caller can collect several results with &=. The message goes
  // to stderr because the parent sees just the child's exit code and its stderr.
  bool
  Check(const bool condition, const char* what)
  {
    if (!condition)
      std::fprintf(stderr, "failed: %s\n", what);
    return condition;
  }

  // Runs in the child of the death test: writes both objects in the older layouts, reads them as
  // the present records, and reports through the exit code. It must never return into the test
  // framework.
  [[noreturn]]
  void
  OlderLayoutCase()
  {
    const std::string name = testing::TempDir() + "/showerrecords-old-" + std::to_string(::getpid()) + ".root";
    {
      evt::GaisserHillas6Parameter six;
      // Only A is set, so the fit's XMax stays 0, which is checked after reading.
      six.SetA(40, 1);
      FitListWithoutImprovement fits;
      fits.fGHParameters.emplace_back(&six);
      FootprintWithoutAlignment footprint;
      footprint.fParameters[sevt::SdFootprintEnumerations::eUserDefined3] = -2;
      TFile file(name.c_str(), "recreate");
      file.WriteObject(&fits, "fits");
      file.WriteObject(&footprint, "footprint");
      file.Close();
    }
    bool ok = true;
    {
      TFile file(name.c_str());
      io::MultipleGaisserHillasParameters_ROOT* fits = nullptr;
      file.GetObject("fits", fits);
      // The objects read from the file belong to the caller; the owners delete them at the end of
      // the block.
      const std::unique_ptr<io::MultipleGaisserHillasParameters_ROOT> fitsOwner(fits);
      io::SdFootprintData_ROOT* footprint = nullptr;
      file.GetObject("footprint", footprint);
      const std::unique_ptr<io::SdFootprintData_ROOT> footprintOwner(footprint);
      // Guards the Fill calls below: with a null pointer the case skips them and still reaches the
      // clean-up and the exit with 1.
      ok &= Check(fits && footprint, "records read");
      if (ok) {
        evt::MultipleGaisserHillasParameters list;
        fits->Fill(&list);
        // 1e99 is no value from the file, which has no such member; it is what a list has by
        // default.
        ok &= Check(list.GetChi2Improvement() == 1e99, "improvement of a list without one");
        ok &= Check(list.GetVirtualParameters().size() == 1 &&
                    dynamic_cast<const evt::GaisserHillas6Parameter*>(&*list.GetVirtualParameters()[0]) &&
                    list.GetVirtualParameters()[0]->GetXMax() == 0, "fits of the list");
        sevt::SdFootprintData data;
        footprint->Fill(data);
        ok &= Check(data.GetAlignment() == sevt::SdFootprintEnumerations::eAligned, "alignment of a footprint without one");
        ok &= Check(data.GetLength() == 3000, "footprint length");
        ok &= Check(data.GetParameterVector().size() == 1 &&
                    data.GetParameter(sevt::SdFootprintEnumerations::eUserDefined3) == -2, "footprint parameters");
      }
    }
    // Removed by hand, since _Exit runs no destructors or exit handlers.
    std::remove(name.c_str());
    std::_Exit(ok ? 0 : 1);
  }

}


// GoogleTest runs suites whose names end in DeathTest before the others, so the child starts
// before ordinary tests have run.
TEST(OlderLayoutDeathTest, MissingMembersReadAsTheirDefaults)
{
  EXPECT_EXIT(OlderLayoutCase(), ::testing::ExitedWithCode(0), "");
}
