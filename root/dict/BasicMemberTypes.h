/*
 * Moves numbers, enums and arrays between memory and their stored form, converting where the
 * stored code differs from the member's type. The function templates handle one value or a run of
 * values, and the MemberType classes after them build on these. Writing follows the member's own
 * fCode, set from its C++ type and changed by WithName only for the two reduced floating formats;
 * reading follows the StoredType passed in. BasicType, EnumType and FixedArrayType warn about a
 * stored kind they cannot take and skip its bytes, leaving the member as it was.
 */
#ifndef _root_BasicMemberTypes_h_
#define _root_BasicMemberTypes_h_

// Member kinds of basic values: arithmetic types and bool, enums, counted
// arrays ("[fN]") and fixed arrays of one to three dimensions, with the
// conversions between ROOT's stored basic codes.

#include <ElementCodes.h>
#include <MemberType.h>
#include <ReadBuffer.h>
#include <StreamerEngine.h>
#include <WriteBuffer.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace rootio {

  // Declared but not defined, so that a type without a code below fails to compile instead of
  // being stored under a wrong one.
  template<class T> struct BasicCodeOf;
  template<> struct BasicCodeOf<char> { static const int kCode = kChar; };
  template<> struct BasicCodeOf<signed char> { static const int kCode = kChar; };
  template<> struct BasicCodeOf<unsigned char> { static const int kCode = kUChar; };
  template<> struct BasicCodeOf<short> { static const int kCode = kShort; };
  template<> struct BasicCodeOf<unsigned short> { static const int kCode = kUShort; };
  template<> struct BasicCodeOf<int> { static const int kCode = kInt; };
  template<> struct BasicCodeOf<unsigned int> { static const int kCode = kUInt; };
  template<> struct BasicCodeOf<long> { static const int kCode = kLong; };
  template<> struct BasicCodeOf<unsigned long> { static const int kCode = kULong; };
  template<> struct BasicCodeOf<long long> { static const int kCode = kLong64; };
  template<> struct BasicCodeOf<unsigned long long> { static const int kCode = kULong64; };
  template<> struct BasicCodeOf<float> { static const int kCode = kFloat; };
  template<> struct BasicCodeOf<double> { static const int kCode = kDouble; };
  template<> struct BasicCodeOf<bool> { static const int kCode = kBool; };

  /// Whether values of T stored under `code` are held just as stored,
  /// big-endian (long is stored in 8 bytes whatever its size here).
  template<class T>
  constexpr bool
  IsStoredAsHeld(const int code)
  {
    // Bool is left out because its stored byte has to be turned into true or false by a
    // comparison. A double under kDouble qualifies, a double under kFloat does not and is
    // converted value by value.
    return code == BasicCodeOf<T>::kCode && !std::is_same<T, bool>::value && code != kLong && code != kULong;
  }

  /// Float16_t without range: exponent byte and 12-bit mantissa with sign.
  float ReadFloat16(ReadBuffer& b);
  void WriteFloat16(WriteBuffer& b, float v);

  /// A stored value converted to T as C++ converts it, but a floating
  /// value that an integer cannot hold (out of range, NaN) saturates
  /// instead of making the conversion undefined.
  template<class T, class S>
  T
  ConvertBasic(const S v)
  {
    if constexpr (std::is_integral<T>::value && !std::is_same<T, bool>::value &&
                  std::is_floating_point<S>::value) {
      // NaN fails the range comparisons below, so it has to be caught first; it becomes 0.
      if (!(v == v))
        return T(0);
      // For unsigned types the minimum is 0, so -5.0 becomes 0.
      if (v <= S(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
      // The test must be >=, since the maximum may round up when converted to S: for int and float
      // it becomes 2147483648, which int cannot hold. A stored 3e9 gives 2147483647.
      if (v >= S(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    }
    return T(v);
  }

  /// Reads one stored basic value of `code` as T (ROOT's conversions).
  template<class T>
  T
  ReadBasicAs(ReadBuffer& b, const int code)
  {
    // The case fixes how many bytes are consumed, whatever T is. Integers are then converted by a
    // plain cast, without the saturation used for floating values: a stored int 70000 read as
    // unsigned short gives 65536 less, 4464.
    switch (code) {
    case kChar: case kLegacyChar: return T(b.Read<std::int8_t>());
    case kUChar: return T(b.Read<std::uint8_t>());
    case kBool: return T(b.Read<std::uint8_t>() != 0);
    case kShort: return T(b.Read<std::int16_t>());
    case kUShort: return T(b.Read<std::uint16_t>());
    case kInt: case kCounter: return T(b.Read<std::int32_t>());
    case kUInt: case kBits: return T(b.Read<std::uint32_t>());
    case kLong: case kLong64: return T(b.Read<std::int64_t>());
    case kULong: case kULong64: return T(b.Read<std::uint64_t>());
    case kFloat: case kDouble32: return ConvertBasic<T>(b.Read<float>());
    case kDouble: return ConvertBasic<T>(b.Read<double>());
    case kFloat16: return ConvertBasic<T>(ReadFloat16(b));
    // No value is returned after this call, so the function relies on Fail not returning.
    default: b.Fail("unknown basic type code " + std::to_string(code));
    }
  }

  /// Writes a basic value under its element code (Double32_t as float).
  template<class T>
  void
  WriteBasicAs(WriteBuffer& b, const T v, const int code)
  {
    // Apart from the two reduced floating formats and long, the width written is that of T and not
    // of the code, so the code passed in must belong to T.
    if (code == kDouble32)
      b.Write<float>(float(v));
    else if (code == kFloat16)
      WriteFloat16(b, float(v));
    else if (std::is_same<T, bool>::value)
      b.WriteBool(v);
    else if (code == kLong || code == kULong)
      b.Write<std::int64_t>(std::int64_t(v));
    else
      b.Write<T>(v);
  }

  /// Reads n stored values of `code` into dst (fast when the types agree).
  template<class T>
  void
  ReadBasicArrayAs(ReadBuffer& b, T* const dst, const std::size_t n, const int code)
  {
    if (IsStoredAsHeld<T>(code)) {
      b.ReadArray(dst, n);
      return;
    }
    // The loop reads value by value, so the length is checked against the stored size and not
    // sizeof(T): floats read into doubles need only four bytes each.
    b.CheckCount(std::int64_t(n), std::size_t(BasicSize(code)), "array length");
    for (std::size_t i = 0; i < n; ++i)
      dst[i] = ReadBasicAs<T>(b, code);
  }

  template<class T>
  void
  WriteBasicArrayAs(WriteBuffer& b, const T* const src, const std::size_t n, const int code)
  {
    // A double array under kDouble32 fails this test and goes through the loop, which narrows each
    // value to float.
    if (IsStoredAsHeld<T>(code)) {
      b.WriteArray(src, n);
      return;
    }
    for (std::size_t i = 0; i < n; ++i)
      WriteBasicAs(b, src[i], code);
  }

  // Handles a single number or bool. fName is empty unless WithName has set it, and the type name
  // then comes from fCode.
  template<class T>
  class BasicType : public MemberType {
  public:
    BasicType() : MemberType(eBasic) { fCode = BasicCodeOf<T>::kCode; fSize = sizeof(T); }

    std::string GetTypeName() const override { return fName.empty() ? BasicTypeName(fCode) : fName; }
    void
    Describe(ElementDescription& d)
      const override
    {
      d.fElementClass = ElementDescription::eBasicType;
      d.fType = fCode;
      d.fTypeName = GetTypeName();
      d.fSize = int(sizeof(T));
    }
    std::shared_ptr<MemberType>
    WithName(const char* typeName)
      const override
    {
      // Works on a copy, so the type object it is called on keeps its own name and code.
      auto c = std::make_shared<BasicType<T>>(*this);
      c->fName = typeName;
      const int code = BasicCodeOfName(typeName);
      // Only floating members may change their stored format. A double named "Double32_t" is
      // written as a 4-byte float, while Describe still reports sizeof(double); for other types
      // the name alone changes.
      if ((code == kDouble32 || code == kFloat16) && std::is_floating_point<T>::value)
        c->fCode = code;
      return c;
    }
    void Write(WriteBuffer& b, const void* addr) const override { WriteBasicAs(b, *static_cast<const T*>(addr), fCode); }
    std::int64_t GetInteger(const void* addr) const override { return std::int64_t(*static_cast<const T*>(addr)); }
    void
    Read(ReadBuffer& b, void* addr, const StoredType& stored)
      const override
    {
      if (stored.fKind == StoredType::eBasic)
        *static_cast<T*>(addr) = ReadBasicAs<T>(b, stored.fCode);
      else {
        WarnMismatch(GetTypeName(), stored);
        // The stored bytes must be consumed all the same, or the next member would be read from
        // the wrong place.
        SkipStored(b, stored, false);
      }
    }
    // False for other kinds, because Read then leaves the old value standing.
    bool Refills(const StoredType& stored) const override { return stored.fKind == StoredType::eBasic; }
    /// Member-wise columns of basic values (the keys and values of maps)
    /// are read in one pass, without a call per value.
    void
    ReadColumn(ReadBuffer& b, void* const* const objs, const std::size_t n, const std::ptrdiff_t offset,
               const StoredType& stored)
      const override
    {
      if (stored.fKind != StoredType::eBasic) {
        MemberType::ReadColumn(b, objs, n, offset, stored);
        return;
      }
      const int code = stored.fCode;
      if (IsStoredAsHeld<T>(code)) {
        // The loop below takes values straight from the buffer's memory without a check per value,
        // so the whole column has to be covered here.
        b.CheckCount(std::int64_t(n), sizeof(T), "column length");
        const char* const src = b.GetCurrent();
        // Value i of the column goes to the member at `offset` in object i: for int, i = 2 takes
        // the bytes from src + 8.
        for (std::size_t i = 0; i < n; ++i)
          *reinterpret_cast<T*>(static_cast<char*>(objs[i]) + offset) = LoadBigEndian<T>(src + i * sizeof(T));
        // LoadBigEndian does not move the buffer's position, so the column is stepped over at the
        // end.
        b.Skip(n * sizeof(T));
        return;
      }
      for (std::size_t i = 0; i < n; ++i)
        *reinterpret_cast<T*>(static_cast<char*>(objs[i]) + offset) = ReadBasicAs<T>(b, code);
    }
  };

  /// Enums: stored as int, type name the enum's.
  template<class E>
  class EnumType : public MemberType {
  public:
    // fSize is the enum's size in memory, which can differ from the 4 bytes Describe reports for
    // the stored int.
    EnumType() : MemberType(eBasic) { fCode = kInt; fSize = sizeof(E); fName = DemangledName(typeid(E)); }
    std::string GetTypeName() const override { return fName; }
    void
    Describe(ElementDescription& d)
      const override
    {
      d.fElementClass = ElementDescription::eBasicType;
      d.fType = kInt;
      d.fTypeName = fName;
      d.fSize = 4;
    }
    std::shared_ptr<MemberType>
    WithName(const char* typeName)
      const override
    {
      auto c = std::make_shared<EnumType<E>>(*this);
      c->fName = typeName;
      return c;
    }
    void Write(WriteBuffer& b, const void* addr) const override { b.WriteInt32(std::int32_t(*static_cast<const E*>(addr))); }
    void
    Read(ReadBuffer& b, void* addr, const StoredType& stored)
      const override
    {
      // Goes through a 64-bit integer, so that an enum can be read from a member stored under
      // another basic code.
      if (stored.fKind == StoredType::eBasic)
        *static_cast<E*>(addr) = E(ReadBasicAs<std::int64_t>(b, stored.fCode));
      else {
        WarnMismatch(GetTypeName(), stored);
        SkipStored(b, stored, false);
      }
    }
    bool Refills(const StoredType& stored) const override { return stored.fKind == StoredType::eBasic; }
  };

  /// T* with a "[count]" comment: u8 (1 when the array exists) and the
  /// count's number of values. The engine supplies the count.
  class CountedArrayType : public MemberType {
  public:
    CountedArrayType() : MemberType(eBasicPointer) { fSize = sizeof(void*); }
    // Here and in ReadCounted, addr is the address of the pointer member, not of the array's first
    // value.
    virtual void WriteCounted(WriteBuffer& b, const void* addr, std::int64_t n) const = 0;
    virtual void ReadCounted(ReadBuffer& b, void* addr, std::int64_t n, const StoredType& stored) const = 0;
    // Both throw, because neither signature can carry the count.
    void Write(WriteBuffer&, const void*) const override;
    void Read(ReadBuffer&, void*, const StoredType&) const override;
    /// ReadCounted replaces the array held.
    bool Refills(const StoredType& stored) const override { return stored.fKind == StoredType::eBasicPointer; }
  };

  template<class T>
  class BasicPointerType : public CountedArrayType {
  public:
    BasicPointerType() { fCode = BasicCodeOf<T>::kCode; }
    std::string
    GetTypeName()
      const override
    {
      // fName holds the element's name without the star, which is added here.
      return (fName.empty() ? std::string(BasicTypeName(fCode)) : fName) + "*";
    }
    void
    Describe(ElementDescription& d)
      const override
    {
      d.fElementClass = ElementDescription::eBasicPointer;
      d.fType = kOffsetP + fCode;
      d.fTypeName = GetTypeName();
      d.fSize = int(sizeof(T));
    }
    std::shared_ptr<MemberType>
    WithName(const char* typeName)
      const override
    {
      auto c = std::make_shared<BasicPointerType<T>>(*this);
      // The star is taken off so that the code lookup sees the element's name: "Double32_t*"
      // becomes "Double32_t", and GetTypeName puts the star back.
      std::string n = typeName;
      if (!n.empty() && n.back() == '*')
        n.pop_back();
      c->fName = n;
      const int code = BasicCodeOfName(n);
      if ((code == kDouble32 || code == kFloat16) && std::is_floating_point<T>::value)
        c->fCode = code;
      return c;
    }
    void
    WriteCounted(WriteBuffer& b, const void* addr, const std::int64_t n)
      const override
    {
      const T* const p = *static_cast<T* const*>(addr);
      // A missing or empty array is a single 0 byte. Three doubles under kDouble take 1 + 24 = 25
      // bytes.
      if (!p || n <= 0) {
        b.WriteUInt8(0);
        return;
      }
      b.WriteUInt8(1);
      WriteBasicArrayAs(b, p, std::size_t(n), fCode);
    }
    void
    ReadCounted(ReadBuffer& b, void* addr, const std::int64_t n, const StoredType& stored)
      const override
    {
      T*& p = *static_cast<T**>(addr);
      const bool present = b.ReadUInt8() != 0;
      // The member owns its array, which must be null or come from new[]. It is set to null at
      // once, so that a failure in the length check below leaves no dangling pointer.
      delete[] p;
      p = nullptr;
      if (!present || n <= 0)
        return;
      // Checked before the allocation, so that a corrupt count fails here instead of asking for a
      // huge array.
      const std::size_t un = b.CheckCount(n, std::size_t(BasicSize(stored.fCode)), "counted array length");
      // The member holds the new array before it is filled, so a failure while reading does not
      // leak it.
      p = new T[un];
      ReadBasicArrayAs(b, p, un, stored.fCode);
    }
  };

  /// T x[N], T x[N][M]... of basic types or TString.
  template<class T, std::size_t N>
  class FixedArrayType : public MemberType {
  public:
    typedef typename std::remove_all_extents<T>::type Element;
    // T is what remains after the first dimension. For short x[2][3][4], T is short[3][4] and N is
    // 2, which gives 2 * (24 / 2) = 24 values.
    static constexpr std::size_t kLength = N * (sizeof(T) / sizeof(Element));

    FixedArrayType() : MemberType(eArray), fElement(MemberTypeOf<Element>::Make())
    {
      fCode = fElement->GetCode();
      fSize = sizeof(T) * N;
      // N is the outermost dimension and AddDims appends those left in T, so the example above
      // gives 2, 3, 4.
      fDims.push_back(int(N));
      AddDims<T>();
    }
    std::string GetTypeName() const override { return fElement->GetTypeName(); }
    int GetArrayLength() const override { return int(kLength); }
    int GetArrayDim() const override { return int(fDims.size()); }
    int GetMaxIndex(const int i) const override { return i < int(fDims.size()) ? fDims[i] : 0; }
    void
    Describe(ElementDescription& d)
      const override
    {
      fElement->Describe(d);
      // The element's description is turned into the array's: a double[3] gets the offset added to
      // its type and a size of 24.
      d.fType += kOffsetL;
      d.fSize *= int(kLength);
    }
    std::shared_ptr<MemberType>
    WithName(const char* typeName)
      const override
    {
      auto c = std::make_shared<FixedArrayType<T, N>>(*this);
      // The copy shares fElement with this object until it is replaced here; fCode has to follow,
      // as basic arrays are written with it.
      c->fElement = fElement->WithName(typeName);
      c->fCode = c->fElement->GetCode();
      return c;
    }
    std::shared_ptr<const StoredType>
    GetStoredType()
      const override
    {
      auto s = std::make_shared<StoredType>();
      s->fKind = StoredType::eArray;
      s->fLength = int(kLength);
      s->fElement = fElement->GetStoredType();
      s->fCode = fCode;
      return s;
    }
    void
    Write(WriteBuffer& b, const void* addr)
      const override
    {
      // The dimensions lie contiguously in memory, so the array is treated as one flat run of
      // kLength elements.
      const Element* const p = static_cast<const Element*>(addr);
      if (fElement->GetKind() == eBasic)
        WriteBasicArray(b, p);
      else
        for (std::size_t i = 0; i < kLength; ++i)
          fElement->WriteElement(b, p + i);
    }
    void
    Read(ReadBuffer& b, void* addr, const StoredType& stored)
      const override
    {
      if (stored.fKind != StoredType::eArray || !stored.fElement) {
        WarnMismatch(GetTypeName() + "[]", stored);
        SkipStored(b, stored, false);
        return;
      }
      Element* const p = static_cast<Element*>(addr);
      const std::size_t n = std::size_t(stored.fLength);
      // Only total lengths are compared, not the shape. With 5 stored and 3 held, three are read
      // and two skipped; with 2 stored, the third element keeps its value.
      const std::size_t common = std::min(n, kLength);
      if (fElement->GetKind() == eBasic && stored.fElement->fKind == StoredType::eBasic)
        ReadBasicArray(b, p, common, stored.fElement->fCode);
      else
        for (std::size_t i = 0; i < common; ++i)
          fElement->ReadElement(b, p + i, *stored.fElement);
      // Surplus stored elements are consumed to bring the buffer to the end of the array.
      for (std::size_t i = common; i < n; ++i)
        SkipStored(b, *stored.fElement, true);
    }
    /// Stored arrays of basic values as long as ours overwrite them.
    bool
    Refills(const StoredType& stored)
      const override
    {
      return stored.fKind == StoredType::eArray && stored.fElement && std::size_t(stored.fLength) >= kLength &&
             fElement->GetKind() == eBasic && stored.fElement->fKind == StoredType::eBasic;
    }

  private:
    template<class U>
    void
    AddDims()
    {
      // A plain if is enough here, because std::extent gives 0 for a missing dimension and both
      // branches compile for every U.
      if (std::rank<U>::value >= 1)
        fDims.push_back(int(std::extent<U, 0>::value));
      if (std::rank<U>::value >= 2)
        fDims.push_back(int(std::extent<U, 1>::value));
    }
    // Chosen at compile time, since the block functions need a BasicCodeOf for the element and
    // would not compile for enums or TString.
    template<class E = Element>
    typename std::enable_if<std::is_arithmetic<E>::value>::type
    WriteBasicArray(WriteBuffer& b, const E* p) const { WriteBasicArrayAs(b, p, kLength, fCode); }
    // Enums have kind eBasic too and so arrive here, where each one is written by its own type
    // object.
    template<class E = Element>
    typename std::enable_if<!std::is_arithmetic<E>::value>::type
    WriteBasicArray(WriteBuffer& b, const E* p) const { for (std::size_t i = 0; i < kLength; ++i) fElement->Write(b, p + i); }
    template<class E = Element>
    typename std::enable_if<std::is_arithmetic<E>::value>::type
    ReadBasicArray(ReadBuffer& b, E* p, std::size_t n, int code) const { ReadBasicArrayAs(b, p, n, code); }
    template<class E = Element>
    typename std::enable_if<!std::is_arithmetic<E>::value>::type
    ReadBasicArray(ReadBuffer& b, E* p, std::size_t n, int) const
    {
      for (std::size_t i = 0; i < n; ++i)
        fElement->ReadElement(b, p + i, StoredType());
    }

    // Does the work for a single element; its code, name and kind decide how the whole array is
    // handled.
    std::shared_ptr<MemberType> fElement;
    std::vector<int> fDims;
  };

}

#endif
