#ifndef _utl_TableColumn_h_
#define _utl_TableColumn_h_

#include <utl/TableCell.h>

#include <deque>
#include <string>

namespace utl {

  /**
    One column of a text table: the text printed before and after its cells,
    its alignment and its cells, one per row, the newest row's at the front.
  */
  class TableColumn {
  public:
    TableColumn(const std::string& prefix, const std::string& postfix,
                const TableCell::Justification justification, const char midChar = '.') :
      fPrefix(prefix), fPostfix(postfix), fJustification(justification),
      fMidChar(midChar), fWidth(0), fLeftWidth(0) { }

    /// The current row's cell.
    TableCell& Front() { return fCells.front(); }

    /// Opens a new row.
    void Push() { fCells.push_front(TableCell()); }

    template<typename T>
    TableColumn&
    operator<<(const T& value)
    {
      Front() << value;
      return *this;
    }

    const std::string& GetPrefix() const { return fPrefix; }
    const std::string& GetPostfix() const { return fPostfix; }
    void SetPostfix(const std::string& postfix) { fPostfix = postfix; }

    std::size_t GetNRows() const { return fCells.size(); }
    /// The text of a row, counted from the oldest (0).
    std::string GetText(const std::size_t row) const { return fCells[fCells.size() - 1 - row].GetText(); }

    /// Works out the column's width from its cells, leaving out line rows.
    void ComputeWidth();
    int GetWidth() const { return fWidth; }

    /// The text padded to the column's width by its justification.
    std::string Justify(const std::string& text) const;

  private:
    std::string fPrefix;
    std::string fPostfix;
    TableCell::Justification fJustification;
    char fMidChar;
    std::deque<TableCell> fCells;
    int fWidth;
    int fLeftWidth;
  };

}

#endif
