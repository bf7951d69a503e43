/*
 * Checks traces, which are sample arrays with a bin width and a start and stop position, and the
 * collection that keeps traces under integer labels. Adopting, copying and assigning are checked
 * for what they do to samples, range and binning. The collection stores its own copies, holds one
 * trace per label, visits them in label order and raises an exception for a label it does not
 * have.
 */
#include <gtest/gtest.h>

#include <utl/MultiTrace.h>
#include <utl/NonExistentComponentException.h>
#include <utl/Trace.h>

#include <vector>

using utl::MultiTraceD;
using utl::MultiTraceI;
using utl::TraceD;
using utl::TraceI;

namespace {

  template<typename T>
  std::vector<T> Samples(const utl::Trace<T>& t) { return std::vector<T>(t.Begin(), t.End()); }

  std::vector<int>
  Labels(const MultiTraceD& m)
  {
    std::vector<int> labels;
    for (MultiTraceD::ConstIterator it = m.Begin(); it != m.End(); ++it)
      labels.push_back(it->GetLabel());
    return labels;
  }

}

TEST(Trace, Construction)
{
  const TraceD empty;
  EXPECT_EQ(empty.GetSize(), 0u);
  EXPECT_EQ(empty.GetBinning(), 0);
  EXPECT_EQ(empty.GetStart(), 0u);
  EXPECT_EQ(empty.GetStop(), 0u);

  // The arguments are size, binning and fill value; the range covers the whole trace, 0 to 5.
  const TraceI filled(5, 25.0, 3);
  EXPECT_EQ(Samples(filled), std::vector<int>(5, 3));
  EXPECT_EQ(filled.GetBinning(), 25.0);
  EXPECT_EQ(filled.GetStart(), 0u);
  EXPECT_EQ(filled.GetStop(), 5u);
}

TEST(Trace, AdoptReplacesSamplesAndRangeButKeepsBinning)
{
  TraceD t(10, 12.5, 1.0);
  // Narrows the range first, so that the reset to 0 and 3 is visible; the old stop of 8 would lie
  // beyond the three new samples.
  t.SetStart(2);
  t.SetStop(8);
  const double values[] = { 4, 5, 6 };
  t.Adopt(values, 3);
  EXPECT_EQ(Samples(t), (std::vector<double>{ 4, 5, 6 }));
  EXPECT_EQ(t.GetStart(), 0u);
  EXPECT_EQ(t.GetStop(), 3u);
  EXPECT_EQ(t.GetBinning(), 12.5);

  TraceI raw;
  // The source may have another element type: the shorts widen to int, and -1 keeps its sign.
  const short counts[] = { -1, 32767 };
  raw.Adopt(counts, 2);
  EXPECT_EQ(Samples(raw), (std::vector<int>{ -1, 32767 }));

  utl::TraceB bytes(4, 1, 'x');
  // A null source is accepted with a count of 0 and empties the trace. The cast gives the null
  // pointer an element type.
  bytes.Adopt(static_cast<const char*>(nullptr), 0);
  EXPECT_EQ(bytes.GetSize(), 0u);
  EXPECT_EQ(bytes.GetStop(), 0u);
}

TEST(Trace, CopyAndAssignmentTakeRangeAndBinning)
{
  utl::TraceUSI source(4, 25, 7);
  source.SetStart(1);
  source.SetStop(3);
  utl::TraceUSI copy(source);
  // Differs from the source in size, binning and sample value, so anything left over from before
  // would show.
  utl::TraceUSI assigned(1, 10, 0);
  assigned = source;
  for (const utl::TraceUSI* t : { &copy, &assigned }) {
    EXPECT_EQ(Samples(*t), std::vector<unsigned short>(4, 7));
    EXPECT_EQ(t->GetBinning(), 25);
    EXPECT_EQ(t->GetStart(), 1u);
    EXPECT_EQ(t->GetStop(), 3u);
  }
}

TEST(MultiTrace, StoresCopiesInLabelOrder)
{
  MultiTraceD m;
  for (const int label : { 0, 3, 7, 100 })
    EXPECT_FALSE(m.HasLabel(label));
  TraceD t(2, 25, 1.0);
  m.AddTrace(t, 7);
  m.AddTrace(t, 0);
  // This form takes size, binning and label, and makes a trace filled with zeros.
  m.AddTrace(3, 10.0, 3);
  *t.Begin() = 99;
  // The sample of t set to 99 above does not reach the stored copy.
  EXPECT_EQ(Samples(m.GetTrace(7)), (std::vector<double>{ 1, 1 }));
  EXPECT_EQ(Samples(m.GetTrace(3)), (std::vector<double>{ 0, 0, 0 }));
  EXPECT_EQ(m.GetTrace(3).GetBinning(), 10.0);
  // Added in the order 7, 0, 3 but visited by rising label.
  EXPECT_EQ(Labels(m), (std::vector<int>{ 0, 3, 7 }));
  EXPECT_TRUE(m.HasLabel(3));
  EXPECT_FALSE(m.HasLabel(4));
  // the views refer to the stored traces
  (*m.Begin()).GetTrace().SetBinning(5);
  EXPECT_EQ(m.GetTrace(0).GetBinning(), 5);
}

TEST(MultiTrace, ErrorsRaiseInsteadOfOverrunning)
{
  MultiTraceI m;
  EXPECT_THROW(m.AddTrace(-1, 25.0, 2), utl::NorixException);
  // The failed call must not leave an entry behind under its label.
  EXPECT_FALSE(m.HasLabel(2));
  // Asking for a missing label raises instead of creating an entry, on a const collection too.
  EXPECT_THROW(m.GetTrace(2), utl::NonExistentComponentException);
  const MultiTraceI& constM = m;
  EXPECT_THROW(constM.GetTrace(2), utl::NonExistentComponentException);
  EXPECT_THROW(m.AddObject(static_cast<TraceI*>(nullptr), 2), utl::NorixException);
}

TEST(MultiTrace, SameLabelReplacesEntry)
{
  MultiTraceI m;
  m.AddTrace(TraceI(1, 1, 5), 4);
  m.AddTrace(TraceI(2, 1, 6), 4);
  // The later trace wins, and the old one does not remain as a second entry.
  EXPECT_EQ(Samples(m.GetTrace(4)), (std::vector<int>{ 6, 6 }));
  EXPECT_EQ(std::distance(m.Begin(), m.End()), 1);
}

TEST(MultiTrace, CopiesAreDeep)
{
  MultiTraceD* const source = new MultiTraceD;
  source->AddTrace(TraceD(2, 25, 1), 1);
  source->AddTrace(TraceD(3, 25, 2), 2);
  MultiTraceD copy(*source);
  MultiTraceD assigned;
  // This entry must disappear in the assignment, since only labels 1 and 2 are expected below.
  assigned.AddTrace(TraceD(1, 1, 9), 5);
  assigned = *source;
  MultiTraceD& alias = assigned;
  // Self-assignment: clearing the target before copying would lose the traces.
  assigned = alias;
  // Changes and then deletes the source. Copies sharing its traces would show a binning of 99 or
  // read freed memory.
  source->GetTrace(1).SetBinning(99);
  delete source;
  for (const MultiTraceD* m : { &copy, &assigned }) {
    EXPECT_EQ(Labels(*m), (std::vector<int>{ 1, 2 }));
    EXPECT_EQ(m->GetTrace(1).GetBinning(), 25);
    EXPECT_EQ(Samples(m->GetTrace(2)), (std::vector<double>{ 2, 2, 2 }));
  }
}
