// FD records from files whose stored layout lacks members: those members
// take the default construction's values (a missing status means the
// component holds data, a missing text is "unknown"). The older layouts
// are registered under the records' names in a child process only, so
// that the program's own records are not disturbed.
#include <io/EyeTriggerData_ROOT.h>
#include <io/Eye_ROOT.h>
#include <io/TelescopeTriggerData_ROOT.h>
#include <io/Telescope_ROOT.h>

#include <fevt/FEvent.h>

#include <TClass.h>
#include <TFile.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace fdtest {

  /// The eye as stored before it had a status.
  class EyeWithoutStatus : public TObject {
  public:
    // The initialisers supply the stored content, as the test writes default-constructed objects.
    // The id agrees with the eye that is filled later.
    int fId = 3;

    ClassDefOverride(EyeWithoutStatus, 5)
  };

  /// The telescope as stored before pointing, status and arrays.
  class TelescopeWithoutPointing : public TObject {
  public:
    // The ids place the telescope in eye 3, as in the event built below. The offset 12 is checked
    // after reading, to show that stored members survive beside the missing ones.
    int fId = 4;
    int fEyeId = 3;
    unsigned int fTimeOffset = 12;

    ClassDefOverride(TelescopeWithoutPointing, 6)
  };

  /// Trigger records as stored before their labels.
  class TelescopeTriggerWithoutLabel : public TObject {
  public:
    bool fTLTAccepted = true;

    ClassDefOverride(TelescopeTriggerWithoutLabel, 4)
  };

  class EyeTriggerWithoutClass : public TObject {
  public:
    // Both values are checked after reading, together with the text that this layout lacks.
    bool fT3Accepted = true;
    unsigned int fNPixels = 9;

    ClassDefOverride(EyeTriggerWithoutClass, 3)
  };

}

// RegisterClass runs on the first call of Class(), and only once, because its result is kept in a
// function-local static. StoredName ties the small class to the name of the real record, so an
// object written through it is read back as that record. Members is a series of statements, each
// ending in its own semicolon.
#define FDTEST_OLD_CLASS(Name, StoredName, Members) \
  TClass* fdtest::Name::Class() \
  { \
    static TClass* const cl = rootio::RegisterClass<fdtest::Name>(StoredName); \
    return cl; \
  } \
  const char* fdtest::Name::Class_Name() { return StoredName; } \
  ClassDictionary(fdtest::Name) \
  { \
    BaseClass(TObject); \
    Members \
  }

FDTEST_OLD_CLASS(EyeWithoutStatus, "io::Eye_ROOT", DataMember(fId, "");)
FDTEST_OLD_CLASS(TelescopeWithoutPointing, "io::Telescope_ROOT",
                 DataMember(fId, ""); DataMember(fEyeId, ""); DataMember(fTimeOffset, "");)
FDTEST_OLD_CLASS(TelescopeTriggerWithoutLabel, "io::TelescopeTriggerData_ROOT", DataMember(fTLTAccepted, "");)
FDTEST_OLD_CLASS(EyeTriggerWithoutClass, "io::EyeTriggerData_ROOT",
                 DataMember(fT3Accepted, ""); DataMember(fNPixels, "");)


namespace {

  // Returns the condition so that the caller can collect it with &=, which evaluates each check
  // even after one has failed. The message goes to stderr because the child process reports its
  // result only by its exit code.
  bool
  Check(const bool condition, const char* const what)
  {
    if (!condition)
      std::fprintf(stderr, "failed: %s\n", what);
    return condition;
  }


  // GetObject leaves a null pointer if the key is missing or holds another class, so the result
  // has to be tested before use. The caller owns the record.
  template<class T>
  std::unique_ptr<T>
  Read(TFile& file, const char* const key)
  {
    T* record = nullptr;
    file.GetObject(key, record);
    return std::unique_ptr<T>(record);
  }


  [[noreturn]]
  void
  OlderLayoutCase()
  {
    const std::string name = testing::TempDir() + "/vostrelfd-old-" + std::to_string(::getpid()) + ".root";
    {
      // The inner scope ends the writing file before the same path is opened for reading.
      TFile file(name.c_str(), "recreate");
      const fdtest::EyeWithoutStatus eye;
      const fdtest::TelescopeWithoutPointing telescope;
      const fdtest::TelescopeTriggerWithoutLabel trigger;
      const fdtest::EyeTriggerWithoutClass t3;
      file.WriteObject(&eye, "eye");
      file.WriteObject(&telescope, "telescope");
      file.WriteObject(&trigger, "trigger");
      file.WriteObject(&t3, "t3");
      file.Close();
    }
    bool ok = true;
    {
      TFile file(name.c_str());
      const auto eye = Read<io::Eye_ROOT>(file, "eye");
      const auto telescope = Read<io::Telescope_ROOT>(file, "telescope");
      const auto trigger = Read<io::TelescopeTriggerData_ROOT>(file, "trigger");
      const auto t3 = Read<io::EyeTriggerData_ROOT>(file, "t3");
      // The records are dereferenced below, so nothing more is tried if one of them is null.
      ok &= Check(eye && telescope && trigger && t3, "records read");
      if (ok) {
        fevt::FEvent event;
        // Made with eExists, so that eHasData after Fill can only come from the record's default
        // for the missing status. The telescope below is set up in the same way.
        event.MakeEye(3, fevt::ComponentSelector::eExists);
        fevt::Eye& outEye = event.GetEye(3);
        eye->Fill(&outEye);
        ok &= Check(outEye.GetStatus() == fevt::ComponentSelector::eHasData, "eye without status has data");
        ok &= Check(outEye.GetNActiveTelescopes() == 0, "eye without telescopes");

        outEye.MakeTelescope(4, fevt::ComponentSelector::eExists);
        fevt::Telescope& outTelescope = outEye.GetTelescope(4);
        // A preset text shows that Fill replaces the pointing with "unknown" instead of leaving
        // the old value.
        outTelescope.SetRawTelPointing("sideways");
        telescope->Fill(&outTelescope);
        ok &= Check(outTelescope.GetRawTelPointing() == "unknown", "telescope pointing unknown");
        ok &= Check(outTelescope.GetStatus() == fevt::ComponentSelector::eHasData, "telescope has data");
        ok &= Check(outTelescope.GetTimeOffset() == 12, "telescope time offset");
        ok &= Check(outTelescope.GetNActiveChannels() == 0 && outTelescope.GetNActivePixels() == 0,
                    "telescope without channels and pixels");

        fevt::TelescopeTriggerData outTrigger;
        trigger->Fill(&outTrigger);
        ok &= Check(outTrigger.IsTLTAccepted() && outTrigger.GetTLTLabel() == "unknown", "TLT label unknown");

        fevt::EyeTriggerData outT3;
        t3->Fill(&outT3);
        ok &= Check(outT3.IsT3Accepted() && outT3.GetT3NPixels() == 9 && outT3.GetT3Class() == "unknown",
                    "T3 class unknown");
      }
    }
    // Removal comes before _Exit, which ends the process without running destructors of static
    // objects or exit handlers.
    std::remove(name.c_str());
    std::_Exit(ok ? 0 : 1);
  }

}


// The test passes if the child exits with code 0, that is, if each check held. The suffix
// DeathTest makes gtest run this suite ahead of the ordinary ones.
TEST(FdOlderLayoutDeathTest, MissingMembersReadAsTheirDefaults)
{
  EXPECT_EXIT(OlderLayoutCase(), ::testing::ExitedWithCode(0), "");
}
