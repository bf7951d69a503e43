/*
 * Keeps a list of in-memory objects that the directory deletes on Close() or destruction, and
 * tracks one current directory for each thread. Key lookup, subdirectories and object writing have
 * just fallback answers here, meant to be overridden by directories with storage. List access goes
 * through LockObjects(), which locks for the shared memory directory alone.
 */
#include <TDirectory.h>

#include <RootMessages.h>
#include <TClass.h>
#include <TKey.h>

#include <cstring>

TDirectory::TDirectory(const char* const name, const char* const title, TDirectory* const mother) :
  TNamed(name, title),
  fMother(mother)
{
}


TDirectory::~TDirectory()
{
  DeleteMemoryObjects();
  ReleaseCurrent();
}


TDirectory*&
TDirectory::CurrentDirectory()
{
  // Initialised at a thread's first call. A reference is returned so that cd() and
  // ReleaseCurrent() can assign through it.
  thread_local TDirectory* current = GetMemoryDirectory();
  return current;
}


std::unique_lock<std::mutex>
TDirectory::LockObjects()
  const
{
  // Only the memory directory is shared between threads.
  static std::mutex memoryObjects;
  if (this != GetMemoryDirectory())
    return std::unique_lock<std::mutex>();
  return std::unique_lock<std::mutex>(memoryObjects);
}


TDirectory*
TDirectory::GetMemoryDirectory()
{
  // Never destroyed: objects of other static lifetimes may still refer to it.
  static TDirectory* const memory = new TDirectory("root", "memory directory");
  return memory;
}


Bool_t
TDirectory::cd(const char* const path)
{
  if (!path || !*path) {
    CurrentDirectory() = this;
    return kTRUE;
  }
  TDirectory* const d = GetDirectory(path);
  if (!d)
    return kFALSE;
  CurrentDirectory() = d;
  return kTRUE;
}


void
TDirectory::Append(TObject* const obj, const Bool_t replace)
{
  if (!obj)
    return;
  const std::unique_lock<std::mutex> lock = LockObjects();
  if (replace)
    if (TObject* const old = fList.FindObject(obj->GetName()))
      fList.Remove(old);
  // An object listed twice could be deleted twice by DeleteMemoryObjects().
  if (fList.IndexOf(obj) < 0)
    fList.Add(obj);
}


TObject*
TDirectory::Remove(TObject* const obj)
{
  const std::unique_lock<std::mutex> lock = LockObjects();
  return fList.Remove(obj);
}


TObject*
TDirectory::FindObject(const char* const name)
  const
{
  const std::unique_lock<std::mutex> lock = LockObjects();
  return fList.FindObject(name);
}


TKey*
TDirectory::GetKey(const char*, Short_t)
  const
{
  return nullptr;
}


TObject*
TDirectory::Get(const char* const namecycle)
{
  return namecycle ? FindObject(namecycle) : nullptr;
}


void*
TDirectory::GetObjectChecked(const char* const namecycle, const TClass* const expected)
{
  TObject* const o = Get(namecycle);
  if (!o || !expected)
    return o;
  // GetObject() casts the void pointer straight to T, so it must already be the address of the
  // expected class's part of the object, which may differ from that of its TObject base.
  return expected->ToVoid(o);
}


TDirectory*
TDirectory::GetDirectory(const char* const path)
{
  if (!path || !*path || !std::strcmp(path, "."))
    return this;
  return nullptr;
}


Int_t
TDirectory::WriteTObject(const TObject*, const char*, Option_t*, Int_t)
{
  rootio::Error("TDirectory::WriteTObject", "directory '" + std::string(GetName()) + "' is not writable");
  return 0;
}


Int_t
TDirectory::WriteObjectAny(const void*, const TClass*, const char*, Option_t*, Int_t)
{
  rootio::Error("TDirectory::WriteObjectAny", "directory '" + std::string(GetName()) + "' is not writable");
  return 0;
}


Int_t
TDirectory::Write(const char*, const Int_t option, const Int_t bufsize)
  const
{
  Int_t nbytes = 0;
  TIter next(&fList);
  while (TObject* const o = next())
    nbytes += o->Write(nullptr, option, bufsize);
  return nbytes;
}


void
TDirectory::Close(Option_t*)
{
  DeleteMemoryObjects();
  ReleaseCurrent();
}


void
TDirectory::DeleteMemoryObjects()
{
  // Each object goes with the lock released: its destructor removes it
  // from its directory, which takes the lock again.
  for (;;) {
    TObject* o = nullptr;
    {
      const std::unique_lock<std::mutex> lock = LockObjects();
      // Works from the back, so objects added last go first. Taking the object off the list before
      // deleting it lets the loop end even if its destructor does not know this directory.
      o = fList.Last();
      if (!o)
        return;
      fList.Remove(o);
    }
    delete o;
  }
}


void
TDirectory::ReleaseCurrent()
{
  TDirectory*& current = CurrentDirectory();
  // Climbs from the current directory through its mothers, so closing a file's top directory also
  // resets a thread that stands in one of its subdirectories.
  for (TDirectory* d = current; d; d = d->fMother)
    if (d == this) {
      current = GetMemoryDirectory();
      break;
    }
}


ClassImp(TDirectory)
ClassDictionary(TDirectory)
{
  BaseClass(TNamed);
}
