#ifndef _root_ClassStreamer_h_
#define _root_ClassStreamer_h_

namespace rootio {

  class ReadBuffer;
  class WriteBuffer;

  /// Hand-written streaming of a whole object (its own header included),
  /// for the classes ROOT streams by hand: TObject, the collections.
  class ClassStreamer {
  public:
    virtual ~ClassStreamer() = default;
    virtual void Write(WriteBuffer& b, const void* obj) const = 0;
    virtual void Read(ReadBuffer& b, void* obj) const = 0;
  };

}

#endif
