#ifndef _utl_TabularStream_h_
#define _utl_TabularStream_h_

#include <utl/TableColumn.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace utl {

  /// Manipulator: the next values go to the next column.
  class EndColumn { };

  /// Manipulator: the next values open a new row.
  class EndRow { };

  /// Manipulator: a row drawn as a horizontal line of one character.
  class HLine {
  public:
    explicit HLine(const char c) : fChar(c) { }
    char GetChar() const { return fChar; }
  private:
    char fChar;
  };

  const EndColumn endc = EndColumn();
  const EndRow endr = EndRow();
  const HLine hline = HLine('-');

  /**
    Builds an aligned text table cell by cell:

      TabularStream table("| l | r |");
      table << hline << "name" << endc << "value" << endr << hline
            << "x" << endc << 1.5 << endr << hline;
      os << table;

    The format names one column per letter: l (flush left), r (flush
    right), c (centred) or . (aligned on the decimal point); the text before
    a letter is printed before that column's cells, the text after the last
    letter at the end of each row. More values or endc than columns go into
    the last column (logged); writing into a table without columns raises
    utl::NorixException.
  */
  class TabularStream {
  public:
    explicit TabularStream(const std::string& format = std::string()) :
      fCurrentColumn(0), fMakeNewRow(true)
    { Clear(format); }

    /// Removes all columns and cells.
    void Clear() { fColumns.clear(); fCurrentColumn = 0; fMakeNewRow = true; }

    /// Starts over with the columns of a new format.
    void Clear(const std::string& format) { Clear(); MakeFormat(format); }

    template<typename T>
    TabularStream&
    operator<<(const T& value)
    {
      CheckFirst();
      fColumns[fCurrentColumn] << value;
      return *this;
    }

    TabularStream& operator<<(const EndColumn&) { CheckFirst(); NextColumn(); return *this; }
    TabularStream& operator<<(const EndRow&) { CheckFirst(); NextRow(); return *this; }
    TabularStream& operator<<(const HLine& line);

    /// The rendered table, oldest row first, one line per row.
    std::string Str() const;

  private:
    void MakeFormat(const std::string& format);
    void CheckFirst();
    void NextColumn();
    void NextRow();

    std::size_t fCurrentColumn;
    std::vector<TableColumn> fColumns;
    bool fMakeNewRow;
  };

  std::ostream& operator<<(std::ostream& os, const TabularStream& table);

}

#endif
