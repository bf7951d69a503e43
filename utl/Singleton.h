#ifndef _utl_Singleton_h_
#define _utl_Singleton_h_

namespace utl {

  /// Singleton base: a function-local static instance, destroyed at exit.
  template<class T>
  class Singleton {
  public:
    static T&
    GetInstance()
    {
      static T instance;
      return instance;
    }

  protected:
    Singleton() { }
    ~Singleton() { }

  private:
    Singleton(const Singleton&);
    Singleton& operator=(const Singleton&);
  };

}

#endif
