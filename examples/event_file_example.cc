// The library's main job in small: writes a few events to a native event
// file through io::EventFile and reads them back, one line per event.
//
//   event_file_example [file]   (default: a file in the temporary folder)
#include <evt/Event.h>
#include <evt/Header.h>
#include <evt/ShowerSimData.h>
#include <sevt/Header.h>
#include <sevt/SEvent.h>
#include <io/EventFile.h>
#include <utl/NorixException.h>
#include <utl/Particle.h>
#include <utl/TabulatedFunction.h>
#include <utl/TimeStamp.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

namespace {

  // Prints the header for every event and details only for parts it has, asking Has before each
  // Get.
  void
  Show(const char* const what, const evt::Event& event)
  {
    const evt::Header& header = event.GetHeader();
    // The width holds for the next item only, so sd_1001 is padded by one blank to 8 characters.
    // Number formats persist on the stream, so fixed is set again here after the scientific energy
    // of an earlier call.
    std::cout << what << " event " << std::setw(8) << std::left << header.GetId()
              << " GPS " << header.GetTime().GetGPSSecond() << " s "
              << std::fixed << std::setprecision(1) << header.GetTime().GetGPSNanoSecond() << " ns"
              << "  parts:"
              << (event.HasSEvent() ? " surface" : "")
              << (event.HasFEvent() ? " fluorescence" : "")
              << (event.HasSimShower() ? " simulated-shower" : "")
              << (event.HasRecShower() ? " reconstructed-shower" : "")
              << (event.HasRawEvent() ? " raw" : "")
              << std::endl;
    if (event.HasSEvent())
      std::cout << "        surface detector: " << event.GetSEvent().GetNumberOfStations()
                << " stations" << std::endl;
    if (event.HasSimShower()) {
      const evt::ShowerSimData& shower = event.GetSimShower();
      std::cout << "        simulated shower: primary " << shower.GetPrimaryParticle()
                << ", energy " << std::scientific << std::setprecision(3) << shower.GetEnergy()
                << " eV" << std::endl;
    }
  }


  // Gives each index from 1 to 3 a different part, so the file covers a simulated shower, a raw
  // event and a surface event; another index yields a header only.
  evt::Event
  MakeEvent(const int i)
  {
    evt::Event event;
    std::ostringstream id;
    id << "sd_" << 1000 + i;
    event.GetHeader().SetId(id.str());
    // Event 1 gets 250000000.5 ns and event 3 gets 750000001.5 ns; the half shows up in the single
    // decimal that Show prints.
    event.GetHeader().SetTime(utl::TimeStamp(1234567890 + i, 250000000.5 * i));
    switch (i) {
    case 1: {
      event.MakeSimShower();
      evt::ShowerSimData& shower = event.GetSimShower();
      shower.SetPrimaryParticle(utl::Particle::eProton);
      shower.SetEnergy(1e19);
      utl::TabulatedFunction profile;
      // Depths run from 0 to 990 in steps of 10. The size starts at 0 and still rises at the last
      // bin, to about 3.7e10, as the curve would peak at bin 100.
      for (int bin = 0; bin < 100; ++bin)
        profile.PushBack(10 * bin, 1e9 * bin * std::exp(-0.01 * bin));
      // Without a type the profile is stored as eCharged.
      shower.MakeLongitudinalProfile(profile);
      break;
    }
    case 2:
      event.MakeRawEvent();
      break;
    case 3:
      event.MakeSEvent();
      event.GetSEvent().GetHeader().SetId(1000 + i);
      // Copies the time from the event header, which therefore has to be set before the switch.
      event.GetSEvent().GetHeader().SetTime(event.GetHeader().GetTime());
      event.GetSEvent().MakeStation(101);
      event.GetSEvent().MakeStation(102);
      break;
    }
    return event;
  }

}


int
main(const int argc, char** const argv)
{
  const std::string filename = argc > 1 ? argv[1] :
    (std::filesystem::temp_directory_path() / "norix_event_file_example.root").string();

  try {
    {
      // The inner scope ends the writer's life before the same file is opened for reading.
      io::EventFile file(filename, io::eNew, io::eVostrel);
      for (int i = 1; i <= 3; ++i) {
        // A fresh event per turn keeps parts of the previous one from being written again.
        const evt::Event event = MakeEvent(i);
        Show("wrote", event);
        file.Write(event);
      }
      file.Close();
    }

    io::EventFile file(filename, io::eRead, io::eVostrel);
    std::cout << file.GetFilename() << ": " << file.GetNEvents() << " events" << std::endl;
    evt::Event event;
    io::Status status;
    // One event object is reused for all reads. The status outlives the loop, because the end of
    // the file and a failed read both stop it and only the latter is an error.
    while ((status = file.Read(event)) == io::eSuccess)
      Show("read ", event);
    if (status != io::eEOF) {
      std::cerr << "reading " << filename << " failed" << std::endl;
      return 1;
    }
  } catch (const utl::NorixException& e) {
    std::cerr << e.GetExceptionName() << ": " << e.what() << std::endl;
    return 1;
  }
  return 0;
}
