#ifndef _root_StreamerEngine_h_
#define _root_StreamerEngine_h_

// The object streaming engine: writes an object from its class
// description, and reads an object through the file's StreamerInfo of its
// class (members matched by name; missing ones keep their default value,
// unknown ones are skipped, basic numeric types converted). The plans that
// map a stored layout onto a class are prepared once per (layout, class).
//
// Positions and tags follow ROOT's TBufferFile: object and class tags are
// buffer positions + 2, counted from the start of the record's key.

#include <Rtypes.h>
#include <StoredType.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class TClass;
class TCollection;
class TObject;
class TStreamerInfo;

namespace rootio {

  class ReadBuffer;
  class WriteBuffer;

  /// Object with its version header (byte count, class version; version 0
  /// and checksum for foreign classes), as an embedded member, a base or
  /// the top object of a key.
  void WriteObject(WriteBuffer& b, const void* obj, const TClass* cl);
  /// Reads an object written by WriteObject (possibly by ROOT, with another
  /// class version) into `obj`, a default-constructed object of `cl`.
  /// `storedClass`, when given, is the class name the file says it wrote.
  void ReadObject(ReadBuffer& b, void* obj, const TClass* cl, const std::string& storedClass = "");
  /// Skips an object of the named stored class.
  void SkipObject(ReadBuffer& b, const std::string& storedClass);

  /// Pointer to an object: 0 for null, a reference to an object already in
  /// the buffer, or byte count + class tag + object. `obj` points to an
  /// object of exactly `cl` (its dynamic class).
  void WriteObjectPointer(WriteBuffer& b, const void* obj, const TClass* cl);
  /// Reads an object pointer. Returns the object (of class `actual`, owned
  /// by the caller unless it is a reference to an object read earlier), or
  /// null. Throws when the object is not a `expected` (if given).
  ///
  /// `held`, of dynamic class `heldClass`, is an object the caller owns and
  /// would replace by the one read: when the stored object is of that class
  /// and reading into an object read before gives what reading into a new
  /// one gives (every base and member overwritten whole), it is read into
  /// `held`, and `held` is returned. When that read fails, `held` stays the
  /// caller's, partly overwritten.
  void* ReadObjectPointer(ReadBuffer& b, const TClass* expected, const TClass*& actual,
                          bool* isReference = nullptr, void* held = nullptr, const TClass* heldClass = nullptr);
  /// Deletes an object that a failed read leaves to nobody, and what the
  /// collections in it hold: those were made by the same read.
  void DeleteUnowned(TObject* obj);
  /// Empties a collection whose read failed, deleting none of what it holds
  /// (even when it owns its elements), then deletes the objects the read
  /// made for it: each once.
  void DiscardRead(TCollection& c, const std::vector<TObject*>& created);
  /// Converts a pointer to an object of `actual` into one to its base
  /// `wanted`; null when `wanted` is not a base.
  void* CastToBase(void* obj, const TClass* actual, const TClass* wanted);

  /// Member-wise body of n objects of `cl`: for each member in order the
  /// values of all objects (no per-object headers).
  void WriteMemberWise(WriteBuffer& b, void* const* objs, std::size_t n, const TClass* cl);
  /// Reads such columns written with the file's layout of `storedClass`
  /// at `version` (checksum for version <= 0).
  void ReadMemberWise(ReadBuffer& b, void* const* objs, std::size_t n, const TClass* cl,
                      const std::string& storedClass, Version_t version, UInt_t checkSum);
  /// Whether n objects of `cl` stored member-wise with the file's layout
  /// (`storedClass` at `version`, checksum for version <= 0) are nothing
  /// but one column of basic values per member: `columns` gives, in stored
  /// order, each member's offset in `cl` and its basic code, stored as the
  /// C++ type holds it (each column then n raw big-endian values).
  bool IsBasicColumns(ReadBuffer& b, const TClass* cl, const std::string& storedClass, Version_t version,
                      UInt_t checkSum, std::initializer_list<std::pair<std::ptrdiff_t, int>> columns);
  /// Reads the members (no header) of one object; for object-wise
  /// collections of class objects.
  void ReadMembersOnly(ReadBuffer& b, void* obj, const TClass* cl, const std::string& storedClass,
                       Version_t version, UInt_t checkSum);
  void WriteMembersOnly(WriteBuffer& b, const void* obj, const TClass* cl);

  /// Reads and drops a member stored as `t` (`inContainer`: the element
  /// form, without the header of containers and strings).
  void SkipStored(ReadBuffer& b, const StoredType& t, bool inContainer);
  /// Reads and drops a counted array of the stored type with n elements.
  void SkipCountedArray(ReadBuffer& b, const StoredType& t, std::int64_t n);

  /// The top object of a key: a new object of `cl` read from the key's
  /// data (the caller owns it).
  void* ReadKeyObject(ReadBuffer& b, const TClass* cl);
  /// Writes the top object of a key (no class tag: the key names it).
  void WriteKeyObject(WriteBuffer& b, const void* obj, const TClass* cl);

  /// The version word of an STL member's header (ROOT writes the
  /// StreamerInfo class version there).
  const Version_t kSTLHeaderVersion = 9;

}

#endif
