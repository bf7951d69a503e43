// Builds a few events in memory and shows them. (Grows into the library's
// main job: writing events to a native event file and reading them back,
// once a file kind is part of the build.)
#include <evt/Event.h>
#include <evt/Header.h>
#include <io/EventFile.h>
#include <utl/NorixException.h>
#include <utl/TimeStamp.h>

#include <iomanip>
#include <iostream>
#include <sstream>

namespace {

  void
  Show(const evt::Event& event)
  {
    const evt::Header& header = event.GetHeader();
    std::cout << "event " << std::setw(8) << std::left << header.GetId()
              << " GPS " << header.GetTime().GetGPSSecond() << " s "
              << std::fixed << std::setprecision(1) << header.GetTime().GetGPSNanoSecond() << " ns"
              << "  parts:"
              << (event.HasSEvent() ? " surface" : "")
              << (event.HasFEvent() ? " fluorescence" : "")
              << (event.HasSimShower() ? " simulated-shower" : "")
              << (event.HasRecShower() ? " reconstructed-shower" : "")
              << (event.HasRawEvent() ? " raw" : "")
              << std::endl;
  }

}


int
main()
{
  std::cout << "event I/O library example: events in memory" << std::endl;
  for (int i = 1; i <= 3; ++i) {
    evt::Event event;
    std::ostringstream id;
    id << "sd_" << 1000 + i;
    event.GetHeader().SetId(id.str());
    event.GetHeader().SetTime(utl::TimeStamp(1234567890 + i, 250000000.5 * i));
    if (i != 2)
      event.MakeSEvent();
    if (i == 3)
      event.MakeSimShower();
    Show(event);
  }

  try {
    io::EventFile file("example.root", io::eNew, io::eVostrel);
  } catch (const utl::NorixException& e) {
    std::cout << "native event file: " << e.what() << std::endl;
  }
  return 0;
}
