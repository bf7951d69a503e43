#ifndef _utl_SafeBoolCast_h_
#define _utl_SafeBoolCast_h_

namespace utl {

  /**
    Base that lets a class T be tested in conditions (`if (ptr)`) through
    `T::BoolCast() const`, without the class becoming convertible to bool,
    int or anything else that would take part in arithmetic or compare with
    unrelated classes: the conversion yields a pointer to a member of a type
    that exists only for T.
  */
  template<class T>
  class SafeBoolCast {
  private:
    struct Finesse {
      int fDummy;
    };
    typedef const int Finesse::* BoolType;

  public:
    operator BoolType() const
    { return static_cast<const T&>(*this).BoolCast() ? &Finesse::fDummy : nullptr; }

  protected:
    SafeBoolCast() { }
    ~SafeBoolCast() { }
  };

}

#endif
