#ifndef _aires_speilibfc_h_
#define _aires_speilibfc_h_

// The texts of the special-primary queries (speilib.h) as arrays of
// character codes ended by 0 (fcharc), for the entry points of
// speilibc.h. Each text goes through a buffer of a fixed length: a longer
// text is cut to it, and the length handed back is that of the text in
// the array. An array holds its buffer's length plus one slots.

namespace aires {

  const int kModuleParameterBuffer = 176;
  const int kModuleNameBuffer = 176;
  const int kModuleFullNameBuffer = 512;
  const int kSpecialTaskBuffer = 64;
  const int kSpecialNameBuffer = 16;

  void fcspeigetpars(int* parstring, int& pstrlen);
  void fcspeigetmodname(int* mn, int& mnlen, int* mnfull, int& mnfullen);
  void fcspeitask(int* taskn, int& tasklen, int& tver);
  void fcsprimname(int* pname, int& pnamelen);

}

#endif
