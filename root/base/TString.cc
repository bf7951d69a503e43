/*
 * Implements the searches, case changes and hash of the string class, then makes strings known to
 * the class system. The second half registers TString and std::string during static
 * initialisation, both with one streamer template, so that either can be stored as a whole object.
 */
#include <TString.h>

#include <cctype>

Bool_t
TString::EndsWith(const char* const s)
  const
{
  // The size test must come first: without it, a suffix longer than the string would make the
  // unsigned subtraction wrap. An empty suffix matches.
  const std::size_t n = std::strlen(s);
  return fData.size() >= n && fData.compare(fData.size() - n, n, s) == 0;
}


Ssiz_t
TString::Index(const char* const s, const Ssiz_t start)
  const
{
  const std::size_t p = fData.find(s, start);
  // npos becomes -1, so test the result against -1 and not for truth, as 0 is a valid position.
  return p == std::string::npos ? -1 : Ssiz_t(p);
}


Ssiz_t
TString::First(const char c)
  const
{
  const std::size_t p = fData.find(c);
  return p == std::string::npos ? -1 : Ssiz_t(p);
}


Ssiz_t
TString::Last(const char c)
  const
{
  const std::size_t p = fData.rfind(c);
  return p == std::string::npos ? -1 : Ssiz_t(p);
}


TString&
TString::ToLower()
{
  // The cast matters: std::tolower is undefined for negative values other than EOF, which a plain
  // char above 127 can be.
  for (char& c : fData)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  return *this;
}


TString&
TString::ToUpper()
{
  for (char& c : fData)
    c = char(std::toupper(static_cast<unsigned char>(c)));
  return *this;
}


UInt_t
TString::Hash(const void* const data, const std::size_t n)
{
  // Only the slot order of hash tables depends on it, and readers re-insert
  // every entry, so any well-mixed hash keeps files correct; this is
  // FNV-1a folded to 32 bits.
  const unsigned char* const p = static_cast<const unsigned char*>(data);
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < n; ++i) {
    // The byte is mixed in before the multiplication, which wraps modulo 2^32. Empty input returns
    // the start value; the single byte "a" gives 0xE40C292C.
    h ^= p[i];
    h *= 16777619u;
  }
  return h;
}


#include <ClassStreamer.h>
#include <ReadBuffer.h>
#include <TClass.h>
#include <TStreamerInfo.h>
#include <WriteBuffer.h>

namespace {

  /// TString and std::string as whole objects (keys, containers of
  /// pointers): the TString encoding alone.
  template<class S>
  class StringStreamer : public rootio::ClassStreamer {
  public:
    void
    Write(rootio::WriteBuffer& b, const void* const obj)
      const override
    {
      const std::string& s = Text(*static_cast<const S*>(obj));
      b.WriteTString(s);
    }
    void
    Read(rootio::ReadBuffer& b, void* const obj)
      const override
    {
      *static_cast<S*>(obj) = b.ReadTString();
    }
  private:
    // The two overloads let one template serve both string types without a copy.
    static const std::string& Text(const TString& s) { return s.GetString(); }
    static const std::string& Text(const std::string& s) { return s; }
  };

  template<class S>
  void* NewString() { return new S(); }
  template<class S>
  void DeleteString(void* p) { delete static_cast<S*>(p); }

  template<class S>
  TClass*
  RegisterString(const char* const name, const Version_t version)
  {
    TClass* const cl = new TClass(name, version, typeid(S));
    cl->SetSize(sizeof(S));
    cl->SetFactory(&NewString<S>, &DeleteString<S>);
    cl->SetCustomStreamer(std::make_shared<StringStreamer<S>>());
    // ROOT lists TString with no elements.
    cl->SetStreamerInfo(new TStreamerInfo(name, version));
    // Runs after SetStreamerInfo because it fetches that same info back; the cast is needed as the
    // getter returns it const.
    const_cast<TStreamerInfo*>(cl->GetStreamerInfo())->SetCheckSum(cl->GetStreamerInfo()->ComputeCheckSum());
    // Comes last, so that the class is fully set up when it is registered.
    TClass::Register(cl);
    return cl;
  }

  // The value is unimportant: the comma expression exists to run both registrations while statics
  // are initialised.
  const bool gStringClassesRegistered =
    (RegisterString<TString>("TString", 2), RegisterString<std::string>("string", 0), true);

}
