#ifndef _aires_speilibc_h_
#define _aires_speilibc_h_

// The special-primary queries that give texts (speilib.h), with
// NUL-terminated texts: each text is cut to its buffer (speilibfc.h: 176
// characters for the parameter string and the module name, 512 for the
// full module name, 64 for the task name, 16 for the primary's name), its
// length is that of the text given, and the caller's array holds the
// buffer's length plus one characters.

namespace aires {

  void speigetparsc(char* parstring, int& pstrlen);
  void speigetmodnamec(char* mn, int& mnlen, char* mnfull, int& mnfullen);
  void speitaskc(char* taskn, int& tasklen, int& tver);
  void sprimnamec(char* pname, int& pnamelen);

}

#endif
