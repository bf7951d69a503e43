#ifndef _io_CorsikaRawFile_h_
#define _io_CorsikaRawFile_h_

#include <io/CorsikaBlock.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace io {

  namespace Corsika {

    /// Address of one sub-block: record number * 21 + index within the record.
    typedef std::uint64_t PositionType;

    /// Random-access reader of the records of a CORSIKA particle file, handing
    /// out one sub-block at a time from a record buffer. Records read in order
    /// are read several at a time (a read call costs about what copying a
    /// record does), a record asked for out of order alone. It knows nothing
    /// about showers, nor which layout the file has: the caller says so by the
    /// method it calls.
    class RawFile {
    public:
      static const unsigned int kBlocksInDiskBlock = 21;
      static const unsigned int kPaddingBeginning = 4;
      static const unsigned int kPaddingEnd = 4;

      RawFile();
      explicit RawFile(const std::string& name);
      RawFile(const RawFile&) = delete;
      RawFile& operator=(const RawFile&) = delete;

      void Open(const std::string& name);
      void Close();
      bool IsOpen() const { return fDiskStream.is_open(); }

      /// Position of the sub-block that the next GetNextBlock call hands out.
      PositionType
      GetNextPosition()
        const
      {
        return fCurrentBlockNumber * kBlocksInDiskBlock + fIndexInDiskBlock;
      }

      /// Seeking within the records already buffered reads nothing.
      void SeekTo(PositionType position);

      /// Hand out the sub-block at the current position and advance; false
      /// (and the block untouched) when its record cannot be read whole.
      bool GetNextBlock(Block& block);
      bool GetNextBlockUnthinned(BlockUnthinned& block);

      /// The same without the copy: the sub-block where it lies in the
      /// record buffer, or null. It stays there until the raw file reads
      /// from the file again, which changes GetReadCount.
      const Block* GetNextBlockInBuffer();
      const BlockUnthinned* GetNextBlockUnthinnedInBuffer();
      std::uint64_t GetReadCount() const { return fReadCount; }

    private:
      template<class SubBlock>
      struct DiskBlock {
        char fPaddingBeginning[kPaddingBeginning];
        SubBlock fBlock[kBlocksInDiskBlock];
        char fPaddingEnd[kPaddingEnd];
      };
      typedef DiskBlock<BlockUnthinned> UnthinnedDiskBlock;
      typedef DiskBlock<Block> ThinnedDiskBlock;

      static_assert(sizeof(ThinnedDiskBlock) == 26216, "thinned record size");
      static_assert(sizeof(UnthinnedDiskBlock) == 22940, "unthinned record size");

      // records of either layout read in order at once: enough to make the
      // cost of the read calls small, few enough to stay in the core's cache
      static const unsigned int kBufferSize = 8 * sizeof(ThinnedDiskBlock);

      template<class SubBlock>
      const SubBlock* HandOut(bool thinned);

      bool ReadDiskBlock(bool thinned);
      void ForgetBuffer();

      std::ifstream fDiskStream;
      PositionType fCurrentBlockNumber;
      // the bytes at [fBufferOffset, fBufferOffset + fBufferBytes) of the
      // file, and where the current record starts in them
      std::unique_ptr<char[]> fBuffer;
      std::streamoff fBufferOffset;
      std::streamsize fBufferBytes;
      const char* fDiskBlock;
      unsigned int fIndexInDiskBlock;
      bool fBlockBufferValid;
      // layout of the record in the buffer, so that a change of layout while a
      // record is buffered cannot hand out the other layout's bytes
      bool fBufferThinned;
      // byte offset at which the stream stands after the last read, -1 when
      // unknown: reading on from there needs no seek
      std::streamoff fStreamOffset;
      // reads into the buffer so far
      std::uint64_t fReadCount;
    };

  }

}

#endif
