#include <io/KEMBEventFile.h>

#include <EventIO/Interface/CurrentDirectoryGuard.h>
#include <EventIO/KEMB/RawEventHeaders.h>

#include <rawdata/NorixEvent.h>
#include <rawdata/WimbEvent.h>

#include <evt/Event.h>
#include <evt/Header.h>
#include <utl/ErrorLogger.h>
#include <utl/IOFailureException.h>

#include <RootIOException.h>
#include <TClass.h>
#include <TFile.h>
#include <TKey.h>
#include <TList.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace {

  /// Whether the key holds a raw surface-detector event.
  bool
  HoldsWimbEvent(const TKey& key)
  {
    const TClass* const cl = TClass::GetClass(key.GetClassName(), kTRUE, kTRUE);
    return cl && cl->InheritsFrom(WimbEvent::Class());
  }


  /// The event identifier a key name begins with: its leading decimal
  /// number, read as atol does (0 without digits).
  long long
  KeyIdentifier(const TKey& key)
  {
    return std::strtoll(key.GetName(), nullptr, 10);
  }

}


namespace io {

  KEMBEventFile::KEMBEventFile() :
    fCurrentEvent(-1)
  { }


  KEMBEventFile::KEMBEventFile(const std::string& filename, const Mode mode) :
    fCurrentEvent(-1)
  {
    Open(filename, mode);
  }


  KEMBEventFile::~KEMBEventFile() { }


  void
  KEMBEventFile::Open(const std::string& filename, const Mode mode)
  {
    VROOTFile::Open(filename, mode);
    fCurrentEvent = 0;
    if (mode != eRead)
      fFile->SetCompressionLevel(kCompressionLevel);
  }


  void
  KEMBEventFile::Close()
  {
    if (!fFile)
      return;
    // The file object goes also when closing fails: nothing of it is used
    // afterwards.
    try {
      VROOTFile::Close();
    } catch (...) {
      ReleaseFile();
      throw;
    }
    ReleaseFile();
  }


  void
  KEMBEventFile::ReleaseFile()
  {
    delete fFile;
    fFile = nullptr;
    fCurrentEvent = -1;
  }


  void
  KEMBEventFile::Write(const evt::Event& event)
  {
    if (fMode == eRead)
      throw utl::IOFailureException("Attempted write into read-only KEMB file");
    if (!fFile)
      return;
    if (!event.HasRawEvent() || !event.GetRawEvent().HasSd()) {
      LOG_INFO("No raw SD event to write");
      return;
    }
    // Key() sets the KeyId of an event that has none, as the key name
    // promises: the raw part is the caller's, made on the heap by the event
    // (never a const object), so changing it through the const event is
    // well defined.
    WimbEvent& sd = const_cast<NorixEvent&>(event.GetRawEvent()).Sd();
    const CurrentDirectoryGuard guard;
    fFile->cd();
    const char* const key = sd.Key();
    Int_t bytes = 0;
    try {
      bytes = sd.Write(key, 0, 0);
    } catch (const rootio::RootIOException& e) {
      throw utl::IOFailureException("Cannot write raw SD event " + std::string(key) + " into " + fFilename + ": " +
                                    e.what());
    }
    if (bytes <= 0)
      throw utl::IOFailureException("Cannot write raw SD event " + std::string(key) + " into " + fFilename);
    ++fCurrentEvent;
  }


  Status
  KEMBEventFile::Read(evt::Event& event)
  {
    if (fMode != eRead)
      throw utl::IOFailureException("Attempted read from write-only KEMB file");
    if (!fFile)
      return eEOF;
    const CurrentDirectoryGuard guard;
    fFile->cd();
    if (fCurrentEvent >= GetNEvents())
      return eEOF;
    TKey& key = *static_cast<TKey*>(fFile->GetListOfKeys()->At(fCurrentEvent));
    if (!HoldsWimbEvent(key))
      return eEOF;

    // The key itself, not the first key of its name: events with the same
    // key text are each read once.
    std::unique_ptr<TObject> read;
    std::string failure;
    try {
      read.reset(key.ReadObj());
    } catch (const rootio::RootIOException& e) {
      failure = std::string(": ") + e.what();
    }
    WimbEvent* const raw = dynamic_cast<WimbEvent*>(read.get());
    ++fCurrentEvent;
    if (!raw) {
      LOG_ERROR("Cannot read raw SD event of key " + std::string(key.GetName()) + ";" +
                std::to_string(key.GetCycle()) + " in " + fFilename + failure);
      return eFail;
    }

    if (!event.HasRawEvent())
      event.MakeRawEvent();
    NorixEvent& rawEvent = event.GetRawEvent();
    RawEventHeaders::SetSdHeaders(event, *raw);
    evt::Header& header = event.GetHeader();
    header.SetId(RawEventHeaders::JoinEventId(header.GetId(), RawEventHeaders::GetSdIdPart(*raw)));
    // The event read goes with the object: its stations are taken, not
    // copied.
    if (rawEvent.HasSd())
      rawEvent.Sd() = *raw;
    else
      rawEvent.PushEvent(std::move(*raw));
    return eSuccess;
  }


  Status
  KEMBEventFile::FindEvent(const unsigned int id)
  {
    if (!fFile)
      return eEOF;
    const TList& keys = *fFile->GetListOfKeys();
    for (fCurrentEvent = 0; fCurrentEvent < keys.GetSize(); ++fCurrentEvent)
      if (KeyIdentifier(*static_cast<const TKey*>(keys.At(fCurrentEvent))) == id)
        return eSuccess;
    return eEOF;
  }


  Status
  KEMBEventFile::GotoPosition(const unsigned int index)
  {
    if (!fFile || index >= unsigned(GetNEvents()))
      return eEOF;
    fCurrentEvent = int(index);
    return eSuccess;
  }


  int
  KEMBEventFile::GetNEvents()
  {
    return fFile ? fFile->GetNkeys() : 0;
  }

}
