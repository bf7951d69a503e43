#ifndef _utl_Validated_h_
#define _utl_Validated_h_

namespace utl {

  /**
    A value together with a flag that tells whether it is meaningful. The
    value is kept whatever the flag says: `Get` on an invalid value returns
    what was stored last (or the default-constructed value).
  */
  template<typename T>
  class Validated {
  public:
    Validated() : fIsValid(false), fValue() { }
    Validated(const T& value) : fIsValid(true), fValue(value) { }

    bool IsValid() const { return fIsValid; }
    void SetValid(const bool valid) { fIsValid = valid; }

    T& Get() { return fValue; }
    const T& Get() const { return fValue; }

    void Set(const T& value) { fIsValid = true; fValue = value; }

    Validated& operator=(const T& value) { Set(value); return *this; }

  private:
    bool fIsValid;
    T fValue;
  };

}

#endif
