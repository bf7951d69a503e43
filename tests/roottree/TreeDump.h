/*
 * Turns the entries of a tree into text, one line per leaf. DumpLeafLists loads an entry, then
 * walks the top-level branches and their leaves. FormatLeaf chooses between string, array and
 * single value, and FormatElement picks the number form from the leaf's class. Leaves hold the
 * values of the entry last read, so GetEntry must come before any formatting.
 */
#ifndef _tests_roottree_TreeDump_h_
#define _tests_roottree_TreeDump_h_

// Prints the leaf-list entries of a tree in the text form of the golden
// dumps in ../shared/rootfiles/expected ("[003][N]: 3", "[003][A]: [1 2]"),
// with numbers in their shortest exact form.

#include <TBranch.h>
#include <TLeaf.h>
#include <TLeafC.h>
#include <TObjArray.h>
#include <TTree.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace treetest {

  // Without a precision, to_chars gives the shortest text that reads back as the same float, such
  // as 0.1 for 0.1f. It writes no terminating zero, so the string is cut at r.ptr.
  inline std::string
  ShortestFloat(const float v)
  {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof(buf), v);
    return std::string(buf, r.ptr);
  }

  inline std::string
  ShortestDouble(const double v)
  {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof(buf), v);
    return std::string(buf, r.ptr);
  }

  /// One element of a leaf, formatted as the golden dumps do.
  inline std::string
  FormatElement(const TLeaf& leaf, const Int_t i)
  {
    const std::string cls = leaf.ClassName();
    const double v = leaf.GetValue(i);
    if (cls == "TLeafO")
      return v != 0 ? "true" : "false";
    if (cls == "TLeafF" || cls == "TLeafF16")
      return ShortestFloat(float(v));
    if (cls == "TLeafD" || cls == "TLeafD32")
      return ShortestDouble(v);
    if (leaf.IsUnsigned())
      return std::to_string(static_cast<unsigned long long>(v));
    return std::to_string(static_cast<long long>(v));
  }

  inline std::string
  FormatLeaf(const TLeaf& leaf)
  {
    if (const TLeafC* const c = dynamic_cast<const TLeafC*>(&leaf))
      return c->GetValueString();
    // A leaf with a count is an array whatever the entry holds: one value prints as "[5]" and none
    // as "[]", while a plain leaf prints 5.
    const bool array = leaf.GetLeafCount() || leaf.GetLenStatic() > 1;
    if (!array)
      return FormatElement(leaf, 0);
    std::string s = "[";
    for (Int_t i = 0; i < leaf.GetNdata(); ++i) {
      if (i)
        s += ' ';
      s += FormatElement(leaf, i);
    }
    return s + "]";
  }

  /// All entries of the leaf-list branches of `tree`, one line per leaf.
  inline std::vector<std::string>
  DumpLeafLists(TTree& tree)
  {
    std::vector<std::string> lines;
    for (Long64_t e = 0; e < tree.GetEntries(); ++e) {
      tree.GetEntry(e, 1);
      TObjArray& branches = *tree.GetListOfBranches();
      for (Int_t b = 0; b < branches.GetEntriesFast(); ++b) {
        TBranch& branch = *static_cast<TBranch*>(branches.At(b));
        TObjArray& leaves = *branch.GetListOfLeaves();
        for (Int_t l = 0; l < leaves.GetEntriesFast(); ++l) {
          const TLeaf& leaf = *static_cast<TLeaf*>(leaves.At(l));
          std::string name = leaf.GetName();
          // A leaf named like its branch appears once, as "N". Otherwise leaf x of branch p
          // becomes "p.x".
          if (name != branch.GetName())
            name = std::string(branch.GetName()) + "." + name;
          char head[32];
          std::snprintf(head, sizeof(head), "[%03lld]", static_cast<long long>(e));
          lines.push_back(std::string(head) + "[" + name + "]: " + FormatLeaf(leaf));
        }
      }
    }
    return lines;
  }

}

#endif
