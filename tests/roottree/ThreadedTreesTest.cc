// Threads that each write and read their own file with the ROOT layer
// alone: trees made while the memory directory is current and then moved
// to the thread's file, records of every member kind split and unsplit,
// the current directory of each thread its own. The ThreadSanitizer build
// runs these too.

#include <roottree/TreeRecords.h>

#include <TDirectory.h>
#include <TFile.h>
#include <TTree.h>

#include <RootIOException.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using treetest::Record;

namespace {

  const int kEntries = 16;

  /// Writes and reads back the thread's file `rounds` times; returns what
  /// went wrong, empty when nothing did.
  std::string
  WriteAndRead(const std::string& path, const int thread, const int rounds)
  {
    if (TDirectory::CurrentDirectory() != TDirectory::GetMemoryDirectory())
      return "a new thread starts in another thread's directory";
    try {
      for (int round = 0; round < rounds; ++round) {
        {
          Record* record = nullptr;
          // Made in the memory directory, which every thread shares.
          TTree* const tree = new TTree("records", "records");
          tree->Branch("rec", "treetest::Record", &record, 8000, (thread + round) % 2 ? 0 : 99);
          TFile f(path.c_str(), "recreate");
          if (TDirectory::CurrentDirectory() != &f)
            return "the file opened is not the thread's current directory";
          tree->SetDirectory(&f);
          for (int e = 0; e < kEntries; ++e) {
            record->Make(e + thread, e % 2 == 0);
            tree->Fill();
          }
          tree->Write();
          f.Close();
          delete record;
        }
        TFile f(path.c_str());
        TTree* const tree = dynamic_cast<TTree*>(f.Get("records"));
        if (!tree || tree->GetEntries() != kEntries)
          return path + ": tree missing or incomplete in round " + std::to_string(round);
        Record* record = nullptr;
        tree->SetBranchAddress("rec", &record);
        for (int e = 0; e < kEntries; ++e) {
          if (tree->GetEntry(e) <= 0 || !record)
            return path + ": entry " + std::to_string(e) + " unreadable";
          Record want;
          want.Make(e + thread, e % 2 == 0);
          if (record->fRun != want.fRun || record->fGains != want.fGains || record->fTag != want.fTag ||
              !record->fClones || record->fClones->GetEntriesFast() != want.fClones->GetEntriesFast() ||
              !!record->fPart != !!want.fPart)
            return path + ": entry " + std::to_string(e) + " differs in round " + std::to_string(round);
        }
        delete record;
      }
    } catch (const std::exception& e) {
      return path + ": " + e.what();
    }
    return std::string();
  }

}


TEST(ThreadedTrees, ThreadsEachWithTheirOwnFile)
{
  for (const int threads : { 2, 4 }) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    TDirectory* const mine = TDirectory::CurrentDirectory();
    std::vector<std::string> problems(threads);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t)
      running.emplace_back([&, t]() {
        const std::string path =
          "/tmp/roottree-threads-" + std::to_string(getpid()) + "-" + std::to_string(t) + ".root";
        problems[t] = WriteAndRead(path, t, 6);
        std::remove(path.c_str());
      });
    for (std::thread& t : running)
      t.join();
    for (const std::string& p : problems)
      EXPECT_EQ(p, "");
    // The other threads' files never became this thread's directory.
    EXPECT_EQ(TDirectory::CurrentDirectory(), mine);
  }
}
