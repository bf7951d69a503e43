/*
 * Gives storage to six global records, each a single shared instance.
 */
#include <io/AiresLibrary/obslevrecords.h>

namespace aires {

  kernelmisc_c_t kernelmisc_c;
  obslev_ic1_t obslev_ic1;
  obslev_cd_t obslev_cd;
  longitable_cn_t longitable_cn;
  showerx_t showerx;
  obslscr_t obslscr;

}
