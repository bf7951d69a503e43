#ifndef _root_TLeafList_h_
#define _root_TLeafList_h_

// The leaf-list mini language of TTree::Branch ("x/D:y/I:n/I:a[n]/F:m[3][2]/S")
// and the table of leaf type codes. Tree-only helpers: the branch uses them
// once when it is created, never per entry.

#include <ReadBuffer.h>
#include <WriteBuffer.h>

#include <string>
#include <vector>

namespace rootio {

  /// One leaf type of the leaf-list language.
  struct LeafType {
    char fCode;              ///< the letter after '/' (B, b, S, s, I, i, L, l, G, g, F, D, O, C, f, d)
    const char* fClassName;  ///< leaf class written to the file ("TLeafI")
    int fSize;               ///< bytes of one element in memory and (but F16, D32) on disk
    bool fIsUnsigned;
  };

  /// The type for a code letter; null for an unknown letter.
  const LeafType* FindLeafType(char code);
  /// The type of a leaf class name and signedness; null when unknown.
  const LeafType* FindLeafTypeByClass(const std::string& className, bool isUnsigned);

  /// One leaf of a parsed leaf list.
  struct LeafSpec {
    std::string fName;         ///< the bare name ("a")
    std::string fTitle;        ///< name with its dimensions ("a[n]", "m[3][2]")
    std::vector<int> fDims;    ///< fixed dimensions, outermost first
    std::string fCountName;    ///< name of the count leaf of a variable array, or empty
    std::string fRange;        ///< "[xmin,xmax,nbits]" after the type letter of f and d
    const LeafType* fType = nullptr;
    int fLen = 1;              ///< product of the fixed dimensions
  };

  /// Parses a leaf list; throws std::invalid_argument with a one-line
  /// message on a malformed list. A leaf without type letter takes the type
  /// of the one before it (the first defaults to F), as ROOT does.
  std::vector<LeafSpec> ParseLeafList(const std::string& leafList);

  /// Splits a leaf title ("a[n][3]") into name, fixed dimensions and count
  /// name; a count name is only recognised in the first bracket.
  void ParseLeafTitle(const std::string& title, std::string& name,
                      std::vector<int>& dims, std::string& countName);

  /// How a Float16_t or Double32_t value is packed on disk, from a
  /// "[xmin,xmax(,nbits)]" range in a title.
  struct FloatPacking {
    enum EMode { eFloat, eMantissa, eScaled } fMode = eFloat;
    double fXmin = 0;
    double fFactor = 0;   ///< eScaled: integer steps per unit
    int fNbits = 12;      ///< eMantissa: mantissa bits kept
  };

  /// The packing a title's range gives; `isFloat16` selects Float16_t rules
  /// (no range: 12-bit mantissa) over Double32_t (no range: a float).
  FloatPacking ParseFloatPacking(const std::string& title, bool isFloat16);
  double ReadPacked(ReadBuffer& b, const FloatPacking& p);
  void WritePacked(WriteBuffer& b, const FloatPacking& p, double v);

}

#endif
