/*
 * Builds byte images of record files in memory and takes such files apart again, so a test can
 * feed a module and check its answer. A test changes members of ModuleInputFile; Bytes() then
 * calls Records(), which fills one RecordBytes per record, and FramedRecords() puts the counts
 * around each. On the way back ReadFramedRecords() yields the bare records and RecordFields takes
 * values off one of them at a moving position. Nothing in a record tells the type of a field, so
 * the reader must ask for the same types and widths in the order they were written. Numbers are
 * copied as they lie in memory, so the byte order is that of the host.
 */
#ifndef _tests_aireslib_InterchangeFiles_h_
#define _tests_aireslib_InterchangeFiles_h_

// The files an external module exchanges with the simulation program for
// a special primary, on the test side and independent of the library:
// the module's input file as the simulation program writes it, and a
// reader of the records the module writes back. Every record is a 32-bit
// byte count, the bytes and the count again; integers are 32-bit, reals
// 64-bit, logicals 32-bit 1 or 0, texts blank-padded; little-endian.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace testdata {

  /// The fields of one record, appended in order.
  class RecordBytes {
  public:
    RecordBytes& Int(const int32_t v) { return Raw(&v, sizeof v); }
    RecordBytes& Real(const double v) { return Raw(&v, sizeof v); }
    // Goes through Int because a logical takes four bytes in the file, whatever the size of bool.
    RecordBytes& Logical(const bool v) { return Int(v ? 1 : 0); }
    /// text cut or blank-padded to n characters.
    RecordBytes&
    Text(const std::string& text, const size_t n)
    {
      // The cut and the padding are silent: with n = 5, "abc" becomes "abc" and two blanks, and
      // "abcdefg" becomes "abcde". The field is n bytes in both cases, which keeps the later
      // fields in place.
      std::string t = text.substr(0, n);
      t.resize(n, ' ');
      fBytes += t;
      return *this;
    }
    // No element count is written, so the caller must put it in an earlier field or record where
    // the reader needs one. An empty container adds no bytes.
    template<typename T>
    RecordBytes&
    Ints(const T& values)
    {
      for (const auto v : values)
        Int(v);
      return *this;
    }
    // Taking the values by reference keeps the length of a plain array, so double[3] works here as
    // well as a vector.
    template<typename T>
    RecordBytes&
    Reals(const T& values)
    {
      for (const auto v : values)
        Real(v);
      return *this;
    }
    const std::string& Bytes() const { return fBytes; }

  private:
    // The length is passed along because numbers contain zero bytes, at which a C string would
    // end.
    RecordBytes& Raw(const void* p, const size_t n) { fBytes.append(static_cast<const char*>(p), n); return *this; }
    std::string fBytes;
  };


  /// Records with their byte counts, as a sequential unformatted file.
  inline std::string
  FramedRecords(const std::vector<std::string>& records)
  {
    std::string bytes;
    for (const std::string& r : records) {
      // The count covers the record alone, not the eight bytes of the two counts: a record of 3
      // bytes takes 11 in the file, and an empty one takes 8.
      const int32_t n = int32_t(r.size());
      bytes.append(reinterpret_cast<const char*>(&n), 4).append(r).append(reinterpret_cast<const char*>(&n), 4);
    }
    return bytes;
  }


  /// The records of a sequential unformatted file; throws on a damaged one.
  inline std::vector<std::string>
  ReadFramedRecords(const std::string& path)
  {
    // A path that cannot be opened gives no bytes and therefore no records, just like an empty
    // file. The exceptions below concern only the content.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> records;
    size_t p = 0;
    while (p < bytes.size()) {
      int32_t head = 0;
      // Starts at a value that no accepted head can have, since negative heads are refused before
      // the comparison.
      int32_t tail = -1;
      // Even an empty record needs both counts, eight bytes. This test must come first, as the
      // unsigned subtraction of 8 in the next check would wrap around otherwise.
      if (bytes.size() - p < 8)
        throw std::runtime_error("cut record count");
      std::memcpy(&head, bytes.data() + p, 4);
      // The sign is tested before the cast, which would turn a negative count into a huge one.
      // With 20 bytes left, 12 is the largest count that passes.
      if (head < 0 || bytes.size() - p - 8 < size_t(head))
        throw std::runtime_error("cut record");
      std::memcpy(&tail, bytes.data() + p + 4 + head, 4);
      if (tail != head)
        throw std::runtime_error("record counts differ");
      records.push_back(bytes.substr(p + 4, head));
      p += 8 + head;
    }
    return records;
  }


  /// Takes the fields of one record read back, in order.
  class RecordFields {
  public:
    // Keeps its own copy, so the vector the record came from may go away while the fields are
    // taken.
    explicit RecordFields(const std::string& record) : fRecord(record) { }
    int32_t Int() { int32_t v = 0; Take(&v, 4); return v; }
    double Real() { double v = 0; Take(&v, 8); return v; }
    // The substr before the check does no harm: it cuts at the end of the record, and Need() then
    // throws before the position moves. Padding blanks stay in the result.
    std::string Text(const size_t n) { const std::string s = fRecord.substr(fPos, n); Need(n); fPos += n; return s; }
    /// Whether every byte was taken.
    bool AtEnd() const { return fPos == fRecord.size(); }

  private:
    // The subtraction cannot wrap, because Text() and Take() advance fPos only after this check
    // and so it stays within the record.
    void Need(const size_t n) const { if (fRecord.size() - fPos < n) throw std::runtime_error("short record"); }
    void Take(void* p, const size_t n) { Need(n); std::memcpy(p, fRecord.data() + fPos, n); fPos += n; }
    std::string fRecord;
    size_t fPos = 0;
  };


  struct InterchangeGlobal {
    std::string name;
    std::string value;
  };


  struct InterchangeSite {
    std::string name;
    int value;
    double latitude;
    double longitude;
    double third;
  };


  /// The module's input file; the defaults make a sound file of every kind
  /// of record.
  struct ModuleInputFile {
    std::string head = "--- AIRES spii ---";
    int simversion = 2080401;
    int check = 918273;
    int taskversion = 3;
    std::string task = "specialtask";
    std::string user = "tester";
    std::string host = "testhost.example";
    int showercounter = 4;
    int nshowers = 7;
    int firstminusone = 10;
    double energy = 2.5e9;
    double xvinj = 12.5;
    double timeoffset = 120.25;
    double zground = 1000;
    double xvground = 900.75;
    double p0[3] = { 3, 4, 1000 };
    double fourth = -7;
    double u[3] = { 0.6, 0, -0.8 };
    // The blanks at both ends are part of the value: its 11 characters get five more blanks in the
    // 16-character field.
    std::string primary = "  Mystery  ";
    int moduleversion = 42;
    std::string modname = "mymod";
    std::string fullname = "/opt/modules/mymod";
    std::string pars = "alpha=1 beta=2";
    std::vector<int> intvars = { 7, -8 };
    std::vector<double> realvars = { 1.5, -2.25, 1e300 };
    bool record = true;
    int intcapacity = 20;
    int realcapacity = 60;
    // The entry with an empty value makes two neighbouring ends equal in the table's second
    // record, a case a reader has to handle.
    std::vector<InterchangeGlobal> dynamics = { { "G1", "value one" }, { "Empty", "" }, { "G3", "3" } };
    std::vector<InterchangeGlobal> statics = { { "S1", "static text" } };
    /// Layers of the atmosphere: X, H, a, d, b, e, k, f for each of 0..n.
    int nlayers = 2;
    // Eight rows of nlayers + 1 values, one row after the other. A test that changes nlayers must
    // resize this too, because Records() computes its indices from nlayers alone.
    std::vector<double> atmosphere = std::vector<double>(8 * 3, 0);
    double random[3] = { 0.25, 0.125, 0.5 };
    // The count in the file comes from this vector only, so primaryweights must have the same
    // length.
    std::vector<int> primarycodes = { 31, 1 };
    std::vector<double> primaryweights = { 1, 0.5 };
    double lowenergy = 1e9;
    int energystatus = 1;
    /// Input parameters: value and three more per real record, then its
    /// status and second integer.
    std::vector<std::vector<double>> reals = { { 1e9, 0, 0, 0 }, { 1.7, 0, 0, 0 }, { 80, 80, 0, 0 } };
    std::vector<int> realstatus = { 0, 0, 1 };
    std::vector<std::vector<int>> ints = { { 1, 1, 0, 0 }, { -1, 0, 0, 0 } };
    std::vector<int> intstatus = { 0, 1 };
    std::vector<std::vector<bool>> switches = { { true, true, false } };
    std::vector<int> switchstatus = { 1 };
    std::vector<std::vector<int>> strings = { { 2, 0, 0, 2, 3, 22, 0 } };
    std::vector<int> stringstatus = { 0 };
    std::string pool = "# None Standard SIBYLL";
    // The first entry is site 0, which the count in the file leaves out.
    std::vector<InterchangeSite> sites = { { "Site00", 6, 0, 0, 0 }, { "ElNihuil", 8, -35.2, -69.2, 1400 } };

    // Fills the rows with 1, 1.5, 2 and so on up to 12.5. All values differ, so a row or layer
    // read from the wrong place shows up.
    ModuleInputFile()
    {
      for (size_t i = 0; i < atmosphere.size(); ++i)
        atmosphere[i] = 0.5 * double(i) + 1;
    }

    /// The records in file order.
    std::vector<std::string>
    Records() const
    {
      std::vector<std::string> r;
      const auto add = [&](const RecordBytes& b) { r.push_back(b.Bytes()); };
      add(RecordBytes().Text(head, 24).Int(0).Text("2.8.4a", 24).Int(simversion).Int(check));
      add(RecordBytes().Int(taskversion).Int(int(task.size())));
      // An empty text or array has no record at all, not an empty one. The count written before
      // tells the reader whether to expect it; the same holds for the arrays further down.
      if (!task.empty())
        add(RecordBytes().Text(task, task.size()));
      add(RecordBytes().Text(user, 24).Text(host, 64));
      add(RecordBytes().Int(showercounter).Int(nshowers).Int(firstminusone));
      add(RecordBytes().Int(0).Real(energy).Real(xvinj).Real(timeoffset).Real(zground).Real(xvground));
      add(RecordBytes().Real(p0[0]).Real(p0[1]).Real(p0[2]).Real(fourth));
      add(RecordBytes().Real(u[0]).Real(u[1]).Real(u[2]));
      add(RecordBytes().Text(primary, 16));
      add(RecordBytes().Int(moduleversion));
      // The three texts run together without separators, and their ends are given beforehand. With
      // the defaults the lengths 5, 18 and 14 give the ends 5, 23 and 37.
      const std::string area = modname + fullname + pars;
      const int e1 = int(modname.size());
      const int e2 = e1 + int(fullname.size());
      add(RecordBytes().Int(e1).Int(e2).Int(int(area.size())));
      add(RecordBytes().Text(area, area.size()));
      add(RecordBytes().Int(int(intvars.size())).Int(int(realvars.size())).Logical(record));
      add(RecordBytes().Int(intcapacity).Int(realcapacity));
      if (!intvars.empty())
        add(RecordBytes().Ints(intvars));
      if (!realvars.empty())
        add(RecordBytes().Reals(realvars));
      add(RecordBytes().Ints(std::vector<int>(10, 99)));
      add(RecordBytes().Logical(!dynamics.empty() || !statics.empty()).Int(int(dynamics.size()))
          .Int(int(statics.size())));
      // The order is fixed, dynamic before static, and the record before gives both sizes, so an
      // absent table can be told from its zero.
      for (const auto* table : { &dynamics, &statics })
        if (!table->empty())
          for (const std::string& rec : GlobalTableRecords(*table))
            r.push_back(rec);
      const int n = nlayers;
      add(RecordBytes().Int(n).Int(n - 1).Int(n + 1));
      // Four records of two rows each. With n = 2, pair 1 takes the elements 6 to 11: row 2 starts
      // at 2 * 3 and row 3 ends at 3 * 3 + 2.
      for (int pair = 0; pair < 4; ++pair) {
        RecordBytes b;
        for (int half = 0; half < 2; ++half)
          for (int i = 0; i <= n; ++i)
            b.Real(atmosphere[(2 * pair + half) * (n + 1) + i]);
        add(b);
      }
      add(RecordBytes().Int(0));
      add(RecordBytes().Reals(random));
      add(RecordBytes().Ints(std::vector<int>(10, 0)));
      const int M = int(primarycodes.size());
      add(RecordBytes().Int(M).Real(lowenergy).Int(energystatus));
      // Codes, weights and a third array of 100, 101 and so on share one record. Two primaries
      // take 8 + 16 + 16 = 40 bytes.
      if (M > 0) {
        RecordBytes b;
        b.Ints(primarycodes).Reals(primaryweights);
        for (int i = 0; i < M; ++i)
          b.Real(100 + i);
        add(b);
      }
      const int R = int(reals.size());
      const int I = int(ints.size());
      const int S = int(switches.size());
      const int G = int(strings.size());
      // The number of the last site, which is also the count without site 0: the two default sites
      // give 1.
      const int s = int(sites.size()) - 1;
      add(RecordBytes().Ints(std::vector<int>{ R, I, S, G, int(pool.size()), s, 0, 0, 0, 0, 0 }));
      add(RecordBytes().Ints(std::vector<int>{ R + 1, I + 2, S + 3, 5, 6, 0, 0, 0, 0, 0, 0 }));
      if (R > 0) {
        RecordBytes b;
        for (const auto& x : reals)
          b.Reals(x);
        // The constant 3 stands for the second integer of each parameter; the 4 below does so for
        // the integer parameters, which keeps the two arrays distinguishable.
        add(b.Ints(realstatus).Ints(std::vector<int>(R, 3)));
      }
      if (I > 0) {
        RecordBytes b;
        for (const auto& x : ints)
          b.Ints(x);
        add(b.Ints(intstatus).Ints(std::vector<int>(I, 4)));
      }
      if (S > 0) {
        // Switches have a status but no second integer, unlike the reals and integers above.
        RecordBytes b;
        for (const auto& x : switches)
          for (const bool v : x)
            b.Logical(v);
        add(b.Ints(switchstatus));
      }
      if (G > 0) {
        RecordBytes b;
        for (const auto& x : strings)
          b.Ints(x);
        add(b.Ints(stringstatus));
        add(RecordBytes().Text(pool, pool.size()));
      }
      // With site 0 alone these records are left out. Otherwise they hold s + 1 entries, site 0
      // included.
      if (s > 0) {
        // The sites are written by column, one record for each member, so all five are filled in
        // one pass and added afterwards in file order.
        RecordBytes names, values, lat, lon, third;
        for (const InterchangeSite& x : sites) {
          names.Text(x.name, 16);
          values.Int(x.value);
          lat.Real(x.latitude);
          lon.Real(x.longitude);
          third.Real(x.third);
        }
        for (const RecordBytes* b : { &names, &values, &lat, &lon, &third })
          add(*b);
      }
      add(RecordBytes().Ints(std::vector<int>(10, 0)));
      return r;
    }

    std::string Bytes() const { return FramedRecords(Records()); }

    /// The three records of a table of global variables.
    static std::vector<std::string>
    GlobalTableRecords(const std::vector<InterchangeGlobal>& table)
    {
      RecordBytes names;
      std::vector<int> lengths;
      // Starts with 0 so that value i lies between ends[i] and ends[i + 1]. The default dynamic
      // table gives 0, 9, 9, 10, and the empty value is the stretch from 9 to 9.
      std::vector<int> ends = { 0 };
      std::string values;
      for (const InterchangeGlobal& g : table) {
        names.Text(g.name, 16);
        lengths.push_back(int(g.name.size()));
        values += g.value;
        ends.push_back(int(values.size()));
      }
      std::vector<std::string> r = { names.Ints(lengths).Bytes(),
                                     RecordBytes().Int(int(values.size())).Ints(ends).Bytes() };
      // If all values are empty the table has only two records; the total of 0 at the start of the
      // second one says so.
      if (!values.empty())
        r.push_back(values);
      return r;
    }
  };

}

#endif
