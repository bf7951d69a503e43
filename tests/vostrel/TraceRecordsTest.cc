// Persisted traces, labels and multi-traces: copy in and copy out in memory.
#include <io/MultiTraceD_ROOT.h>
#include <io/MultiTraceI_ROOT.h>
#include <io/TIntNumber.h>
#include <io/TraceB_ROOT.h>
#include <io/TraceD_ROOT.h>
#include <io/TraceI_ROOT.h>
#include <io/TraceUSI_ROOT.h>

#include <utl/MultiTrace.h>
#include <utl/Trace.h>

#include <tests/common/LogCapture.h>

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <sstream>
#include <vector>

namespace {

  // Adopt sets a start and stop of its own, so the setters come after it; called last, it would
  // undo what they stored. Start and stop are taken as given and may lie outside the samples.
  template<typename T>
  utl::Trace<T>
  MakeTrace(const std::vector<T>& samples, const double binning, const std::size_t start,
            const std::size_t stop)
  {
    utl::Trace<T> trace;
    trace.Adopt(samples.data(), samples.size());
    trace.SetBinning(binning);
    trace.SetStart(start);
    trace.SetStop(stop);
    return trace;
  }

  // Copies the range from Begin to End, whatever start and stop say, so one vector comparison
  // covers both the number of samples and their values.
  template<typename T>
  std::vector<T>
  Samples(const utl::Trace<T>& trace)
  {
    return std::vector<T>(trace.Begin(), trace.End());
  }


  // Start 10 and stop 20 lie beyond the four samples at most that the callers pass, so neither can
  // be mistaken for a value worked out from the sample count. A failed ASSERT returns from this
  // helper, not from the test, which goes on with its next sample type.
  template<class Record, typename T>
  void
  ExpectRoundTrip(const std::vector<T>& samples)
  {
    const utl::Trace<T> in = MakeTrace(samples, 12.5, 10, 20);
    const Record record(&in);
    // The target is not built with the expected settings, so a field that Fill misses shows up
    // below.
    utl::Trace<T> out(3, 99, T(1));
    ASSERT_EQ(0, record.Fill(&out));
    EXPECT_EQ(samples, Samples(out));
    EXPECT_EQ(12.5, out.GetBinning());
    // The stored start and stop, not those Adopt sets.
    EXPECT_EQ(10u, out.GetStart());
    EXPECT_EQ(20u, out.GetStop());
  }

}


TEST(TraceRecords, RoundTripEverySampleTypeWithStoredStartAndStop)
{
  ExpectRoundTrip<io::TraceD_ROOT, double>({ 1.5, -2.25, 0, 1e300 });
  ExpectRoundTrip<io::TraceI_ROOT, int>({ std::numeric_limits<int>::min(), -7, 0, 3 });
  ExpectRoundTrip<io::TraceUSI_ROOT, unsigned short>({ 0, 1, 65535 });
  // The zero byte sits in the middle: a copy that took the samples for a C string would stop after
  // 'a' and give one sample instead of three.
  ExpectRoundTrip<io::TraceB_ROOT, char>({ 'a', '\0', char(-1) });
  // With no samples at all, Fill must still return 0 and hand over 12.5, 10 and 20.
  ExpectRoundTrip<io::TraceD_ROOT, double>({ });
}


TEST(TraceRecords, IntTraceFillsDoubleTrace)
{
  const utl::TraceI in = MakeTrace<int>({ 3, -7 }, 25, 0, 2);
  const io::TraceI_ROOT record(&in);
  utl::TraceD out;
  ASSERT_EQ(0, record.Fill(&out));
  EXPECT_EQ((std::vector<double>{ 3.0, -7.0 }), Samples(out));
  EXPECT_EQ(25, out.GetBinning());
}


TEST(TraceRecords, NullTargetIsLoggedAndGivesOne)
{
  testdata::LogCapture log;
  const utl::TraceD in = MakeTrace<double>({ 1 }, 1, 0, 1);
  const io::TraceD_ROOT record(&in);
  EXPECT_EQ(1, record.Fill(static_cast<utl::TraceD*>(nullptr)));
  EXPECT_TRUE(log.Contains("Fill called on empty object"));
  utl::TraceD out;
  EXPECT_EQ(0, record.Fill(&out));
  EXPECT_EQ(1u, out.GetSize());
}


// The int form takes the four new samples but keeps the 10, 0 and 2 it was built with, not the 25,
// 1 and 3 of the right-hand side.
TEST(TraceRecords, AssignmentReplacesSamplesButKeepsBinningStartStop)
{
  const utl::TraceI four = MakeTrace<int>({ 1, 2, 3, 4 }, 25, 1, 3);
  const utl::TraceI two = MakeTrace<int>({ 8, 9 }, 10, 0, 2);
  io::TraceI_ROOT target(&two);
  target = io::TraceI_ROOT(&four);
  utl::TraceI out;
  target.Fill(&out);
  EXPECT_EQ((std::vector<int>{ 1, 2, 3, 4 }), Samples(out));
  EXPECT_EQ(10, out.GetBinning());
  EXPECT_EQ(0u, out.GetStart());
  EXPECT_EQ(2u, out.GetStop());

  // Self-assignment: an operator that freed its samples before copying them would lose all four
  // here.
  target = target;
  target.Fill(&out);
  EXPECT_EQ(4u, out.GetSize());
}


TEST(TraceRecords, CopiesOwnTheirSamples)
{
  const utl::TraceD in = MakeTrace<double>({ 1, 2 }, 5, 0, 2);
  io::TraceD_ROOT* const original = new io::TraceD_ROOT(&in);
  const io::TraceD_ROOT copy(*original);
  io::TraceD_ROOT assigned;
  assigned = *original;
  // The original goes before either copy is read, so a copy that merely shared its sample array
  // would read freed memory.
  delete original;
  utl::TraceD out;
  copy.Fill(&out);
  EXPECT_EQ((std::vector<double>{ 1, 2 }), Samples(out));
  // The double form's assignment copies binning, start and stop too.
  assigned.Fill(&out);
  EXPECT_EQ((std::vector<double>{ 1, 2 }), Samples(out));
  EXPECT_EQ(5, out.GetBinning());
  EXPECT_EQ(2u, out.GetStop());
}


TEST(IntegerLabel, EqualityHashOrderAndOutput)
{
  const io::TIntNumber a(-1), b(-1), three(3), twelve(12);
  EXPECT_TRUE(a.IsEqual(&b));
  EXPECT_EQ(a.Hash(), b.Hash());
  // Converting -1 to the unsigned ULong_t wraps it to the largest value of that type.
  EXPECT_EQ(std::numeric_limits<ULong_t>::max(), a.Hash());
  EXPECT_FALSE(three.IsEqual(&twelve));
  // The order is by number; as text, "12" would come before "3".
  EXPECT_EQ(-1, three.Compare(&twelve));
  EXPECT_EQ(1, twelve.Compare(&three));
  EXPECT_EQ(0, three.Compare(&three));
  EXPECT_EQ(-1, a.Compare(&three));
  EXPECT_TRUE(three.IsSortable());

  const TObject other;
  EXPECT_FALSE(three.IsEqual(&other));

  io::TIntNumber label;
  EXPECT_EQ(0, label.GetNumber());
  label = 23;
  EXPECT_EQ(23, label.GetNumber());
  std::ostringstream os;
  os << label << io::TIntNumber(-4);
  EXPECT_EQ("23-4", os.str());
}


// The two forms differ for an empty container: the double one reports -1, the int one 0. Both
// leave the target without traces.
TEST(MultiTraceRecords, EmptyContainerHasNoMap)
{
  const utl::MultiTraceD doubles;
  const utl::MultiTraceI ints;
  const io::MultiTraceD_ROOT d(&doubles);
  const io::MultiTraceI_ROOT i(&ints);
  EXPECT_EQ(nullptr, d.GetMap());
  EXPECT_EQ(nullptr, i.GetMap());
  utl::MultiTraceD outD;
  utl::MultiTraceI outI;
  EXPECT_EQ(-1, d.Fill(&outD));
  EXPECT_EQ(0, i.Fill(&outI));
  EXPECT_EQ(outD.Begin(), outD.End());
  EXPECT_EQ(outI.Begin(), outI.End());
}


TEST(MultiTraceRecords, LabelsRoundTripWhateverTheStoredOrder)
{
  utl::MultiTraceI in;
  const std::vector<int> labels{ -1, 0, 5, 23 };
  for (const int label : labels)
    in.AddTrace(MakeTrace<int>({ label, 2 * label }, 25, 0, 2), label);

  const io::MultiTraceI_ROOT record(&in);
  ASSERT_NE(nullptr, record.GetMap());
  EXPECT_EQ(4, record.GetMap()->GetSize());

  utl::MultiTraceI out;
  ASSERT_EQ(0, record.Fill(&out));
  std::vector<int> got;
  for (auto it = out.Begin(); it != out.End(); ++it) {
    // Label 23 carries the samples 23 and 46, so a trace that came back under another label fails
    // here.
    got.push_back(it->GetLabel());
    EXPECT_EQ((std::vector<int>{ it->GetLabel(), 2 * it->GetLabel() }), Samples(it->GetTrace()));
  }
  EXPECT_EQ(labels, got);

  // Copies hold maps of their own.
  io::MultiTraceI_ROOT* const copy = new io::MultiTraceI_ROOT(record);
  io::MultiTraceI_ROOT assigned;
  assigned = *copy;
  delete copy;
  utl::MultiTraceI again;
  assigned.Fill(&again);
  EXPECT_TRUE(again.HasLabel(23));
  EXPECT_TRUE(again.HasLabel(-1));
}


TEST(MultiTraceRecords, SubRangeOfAContainer)
{
  utl::MultiTraceD in;
  for (const int label : { 1, 2, 3 })
    in.AddTrace(MakeTrace<double>({ double(label) }, 1, 0, 1), label);
  auto second = in.Begin();
  ++second;
  // The range is half open: it starts at the second trace and runs up to End, which gives labels 2
  // and 3.
  const io::MultiTraceD_ROOT record(second, in.End());
  utl::MultiTraceD out;
  record.Fill(&out);
  EXPECT_FALSE(out.HasLabel(1));
  EXPECT_TRUE(out.HasLabel(2));
  EXPECT_TRUE(out.HasLabel(3));
}
