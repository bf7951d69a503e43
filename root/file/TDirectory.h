#ifndef _root_TDirectory_h_
#define _root_TDirectory_h_

#include <TList.h>
#include <TNamed.h>

#include <mutex>

class TClass;
class TFile;
class TKey;

/// A directory: objects in memory (trees being filled register here) and,
/// for directories of files, keys on disk (TDirectoryFile).
///
/// The current directory is CurrentDirectory(), one for each thread (as
/// ROOT's gDirectory is once its thread safety is enabled); `cd()` makes a
/// directory current for the calling thread. Opening a file makes it
/// current; when the current directory goes away, the memory directory (the
/// initial current directory of every thread, standing in for ROOT's gROOT)
/// becomes current again. The memory directory is shared by all threads and
/// guards its list of objects; any other directory, like its file, is for
/// one thread at a time, and a directory must not go away while it is
/// another thread's current directory.
class TDirectory : public TNamed {
public:
  TDirectory() = default;
  TDirectory(const char* name, const char* title, TDirectory* mother = nullptr);
  TDirectory(const TDirectory&) = delete;
  TDirectory& operator=(const TDirectory&) = delete;
  virtual ~TDirectory();

  /// The calling thread's current directory; never null.
  static TDirectory*& CurrentDirectory();
  /// The memory-only directory that is current at start.
  static TDirectory* GetMemoryDirectory();

  /// Makes this directory (or the subdirectory `path`) current.
  virtual Bool_t cd(const char* path = nullptr);
  TDirectory* GetMotherDir() const { return fMother; }
  virtual TFile* GetFile() const { return nullptr; }
  virtual Bool_t IsWritable() const { return kFALSE; }

  /// Objects in memory owned by the directory (deleted when it closes).
  TList* GetList() const { return const_cast<TList*>(&fList); }
  virtual void Append(TObject* obj, Bool_t replace = kFALSE);
  virtual TObject* Remove(TObject* obj);
  TObject* FindObject(const char* name) const;

  virtual TList* GetListOfKeys() const { return nullptr; }
  virtual Int_t GetNkeys() const { return 0; }
  /// The key `name` with the given cycle; the highest cycle for 9999.
  virtual TKey* GetKey(const char* name, Short_t cycle = 9999) const;
  /// Reads `namecycle` ("name", "name;2", "sub/name"): a memory object of
  /// that name, or the object of the key; the caller owns objects read
  /// from keys. Null when absent or when the class is not a TObject.
  virtual TObject* Get(const char* namecycle);
  /// The same for any registered class.
  virtual void* GetObjectChecked(const char* namecycle, const TClass* expected);
  template<class T>
  void
  GetObject(const char* namecycle, T*& ptr)
  {
    ptr = static_cast<T*>(GetObjectChecked(namecycle, T::Class()));
  }
  /// A subdirectory by path, or null.
  virtual TDirectory* GetDirectory(const char* path);

  /// Writes `obj` as a new key (a new cycle when the name exists); returns
  /// the bytes written, 0 when the directory is not writable.
  virtual Int_t WriteTObject(const TObject* obj, const char* name = nullptr,
                             Option_t* option = "", Int_t bufsize = 0);
  /// Writes an object of any registered class.
  virtual Int_t WriteObjectAny(const void* obj, const TClass* cl, const char* name,
                               Option_t* option = "", Int_t bufsize = 0);
  template<class T>
  Int_t
  WriteObject(const T* obj, const char* name, Option_t* option = "", Int_t bufsize = 0)
  {
    return WriteObjectAny(obj, T::Class(), name, option, bufsize);
  }
  /// Writes the objects in memory (each with its own Write).
  Int_t Write(const char* name = nullptr, Int_t option = 0, Int_t bufsize = 0) const override;
  virtual void Close(Option_t* option = "");

  ClassDefOverride(TDirectory, 5)

protected:
  /// Deletes the objects in memory (each one removes itself first when it
  /// knows its directory).
  void DeleteMemoryObjects();
  /// Leaves the current directory valid when this one goes away.
  void ReleaseCurrent();
  /// Holds the lock of the memory directory's objects when this is it.
  std::unique_lock<std::mutex> LockObjects() const;

  TDirectory* fMother = nullptr;
  TList fList;
};

#define gDirectory (TDirectory::CurrentDirectory())

#endif
