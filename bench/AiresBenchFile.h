#ifndef _bench_AiresBenchFile_h_
#define _bench_AiresBenchFile_h_

// The AIRES file the AIRES benchmarks read: the header of the real run in
// the shared data (its character tables and record layouts, so that the
// library's own decoding paths and the run's scales are what is measured),
// then one shower whose ground particles are the real run's particle
// records, repeated in their order until there are kAiresBenchParticles.

#include <common/AiresCompressedFile.h>
#include <common/SharedData.h>

#include <io/AiresLibrary/cio2utils.h>
#include <io/AiresLibrary/ciodecode.h>
#include <io/AiresLibrary/ciomgr2.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace bench {

  const int kAiresBenchParticles = 2200000;

  /// The particle records of an AIRES ground-particle file, as read by the
  /// library; none when it does not open.
  inline std::vector<testdata::AiresGroundParticle>
  ReadAiresGroundParticles(const std::string& dir, const std::string& name)
  {
    std::vector<testdata::AiresGroundParticle> particles;
    int channel = 0;
    int irc = 0;
    // log-valued fields in decimal logarithms, as the reader opens files
    aires::opencrofile(dir, name, 0, 10, 0, channel, irc);
    if (irc > 1)
      return particles;
    static const char* const kNames[] = { "Particle code", "Energy", "Distance from the core",
                                          "Ground plane polar angle", "Direction of motion (x component)",
                                          "Direction of motion (y component)", "Arrival time delay",
                                          "Particle weight" };
    int at[8];
    for (int i = 0; i < 8; ++i) {
      int datype = 0;
      at[i] = aires::crofieldindex(channel, 0, std::string(kNames[i]), 0, datype, irc) - 1;
    }
    int ints[99];
    double reals[99];
    int altrec = 0;
    while (aires::getcrorecord(channel, ints, reals, altrec, 0, irc, 99, 99)) {
      if (altrec)
        continue;
      testdata::AiresGroundParticle p;
      p.code = ints[at[0]];
      p.energy = std::pow(10., reals[at[1]]);
      p.distance = std::pow(10., reals[at[2]]);
      p.polar = reals[at[3]];
      p.ux = reals[at[4]];
      p.uy = reals[at[5]];
      p.time = reals[at[6]];
      p.weight = reals[at[7]];
      particles.push_back(p);
    }
    aires::cioclose1(channel);
    return particles;
  }


  /// Writes the file; its size in bytes, or 0 without the real run.
  inline long
  WriteAiresBenchFile(const std::string& path)
  {
    const std::string real = testdata::SharedFile("aires/test.grdpcles");
    const std::vector<testdata::AiresGroundParticle> particles =
      testdata::Exists(real) ? ReadAiresGroundParticles(testdata::SharedFile("aires"), "test.grdpcles")
                             : std::vector<testdata::AiresGroundParticle>();
    if (particles.empty()) {
      std::cerr << "the real AIRES file is needed for its header and particles: " << real << std::endl;
      return 0;
    }
    testdata::AiresFileWriter w =
      testdata::AiresFileWriter::FromHeader(testdata::AiresFileWriter::HeaderOf(testdata::ReadBytes(real)));
    testdata::AddGroundShowerOf(w, 1, kAiresBenchParticles,
                                [&particles](const int i) { return particles[i % particles.size()]; });
    w.Write(path);
    return long(w.Bytes().size());
  }


}

#endif
