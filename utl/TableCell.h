/*
 * Holds a cell's text in a string stream of its own, so number formatting set in one cell does not
 * affect others.
 */
#ifndef _utl_TableCell_h_
#define _utl_TableCell_h_

#include <sstream>
#include <string>

namespace utl {

  /// One cell of a text table: collects what is streamed into it.
  class TableCell {
  public:
    enum Justification {
      eFlushLeft = 0,
      eFlushRight = 1,
      eCenter = 2,
      eCharAligned = 3
    };

    TableCell() { }
    // String streams cannot be copied, so just the text is carried over, not format settings such
    // as precision.
    TableCell(const TableCell& cell) : fEntry(cell.fEntry.str()) { }
    TableCell& operator=(const TableCell& cell) { fEntry.str(cell.fEntry.str()); return *this; }

    template<typename T>
    TableCell&
    operator<<(const T& value)
    {
      fEntry << value;
      return *this;
    }

    std::string GetText() const { return fEntry.str(); }

  private:
    std::ostringstream fEntry;
  };

}

#endif
