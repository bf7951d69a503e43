/*
 * Finds input directives by name in the table of command_c and reads their current values from the
 * record tables of initd1_c and initdstr_c. A lookup runs from the name through commandcode to the
 * directive's code and table position, then through dataindex to a record of the wanted kind. The
 * code in this namespace only reads the three shared structures, so they have to be filled before
 * a lookup can give anything useful. Record numbers start at 0 inside the lookups, while the
 * accessors RealValue to SwitchStatus count from 1.
 */
#include <io/AiresLibrary/initutils.h>
#include <io/AiresLibrary/omsgmgr.h>
#include <io/AiresLibrary/stringutils.h>

#include <algorithm>
#include <string>

using namespace std;

namespace aires {

  command_c_t command_c;
  initd1_c_t initd1_c;
  initdstr_c_t initdstr_c;

  namespace {

    enum Kind { eReal, eInteger, eSwitch, eString };

    struct KindRange {
      int first;
      int last;
      const char* routine;
      int capacity;
    };

    // Indexed directly by Kind, so the rows must stay in the order of the enumerators.
    const KindRange kRanges[] = {
      { 800, 1599, "getinpreal", kMaxRealRecords },
      { 1600, 1799, "getinpint", kMaxIntRecords },
      { 1800, 1999, "getinpswitch", kMaxSwitchRecords },
      { 2000, 2199, "getinpstring", kMaxStringRecords }
    };


    /// The record (from 0) of the parameter named by name, which must be
    /// of the kind; a fatal report when there is none. A directive of
    /// another kind among the program's own (not beyond the first
    /// additional parameter) gives the record at its data index of the
    /// kind's table, or -1 when the index lies outside it.
    int
    ParameterRecord(const CField& name, const Kind kind)
    {
      Text<kDirectiveNameLength> trimmed(name.Sub(1, kDirectiveNameLength));
      int length = 0;
      strim(-1, trimmed, length);
      int index = 0;
      const int code = commandcode(trimmed, length, index);
      const KindRange& range = kRanges[kind];
      const bool found = index >= 1 && index <= command_c.ndirectives && index <= kMaxDirectives;
      // dataindex counts from 1 and index does too: for index 3 with dataindex[2] equal to 5 the
      // record is 4. Testing found first keeps dataindex from being read with an index outside the
      // table.
      const int record = found ? command_c.dataindex[index - 1] - 1 : -1;
      const bool inTable = record >= 0 && record < range.capacity;
      if (found && code >= range.first && code <= range.last && inTable)
        return record;
      // Only reals and integers get this leniency. An integer directive with data index 7, asked
      // for as a real, yields realrecord[6][0], whereas a switch or string request of the wrong
      // kind ends in the report below.
      const bool lenient = (kind == eReal || kind == eInteger) && found &&
        index <= command_c.firstadditional && !(code >= range.first && code <= range.last);
      if (lenient)
        return inTable ? record : -1;
      errprint(0, "$A38", 4, CField(std::string(range.routine)), " ", 0, nullptr, 0, nullptr, name);
      return -1;
    }

  }


  int
  commandcode(const CField& name, const int& namelen, int& index)
  {
    const Text<kDirectiveNameLength> key(name.Sub(1, kDirectiveNameLength));
    const int given = min(max(namelen, 0), kDirectiveNameLength);
    const int n = min(command_c.ndirectives, kMaxDirectives);
    for (int j = 0; j < n; ++j) {
      // Compares at least minlength characters and more when the caller gave more. With minlength
      // 3, a name of 5 characters must agree in all 5, and one of 2 is still compared over 3. The
      // first match in table order wins, so the order matters where abbreviations overlap.
      const int L = min(max(command_c.minlength[j], given), kDirectiveNameLength);
      if (key.F().Sub(1, L) == command_c.name[j].F().Sub(1, L)) {
        index = j + 1;
        return command_c.code[j];
      }
    }
    // The returned 0 goes with kNoDirective in index; idlcheck tests index, not the code, to
    // recognise an unknown name.
    index = kNoDirective;
    return 0;
  }


  double
  getinpreal(const CField& name)
  {
    const int record = ParameterRecord(name, eReal);
    return record >= 0 ? initd1_c.realrecord[record][0] : 0;
  }


  int
  getinpint(const CField& name)
  {
    const int record = ParameterRecord(name, eInteger);
    return record >= 0 ? initd1_c.intrecord[record][0] : 0;
  }


  bool
  getinpswitch(const CField& name)
  {
    const int record = ParameterRecord(name, eSwitch);
    return record >= 0 && initd1_c.switchrecord[record][0];
  }


  void
  getinpstring(const CField& name, const Field& value, int& valuelen)
  {
    const int record = ParameterRecord(name, eString);
    StringRecordValue(record, value, valuelen);
  }


  void
  StringRecordValue(const int record, const Field& value, int& valuelen)
  {
    // Cleared before the range check, so a record of -1 from ParameterRecord gives a blank value
    // of length 0.
    value.Blank();
    valuelen = 0;
    if (record < 0 || record >= kMaxStringRecords)
      return;
    const int* const r = initdstr_c.record[record];
    const CField pool = initdstr_c.pool.F();
    // r[0] selects the word, r[4] and r[5] bound the text in the pool, and r[3] is the position of
    // the single character handed over as third argument.
    nthword(r[0], pool.Sub(r[4], r[5]), pool.Sub(r[3], r[3]), value, valuelen);
    if (valuelen == 0)
      value.Blank();
  }


  namespace {

    // Here j counts from 1; outside the table the accessors below give 0 or false instead of
    // reading.
    bool InTable(const int j, const int capacity) { return j >= 1 && j <= capacity; }

  }


  double RealValue(const int j) { return InTable(j, kMaxRealRecords) ? initd1_c.realrecord[j - 1][0] : 0; }
  int RealStatus(const int j) { return InTable(j, kMaxRealRecords) ? initd1_c.realstatus[j - 1] : 0; }
  int IntValue(const int j) { return InTable(j, kMaxIntRecords) ? initd1_c.intrecord[j - 1][0] : 0; }
  int IntStatus(const int j) { return InTable(j, kMaxIntRecords) ? initd1_c.intstatus[j - 1] : 0; }
  bool SwitchValue(const int j) { return InTable(j, kMaxSwitchRecords) && initd1_c.switchrecord[j - 1][0]; }
  int SwitchStatus(const int j) { return InTable(j, kMaxSwitchRecords) ? initd1_c.switchstatus[j - 1] : 0; }


  int
  idlcheck(const CField& name)
  {
    int index = 0;
    const int code = commandcode(name, name.Length(), index);
    if (index == kNoDirective)
      return 0;
    // The tests run upwards, so each needs only its upper limit: code 1650 fails the first three
    // and returns 6. Codes above 2199 fall through to -99.
    if (code <= 199)
      return 1;
    if (code <= 799)
      return 2;
    if (code <= 1599)
      return 4;
    if (code <= 1799)
      return 6;
    if (code <= 1999)
      return 8;
    if (code <= 2199)
      return 10;
    return -99;
  }

}
