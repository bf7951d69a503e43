/*
 * Checks the text that TabularStream renders from a column format, a stream of values and the
 * manipulators endc, endr and hline. Values are appended to the current cell, endc moves on to the
 * next column, endr finishes the row and hline puts a rule between rows. Column widths depend on
 * the widest cell, so whole rendered tables are compared. Misuse is covered too, some of it
 * reported in the output or the log, some by exception.
 */
#include <gtest/gtest.h>

#include "common/LogCapture.h"

#include <utl/NorixException.h>
#include <utl/TabularStream.h>

#include <sstream>
#include <string>

using utl::endc;
using utl::endr;
using utl::hline;
using utl::TabularStream;

namespace {

  // Counts matches that do not overlap, as the search resumes behind the whole match. The part
  // must not be empty, or the position would never advance.
  int
  CountOf(const std::string& text, const std::string& part)
  {
    int n = 0;
    for (std::size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + part.size()))
      ++n;
    return n;
  }

}

TEST(TabularStream, FramedTableAsTheCorsikaLogUsesIt)
{
  TabularStream table("| l | l | l | l |");
  table << hline << "h_l" << endc << "a_l" << endc << "b_l" << endc << "c_l" << endr << hline;
  for (int row = 0; row < 5; ++row) {
    // The last row starts at 1.5 * 4 + 0 = 6 and gets a rule of its own above it.
    if (row == 4)
      table << hline;
    for (int col = 0; col < 4; ++col) {
      table << 1.5 * row + col;
      if (col < 3)
        table << endc;
    }
    table << endr;
  }
  table << hline;
  std::ostringstream os;
  os << table;
  EXPECT_EQ(os.str(),
            "-------------------------\n"
            "| h_l | a_l | b_l | c_l |\n"
            "-------------------------\n"
            "| 0   | 1   | 2   | 3   |\n"
            "| 1.5 | 2.5 | 3.5 | 4.5 |\n"
            "| 3   | 4   | 5   | 6   |\n"
            "| 4.5 | 5.5 | 6.5 | 7.5 |\n"
            "-------------------------\n"
            "| 6   | 7   | 8   | 9   |\n"
            "-------------------------\n");
}

TEST(TabularStream, RowsAndLines)
{
  TabularStream empty("| l | l |");
  empty << endr;
  // Both cells are empty and have width 0, so only the separators and their blanks remain.
  EXPECT_EQ(empty.Str(), "|  |  |\n");

  TabularStream lines("| l |");
  lines << hline << utl::HLine('=') << "x";
  // The row was not closed with endr, yet it ends in a newline. Both rules are as long as the row,
  // 5 characters.
  EXPECT_EQ(lines.Str(), "-----\n=====\n| x |\n");

  TabularStream joined("l");
  joined << 1.5 << "x";
  EXPECT_EQ(joined.Str(), "1.5x\n");
}

TEST(TabularStream, TooManyColumnsFillTheLastOne)
{
  testdata::LogCapture log;
  TabularStream table("| l | l | l | l |");
  table << "a" << endc << "b" << endc << "c" << endc << "d" << endc << "e" << endc << "f";
  // Six cells meet four columns: the moves to e and f each warn, and both values join d in the
  // last cell.
  EXPECT_EQ(CountOf(log.Text(), "Running out of columns, will fill the last one!"), 2);
  EXPECT_TRUE(log.Contains("NextColumn"));
  EXPECT_EQ(table.Str(), "| a | b | c | def |\n");
  table << endr << "next";
  // Overflow ends with the row: the next value starts in the first column again and widens it to
  // 4.
  EXPECT_EQ(table.Str(), "| a    | b | c | def |\n| next |   |   |     |\n");
}

TEST(TabularStream, LineInsideRowIsReportedInTheTable)
{
  TabularStream table("l|l");
  table << "a" << endc << hline << "b";
  // The row has already begun, so the message becomes the text of the second cell and b falls into
  // the row below.
  EXPECT_EQ(table.Str(),
            "a|ERROR: hline can be used only at the begining of a new line\n"
            "b|                                                           \n");
}

TEST(TabularStream, Justifications)
{
  // The dot column lines up decimal points: 3 places before it for 100, the point, and 2 after it
  // for 1.25 make a width of 6.
  TabularStream table("[r][c][.]");
  table << "a" << endc << "b" << endc << 1.25 << endr
        << "ccc" << endc << "ddd" << endc << 10.5 << endr
        << "" << endc << "" << endc << 100;
  EXPECT_EQ(table.Str(),
            "[  a][ b ][  1.25]\n"
            "[ccc][ddd][ 10.5 ]\n"
            "[   ][   ][100   ]\n");
}

TEST(TabularStream, TableWithoutColumnsRefusesValues)
{
  TabularStream table("| - |");
  EXPECT_THROW(table << 1, utl::NorixException);
  EXPECT_THROW(table << endc, utl::NorixException);
  EXPECT_THROW(table << hline, utl::NorixException);
  EXPECT_EQ(table.Str(), "");
  // A new format makes the table usable again, while Clear without one leaves it with no columns.
  table.Clear("l");
  table << "ok";
  EXPECT_EQ(table.Str(), "ok\n");
  table.Clear();
  EXPECT_THROW(table << endr, utl::NorixException);
}
