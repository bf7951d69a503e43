// Central surface-detector raw file speed: 1,000 raw events of 60 stations
// with full FADC traces and calibration histograms written and read
// through io::EventFile (compression level 7, one key per event), set
// against compression (level 7) and decompression alone of the same
// records by libdeflate and by zlib.
//
//   kemb_events [events] [folder] [runs]
//
// The stations' signals come from a real shower: the ground particles of
// the thinned CORSIKA file corsika/corsika76900_thin of the shared data
// (NORIX_SHARED_DIR), shared out over 60 stations by distance from the
// core, each particle a pulse at its arrival time over a noisy baseline.
// Prints, as medians of the runs (3 unless told), events/s and MB/s
// (uncompressed record bytes) for write and read, the codecs' times alone
// on the records, and write and read as multiples of libdeflate's
// compression and decompression; and the file's compression ratio.

#include <io/EventFile.h>

#include <rawdata/NorixEvent.h>
#include <rawdata/WimbCalib.h>
#include <rawdata/WimbEvent.h>
#include <rawdata/WimbFadc.h>
#include <rawdata/WimbGps.h>
#include <rawdata/WimbHisto.h>
#include <rawdata/WimbPMQuality.h>

#include <evt/Event.h>
#include <evt/ShowerSimData.h>
#include <utl/CoordinateTransformer.h>
#include <utl/ErrorLogger.h>
#include <utl/Particle.h>
#include <utl/ShowerParticleList.h>
#include <utl/VShowerFileParticleIterator.h>

#include <TFile.h>
#include <TKey.h>
#include <TList.h>

#include "BasketCodecs.h"
#include "ScratchFolder.h"

#include <common/SharedData.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

  const int kStations = 60;
  const int kCompression = 7;
  /// Events made beforehand and written in turn: each as large as a real
  /// one, so that only the file's work is timed.
  const int kDistinct = 16;
  const double kBinNs = 25;

  struct GroundParticle {
    double fR;
    double fT;
    double fSignal;
  };


  /// The ground particles of every shower of the file: distance from the
  /// core, arrival time, and the signal it leaves (log of energy times
  /// weight).
  std::vector<std::vector<GroundParticle>>
  ReadShowers(const std::string& path)
  {
    std::vector<std::vector<GroundParticle>> showers;
    io::EventFile file(path, io::eRead, io::eCorsika);
    const utl::CoordinateSystemPtr cs = utl::CoordinateTransformer::GetRootCoordinateSystem();
    evt::Event event;
    while (file.Read(event) == io::eSuccess) {
      utl::VShowerFileParticleIterator* const it = event.GetSimShower().GetGroundParticles().GetFileInterface();
      it->SetExternalShowerCoordinateSystem(cs);
      it->Rewind();
      std::vector<GroundParticle> particles;
      while (const utl::Particle* const p = it->GetOneParticle()) {
        const double x = p->GetPosition().GetX(cs);
        const double y = p->GetPosition().GetY(cs);
        const double deposit = std::max(1.0, p->GetKineticEnergy() * 1e-6 * p->GetWeight());
        particles.push_back({ std::hypot(x, y), p->GetTime().GetInterval(), 40 * std::log10(deposit) });
      }
      showers.push_back(particles);
    }
    return showers;
  }


  /// A small fast generator: the baseline noise.
  struct Noise {
    unsigned int fState;
    int Next(const int spread) { fState = fState * 1103515245u + 12345u; return int((fState >> 16) % unsigned(2 * spread + 1)) - spread; }
  };


  WimbStation
  MakeStation(const int id, const std::vector<GroundParticle>& particles, Noise& noise)
  {
    WimbStation s;
    s.Id = id;
    s.Name = "Station " + std::to_string(id);
    s.T2LifeA = 500;
    s.T2LifeB = 499;
    s.Easting = 460000 + 1500.0 * (id % 8);
    s.Northing = 6080000 + 1300.0 * (id / 8);
    s.Height = 1400 + id % 17;
    s.Trigger.PLDTrigger = 3;
    s.Trigger.Window = 40;
    s.Trigger.Offset = 6;
    s.Trigger.AlgorithmName = "ToT";

    WimbGps* const gps = s.Gps = new WimbGps;
    gps->Second = 1000000000u + unsigned(id);
    gps->Tick = 40000000u + unsigned(noise.Next(1000000) + 1000000);
    gps->TickFall = gps->Tick;
    gps->Next100 = 100000000 + noise.Next(20);
    gps->CurrentST = 10;
    gps->Offset = 250;

    WimbCalib* const calib = s.Calib = new WimbCalib;
    calib->Version = 263;
    calib->TubeMask = 7;
    calib->NTubesOk = 3;
    for (int k = 0; k < WimbCalib::kNPMTs; ++k) {
      calib->VEMPeak[k] = 50 + 0.1f * float(noise.Next(30));
      calib->VEMCharge[k] = 180 + 0.1f * float(noise.Next(90));
      calib->TubeOk[k] = 1;
    }

    // the station's particles: a pulse each at its time, on the high and
    // (32 times lower) low gain, over a baseline of about 50 counts
    WimbFadc* const fadc = s.Fadc = new WimbFadc;
    fadc->TraceLength = WimbFadc::kNSamples;
    double first = 0;
    for (std::size_t i = 0; i < particles.size(); ++i)
      first = i ? std::min(first, particles[i].fT) : particles[i].fT;
    std::vector<double> signal(WimbFadc::kNSamples, 0);
    for (const GroundParticle& p : particles) {
      const int bin = 200 + int((p.fT - first) / kBinNs) % 500;
      for (int i = 0; i < 12 && bin + i < WimbFadc::kNSamples; ++i)
        signal[std::size_t(bin + i)] += p.fSignal * std::exp(-i / 2.4);
    }
    for (int k = 0; k < WimbFadc::kNPMTs; ++k)
      for (int i = 0; i < WimbFadc::kNSamples; ++i) {
        const double v = signal[std::size_t(i)] * (0.9 + 0.1 * k);
        fadc->Trace[k][1][i] = Short_t(std::min(1023.0, 50 + v) + noise.Next(2));
        fadc->Trace[k][0][i] = Short_t(std::min(1023.0, 45 + v / 32) + noise.Next(1));
      }

    // calibration histograms with the shape of the station's signals
    WimbHisto* const histo = s.Histo = new WimbHisto;
    std::vector<int> charge(WimbHisto::kNCharge, 0);
    for (const GroundParticle& p : particles)
      ++charge[std::size_t(std::min(double(WimbHisto::kNCharge - 1), p.fSignal * 4))];
    for (int k = 0; k < WimbHisto::kNPMTs; ++k) {
      histo->Offset[k] = UShort_t(50 + noise.Next(3));
      for (int i = 0; i < WimbHisto::kNBase; ++i)
        histo->Base[k][i] = UShort_t(std::max(0, int(3000 * std::exp(-(i - 10) * (i - 10) / 4.0)) + noise.Next(20)));
      for (int i = 0; i < WimbHisto::kNPeak; ++i)
        histo->Peak[k][i] = UShort_t(std::max(0, int(2000 * std::exp(-i / 30.0)) + noise.Next(15)));
      for (int i = 0; i < WimbHisto::kNCharge; ++i)
        histo->Charge[k][i] = UShort_t(std::max(0, 20 * charge[std::size_t(i)] + int(800 * std::exp(-i / 120.0)) +
                                                   noise.Next(12)));
      for (int i = 0; i < WimbHisto::kNShape; ++i)
        histo->Shape[k][i] = UInt_t(100000 * std::exp(-i / 5.0)) + UInt_t(noise.Next(100) + 100);
    }
    for (int i = 0; i < WimbHisto::kNCharge; ++i)
      histo->Sum[i] = UShort_t(histo->Charge[0][i] + histo->Charge[1][i] / 2);

    WimbPMQuality* const quality = s.PMQuality = new WimbPMQuality;
    quality->TubeMask = 7;
    quality->AnodeMask = 7;
    quality->RainingMask = 7;
    return s;
  }


  /// Event e: the particles of shower e shared out over the stations by
  /// their distance from the core (equal numbers of particles each).
  evt::Event
  MakeEvent(const int e, std::vector<GroundParticle> particles)
  {
    std::sort(particles.begin(), particles.end(),
              [](const GroundParticle& a, const GroundParticle& b) { return a.fR < b.fR; });
    WimbEvent sd;
    sd.Id = 1000u + unsigned(e);
    sd.NErrorZero = kStations;
    sd.HasMeteo = 1;
    sd.T3.Id = sd.Id;
    sd.T3.NStations = kStations;
    sd.T3.Second = 1000000000u + unsigned(e);
    sd.T3.MicroSecond = 123456u + unsigned(e);
    sd.T3.Sender = "CDAS";
    sd.T3.Algorithm = "3T2";
    Noise noise{ 2654435761u * unsigned(e + 1) };
    const std::size_t perStation = std::max<std::size_t>(1, particles.size() / kStations);
    for (int s = 0; s < kStations; ++s) {
      const std::size_t from = std::min(particles.size(), std::size_t(s) * perStation);
      const std::size_t to = std::min(particles.size(), from + perStation);
      const std::vector<GroundParticle> own(particles.begin() + std::ptrdiff_t(from),
                                            particles.begin() + std::ptrdiff_t(to));
      sd.Stations.push_back(MakeStation(100 + s, own, noise));
    }
    evt::Event event;
    event.MakeRawEvent();
    event.GetRawEvent().PushEvent(sd);
    return event;
  }


  /// The uncompressed records of the file's keys, and their total size.
  bench::Baskets
  CollectRecords(const std::string& path, double& bytes)
  {
    bench::Baskets records;
    bytes = 0;
    TFile file(path.c_str());
    const TList& keys = *file.GetListOfKeys();
    for (Int_t i = 0; i < keys.GetSize(); ++i) {
      const TKey& key = *static_cast<const TKey*>(keys.At(i));
      records.push_back(key.ReadObjectBytes());
      bytes += key.GetObjlen();
    }
    return records;
  }

}


int
main(int argc, char** argv)
{
  const int events = argc > 1 ? std::atoi(argv[1]) : 1000;
  if (events <= 0) {
    std::cerr << "usage: " << argv[0] << " [events > 0] [scratch folder] [runs]" << std::endl;
    return 2;
  }
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  const bench::ScratchFolder scratch("kemb_bench");
  if (argc <= 2 && !scratch.IsMade()) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string path = (argc > 2 ? std::string(argv[2]) : scratch.GetPath()) + "/kemb.root";
  const std::string corsika = testdata::SharedFile("corsika/corsika76900_thin");

  std::ostringstream quiet;
  utl::ErrorLogger::GetInstance().SetStream(quiet);
  if (!testdata::Exists(corsika)) {
    std::fprintf(stderr, "shared data not found: %s\n", corsika.c_str());
    return 1;
  }
  const std::vector<std::vector<GroundParticle>> showers = ReadShowers(corsika);
  if (showers.empty()) {
    std::fprintf(stderr, "no shower in %s\n", corsika.c_str());
    return 1;
  }
  std::vector<evt::Event> made;
  for (int e = 0; e < kDistinct; ++e)
    made.push_back(MakeEvent(e, showers[std::size_t(e) % showers.size()]));

  std::size_t stations = 0;
  double bytes = 0;
  bench::Baskets records;
  const auto write = [&]() {
    io::EventFile file(path, io::eNew, io::eKemb);
    for (int e = 0; e < events; ++e)
      file.Write(made[std::size_t(e % kDistinct)]);
    file.Close();
  };
  const auto read = [&]() {
    stations = 0;
    io::EventFile file(path, io::eRead, io::eKemb);
    evt::Event event;
    while (file.Read(event) == io::eSuccess)
      stations += event.GetRawEvent().Sd().Stations.size();
  };
  const auto collect = [&]() { records = CollectRecords(path, bytes); };
  const std::vector<bench::Run> figures = bench::TimeRuns(runs, write, read, collect, records, kCompression);
  const double fileBytes = double(std::filesystem::file_size(path));

  std::printf("events %d of %d stations (%zu stations read back), %.1f MB uncompressed in %zu keys, "
              "file ratio %.3f\n", events, kStations, stations, bytes / 1e6, records.size(), bytes / fileBytes);
  bench::PrintRuns(figures, events, "events", bytes / 1e6, kCompression);
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return 0;
}
