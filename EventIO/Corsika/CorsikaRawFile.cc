/*
 * Hands out the sub-blocks of a Corsika file in order, in the thinned or the unthinned layout the
 * caller asks for. SeekTo splits a position into a record and an index within it, and each block
 * handed out advances the two by one step. Records come from a shared buffer that ReadDiskBlock
 * refills when the wanted one is not in it. Pointers into that buffer therefore hold only until a
 * later call refills it, while the copying calls give the caller a block of its own.
 */
#include <io/CorsikaRawFile.h>
#include <io/CorsikaIOException.h>

#include <utl/ErrorLogger.h>

#include <cstring>
#include <limits>

using namespace std;

namespace io {

  namespace Corsika {

    namespace {

      [[noreturn]] void
      OpenFailure(const string& name)
      {
        const string msg = "Error opening Corsika file '" + name + "'.\n";
        LOG_ERROR(msg);
        throw CorsikaIOException(msg);
      }

    }


    // A stream offset of -1 equals no record's offset, so the first read has to seek.
    RawFile::RawFile() :
      fCurrentBlockNumber(0),
      fBuffer(new char[kBufferSize]),
      fBufferOffset(0),
      fBufferBytes(0),
      fDiskBlock(nullptr),
      fIndexInDiskBlock(0),
      fBlockBufferValid(false),
      fBufferThinned(false),
      fStreamOffset(-1),
      fReadCount(0)
    { }


    RawFile::RawFile(const string& name) :
      RawFile()
    {
      fDiskStream.open(name, ios::in | ios::binary);
      if (!fDiskStream.is_open())
        OpenFailure(name);
    }


    void
    RawFile::Open(const string& name)
    {
      if (fDiskStream.is_open()) {
        const string msg = "Cannot open Corsika file '" + name + "' - *this is already open";
        LOG_ERROR(msg);
        throw CorsikaIOException(msg);
      }
      fDiskStream.clear();
      fDiskStream.open(name, ios::in | ios::binary);
      if (!fDiskStream.is_open())
        OpenFailure(name);
      fCurrentBlockNumber = 0;
      fIndexInDiskBlock = 0;
      // Bytes of a previously opened file would otherwise pass for records of this one at the same
      // offsets.
      ForgetBuffer();
    }


    void
    RawFile::Close()
    {
      if (fDiskStream.is_open())
        fDiskStream.close();
      ForgetBuffer();
    }


    void
    RawFile::ForgetBuffer()
    {
      fBlockBufferValid = false;
      fBufferBytes = 0;
      fStreamOffset = -1;
    }


    void
    RawFile::SeekTo(const PositionType position)
    {
      // With 21 sub-blocks to a record, position 45 is index 3 of record 2. Within the same record
      // the loaded block stays valid and nothing is read again.
      const PositionType record = position / kBlocksInDiskBlock;
      if (record != fCurrentBlockNumber) {
        fCurrentBlockNumber = record;
        fBlockBufferValid = false;
      }
      fIndexInDiskBlock = position % kBlocksInDiskBlock;
    }


    bool
    RawFile::ReadDiskBlock(const bool thinned)
    {
      fBlockBufferValid = false;
      const streamsize size = thinned ? sizeof(ThinnedDiskBlock) : sizeof(UnthinnedDiskBlock);
      // a record number too large for a file offset can only lie past the end
      if (fCurrentBlockNumber > PositionType(numeric_limits<streamoff>::max() / size))
        return false;
      const streamoff offset = streamoff(fCurrentBlockNumber) * size;
      // The record must lie wholly in the buffer. For an emptied buffer the right side is
      // negative, so nothing matches.
      if (offset >= fBufferOffset && offset - fBufferOffset <= fBufferBytes - size) {
        fDiskBlock = fBuffer.get() + (offset - fBufferOffset);
        fBlockBufferValid = true;
        fBufferThinned = thinned;
        return true;
      }

      // (also for a read that fails: it may have overwritten the buffer)
      ++fReadCount;
      fBufferBytes = 0;
      if (!fDiskStream.is_open())
        return false;
      // a stream read to its end stays failed until cleared, which would
      // make every later record unreadable
      if (!fDiskStream.good()) {
        fDiskStream.clear();
        fStreamOffset = -1;
      }
      const bool inOrder = offset == fStreamOffset;
      if (!inOrder && !fDiskStream.seekg(offset)) {
        fStreamOffset = -1;
        return false;
      }
      // After a jump one record is read; a read that continues the last one fills the buffer with
      // as many whole records as fit, which makes scans cheap without burdening single look-ups.
      fDiskStream.read(fBuffer.get(), inOrder ? kBufferSize / size * size : size);
      const streamsize bytes = fDiskStream.gcount();
      // Near the end of the file fewer bytes than asked for are fine, as long as the wanted record
      // is complete.
      if (bytes < size) {
        fStreamOffset = -1;
        return false;
      }
      fStreamOffset = offset + bytes;
      fBufferOffset = offset;
      fBufferBytes = bytes;
      fDiskBlock = fBuffer.get();
      fBlockBufferValid = true;
      fBufferThinned = thinned;
      return true;
    }


    template<class SubBlock>
    const SubBlock*
    RawFile::HandOut(const bool thinned)
    {
      // A change of layout reloads, because the same record number lies at another offset there.
      // On failure the position stays where it was.
      if ((!fBlockBufferValid || fBufferThinned != thinned) && !ReadDiskBlock(thinned))
        return nullptr;
      const SubBlock* const block =
        &reinterpret_cast<const DiskBlock<SubBlock>*>(fDiskBlock)->fBlock[fIndexInDiskBlock];
      if (++fIndexInDiskBlock >= kBlocksInDiskBlock) {
        ++fCurrentBlockNumber;
        fIndexInDiskBlock = 0;
        // The next record is loaded only when asked for, so the last block of this one is still
        // intact when returned.
        fBlockBufferValid = false;
      }
      return block;
    }


    bool
    RawFile::GetNextBlock(Block& block)
    {
      const Block* const b = GetNextBlockInBuffer();
      // At the end of the file the caller's block is left untouched and the result is false.
      if (b)
        memcpy(&block, b, sizeof(Block));
      return b;
    }


    bool
    RawFile::GetNextBlockUnthinned(BlockUnthinned& block)
    {
      const BlockUnthinned* const b = GetNextBlockUnthinnedInBuffer();
      if (b)
        memcpy(&block, b, sizeof(BlockUnthinned));
      return b;
    }


    const Block*
    RawFile::GetNextBlockInBuffer()
    {
      return HandOut<Block>(true);
    }


    const BlockUnthinned*
    RawFile::GetNextBlockUnthinnedInBuffer()
    {
      return HandOut<BlockUnthinned>(false);
    }

  }

}
