#ifndef _utl_LeakingSingleton_h_
#define _utl_LeakingSingleton_h_

namespace utl {

  /// Singleton base whose instance is never destroyed, so that it outlives
  /// every static object (the error logger must work in destructors too).
  template<class T>
  class LeakingSingleton {
  public:
    static T&
    GetInstance()
    {
      static T* const instance = new T;
      return *instance;
    }

  protected:
    LeakingSingleton() { }
    ~LeakingSingleton() { }

  private:
    LeakingSingleton(const LeakingSingleton&);
    LeakingSingleton& operator=(const LeakingSingleton&);
  };

}

#endif
