/*
 * Builds a text table from a format string and streamed content, and lays it out when Str is
 * called. MakeFormat turns the format into columns, NextColumn and NextRow move the writing
 * position, and a horizontal line is stored as marked cells across a row. Setting fMakeNewRow
 * postpones opening a row until CheckFirst runs. NextRow gives every column a cell, so that Str
 * can take the row count from the first column.
 */
#include <utl/TabularStream.h>

#include <utl/ErrorLogger.h>
#include <utl/NorixException.h>

#include <sstream>

namespace {

  // A cell that a horizontal line filled; its last character draws the line.
  bool IsLine(const std::string& text) { return text.find('\r') != std::string::npos; }


  bool
  ColumnLetter(const char c, utl::TableCell::Justification& justification)
  {
    switch (c) {
    case 'l': justification = utl::TableCell::eFlushLeft; return true;
    case 'r': justification = utl::TableCell::eFlushRight; return true;
    case 'c': justification = utl::TableCell::eCenter; return true;
    case '.': justification = utl::TableCell::eCharAligned; return true;
    default: return false;
    }
  }

}


namespace utl {

  void
  TabularStream::MakeFormat(const std::string& format)
  {
    std::string text;
    // Text ahead of a column letter becomes that column's prefix, and text after the last letter
    // its postfix: "|l|r|" gives two columns with prefix "|" and a postfix "|" on the second. The
    // characters l, r, c and '.' are always taken as columns, never as text.
    for (const char c : format) {
      TableCell::Justification justification;
      if (ColumnLetter(c, justification)) {
        fColumns.push_back(TableColumn(text, std::string(), justification));
        text.clear();
      } else
        text += c;
    }
    if (!fColumns.empty())
      fColumns.back().SetPostfix(text);
  }


  void
  TabularStream::CheckFirst()
  {
    if (fColumns.empty())
      throw NorixException("Writing into a table without columns");
    if (fMakeNewRow) {
      NextRow();
      fMakeNewRow = false;
    }
  }


  void
  TabularStream::NextColumn()
  {
    ++fCurrentColumn;
    // Stays on the last column instead of failing. Needs at least one column, since size() - 1
    // would wrap round otherwise.
    if (fCurrentColumn >= fColumns.size()) {
      LOG_ERROR("Running out of columns, will fill the last one!");
      fCurrentColumn = fColumns.size() - 1;
    }
  }


  void
  TabularStream::NextRow()
  {
    for (TableColumn& column : fColumns)
      column.Push();
    fCurrentColumn = 0;
  }


  TabularStream&
  TabularStream::operator<<(const HLine& line)
  {
    CheckFirst();
    if (fCurrentColumn)
      fColumns[fCurrentColumn] << "ERROR: hline can be used only at the begining of a new line";
    else
      for (TableColumn& column : fColumns)
        column << '\r' << line.GetChar();
    // The line takes up the whole row, so the next write has to open a fresh one.
    fMakeNewRow = true;
    return *this;
  }


  std::string
  TabularStream::Str()
    const
  {
    if (fColumns.empty())
      return std::string();
    // Works on a copy, because ComputeWidth stores its results in the column and this method is
    // const.
    std::vector<TableColumn> columns(fColumns);
    std::size_t nRows = columns.front().GetNRows();
    // a row opened by the last endr and never written to is not shown
    if (nRows) {
      bool empty = true;
      for (const TableColumn& column : columns)
        empty = empty && column.GetText(nRows - 1).empty();
      if (empty)
        --nRows;
    }
    std::size_t width = 0;
    for (TableColumn& column : columns) {
      column.ComputeWidth();
      width += column.GetPrefix().size() + column.GetWidth() + column.GetPostfix().size();
    }
    std::ostringstream os;
    for (std::size_t row = 0; row < nRows; ++row) {
      // The first column speaks for the whole row, since a horizontal line marks all columns.
      const std::string first = columns.front().GetText(row);
      if (IsLine(first)) {
        // A line character of '\r' is drawn as '-'. For "|l|r|" with column widths 3 and 5 the
        // line is 4 + 7 = 11 characters long, prefixes and postfix included.
        os << std::string(width, first.back() == '\r' ? '-' : first.back()) << '\n';
        continue;
      }
      for (const TableColumn& column : columns)
        os << column.GetPrefix() << column.Justify(column.GetText(row)) << column.GetPostfix();
      os << '\n';
    }
    return os.str();
  }


  std::ostream&
  operator<<(std::ostream& os, const TabularStream& table)
  {
    return os << table.Str();
  }

}
