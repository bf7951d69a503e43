/*
 * Measures a column's cells and pads text to the result; ComputeWidth must run before Justify,
 * which reads the widths it stores.
 */
#include <utl/TableColumn.h>

#include <algorithm>

namespace {

  // A cell that a horizontal line filled.
  bool IsLine(const std::string& text) { return text.find('\r') != std::string::npos; }

}


namespace utl {

  void
  TableColumn::ComputeWidth()
  {
    fWidth = 0;
    fLeftWidth = 0;
    int rightWidth = 0;
    for (const TableCell& cell : fCells) {
      const std::string text = cell.GetText();
      if (IsLine(text))
        continue;
      fWidth = std::max(fWidth, int(text.size()));
      if (fJustification == TableCell::eCharAligned) {
        // Text without the alignment character counts wholly as left part. With '.', the cells
        // 12.5 and 3.25 have left parts 2 and 1 and right parts 2 and 3, so the width becomes 2 +
        // 3 = 5, more than either text.
        const std::size_t mid = std::min(text.find(fMidChar), text.size());
        fLeftWidth = std::max(fLeftWidth, int(mid));
        rightWidth = std::max(rightWidth, int(text.size() - mid));
      }
    }
    if (fJustification == TableCell::eCharAligned)
      fWidth = std::max(fWidth, fLeftWidth + rightWidth);
  }


  std::string
  TableColumn::Justify(const std::string& text)
    const
  {
    const int pad = std::max(0, fWidth - int(text.size()));
    switch (fJustification) {
    case TableCell::eFlushRight:
      return std::string(pad, ' ') + text;
    case TableCell::eCenter:
      // An odd remainder goes to the right: a pad of 3 gives 1 space before and 2 after.
      return std::string(pad / 2, ' ') + text + std::string(pad - pad / 2, ' ');
    case TableCell::eCharAligned: {
      const int mid = int(std::min(text.find(fMidChar), text.size()));
      // With left width 2 and width 5, 3.25 gets one space in front and none behind, 12.5 none in
      // front and one behind.
      const int left = std::max(0, fLeftWidth - mid);
      const int right = std::max(0, fWidth - left - int(text.size()));
      return std::string(left, ' ') + text + std::string(right, ' ');
    }
    case TableCell::eFlushLeft:
      break;
    }
    return text + std::string(pad, ' ');
  }

}
