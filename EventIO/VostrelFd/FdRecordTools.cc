/*
 * Implements the parts of the record helpers that need no template: owned arrays and log messages.
 */
#include <EventIO/VostrelFd/FdRecordTools.h>

#include <utl/ErrorLogger.h>
#include <utl/NonExistentComponentException.h>

#include <TObjArray.h>

#include <string>

namespace io {

  void
  FdRecordTools::DeleteArray(TObjArray*& array)
  {
    if (!array)
      return;
    // Deleting the array alone would free its elements only if it were marked as their owner, so
    // they are deleted first.
    array->Delete();
    delete array;
    array = nullptr;
  }


  void
  FdRecordTools::Append(TObjArray& array, TObject* const record)
  {
    try {
      // GetEntriesFast is the last used index plus one: after records at 0 and 1, the next goes to
      // 2.
      array.AddAt(record, array.GetEntriesFast());
    } catch (...) {
      delete record;
      throw;
    }
  }


  // These two keep TObjArray's definition out of the header, whose templates see only a forward
  // declaration.
  int FdRecordTools::EntriesOf(const TObjArray& array) { return array.GetEntriesFast(); }
  TObject* FdRecordTools::At(const TObjArray& array, const int i) { return array.At(i); }


  void
  FdRecordTools::WarnEmptySlot(const int slot, const char* const recordClass)
  {
    LOG_WARNING("Slot " + std::to_string(slot) + " of a stored array holds no " + recordClass + "; skipped");
  }


  void
  FdRecordTools::WarnDamagedEntry(const char* const valueClass)
  {
    LOG_WARNING(std::string("Label map entry without a label or without a ") + valueClass +
                " value skipped");
  }


  std::string
  FdRecordTools::DescribeMissingStartTime(const utl::NonExistentComponentException& exception)
  {
    return std::string("EXCEPTION: utl::NonExistentComponentException \n") + exception.GetExceptionName() +
           "\n" + exception.GetMessage() + " : THIS IS NOT AN ERROR.";
  }

}
