/*
 * Gives numbered streams on top of stdio files and attached ostreams, with reading and writing by
 * line or by counted record. All functions work on one static map from number to Stream. Opening
 * or attaching a number first closes what it held, and closing leaves the entry in the map, so its
 * buffers can be used again. Status results are 0 for success, an errno value for a failure and,
 * when reading, -1 for the end of the file.
 */
#include <io/AiresLibrary/streams.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace std;

namespace aires {

  namespace {

    const size_t kReadBuffer = 1 << 16;

    // At most one of fFile and fOut is set. The file is owned and closed here, while the ostream
    // stays the property of whoever attached it.
    struct Stream {
      FILE* fFile = nullptr;
      ostream* fOut = nullptr;
      bool fUnformatted = false;
      // getline's buffer, kept so that reading a file line by line does not
      // allocate per line.
      char* fLine = nullptr;
      size_t fLineCapacity = 0;
      // the read buffer of fFile, which outlives it
      vector<char> fReadBuffer;

      void
      Close()
      {
        if (fFile)
          fclose(fFile);
        fFile = nullptr;
        fOut = nullptr;
        fUnformatted = false;
      }

      ~Stream()
      {
        // Runs before the members are destroyed: stdio may use fReadBuffer until fclose has
        // returned.
        Close();
        // getline allocates this buffer with malloc, hence free.
        free(fLine);
      }
    };


    map<int, Stream>&
    Streams()
    {
      // Elements of a map keep their address when others are added, so a pointer from Find stays
      // valid while further streams are opened.
      static map<int, Stream> streams;
      return streams;
    }


    Stream*
    Find(const int stream)
    {
      map<int, Stream>& streams = Streams();
      const auto it = streams.find(stream);
      return it == streams.end() ? nullptr : &it->second;
    }


    // The standard output number falls back to cout unless a file or an ostream has been put on
    // it. Null means that there is no ostream to write to.
    ostream*
    OutputOf(const int stream, Stream* const s)
    {
      if (s && s->fOut)
        return s->fOut;
      if (stream == kStandardOutputStream && !(s && s->fFile))
        return &cout;
      return nullptr;
    }


    const char*
    StdioMode(const int flags)
    {
      switch (flags & O_ACCMODE) {
      case O_RDONLY:
        return "r";
      case O_WRONLY:
        return flags & O_APPEND ? "a" : "w";
      // Creating and truncating are left to the flags of open, as fdopen does neither.
      default:
        return flags & O_APPEND ? "a+" : "r+";
      }
    }


    int
    ErrorNumber()
    {
      // EIO stands in when a failing call left errno at 0, so that a failure is not returned as
      // success.
      return errno ? errno : EIO;
    }


    int
    WriteBytes(FILE* const file, const void* const data, const size_t size)
    {
      errno = 0;
      if (size && fwrite(data, 1, size, file) != size)
        return ErrorNumber();
      return 0;
    }

  }


  int
  OpenStream(const int stream, const CField& name, const int flags, const bool unformatted)
  {
    CloseStream(stream);
    const string path = name.Unpadded();
    if (path.empty())
      return ENOENT;
    // The descriptor is closed in programs started by exec; the umask narrows the 0666
    // permissions.
    const int fd = open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0)
      return ErrorNumber();
    return OpenStreamOnDescriptor(stream, fd, flags, unformatted);
  }


  // Takes over the descriptor: it is closed with the stream, and also here if fdopen fails.
  int
  OpenStreamOnDescriptor(const int stream, const int fd, const int flags, const bool unformatted)
  {
    CloseStream(stream);
    errno = 0;
    FILE* const file = fdopen(fd, StdioMode(flags));
    if (!file) {
      // Read before close, which may change errno.
      const int error = ErrorNumber();
      close(fd);
      return error;
    }
    Stream& s = Streams()[stream];
    // Files are read in lines of a few kilobytes: with the default buffer of
    // a block, each line would cost one or two system calls.
    if ((flags & O_ACCMODE) == O_RDONLY) {
      s.fReadBuffer.resize(kReadBuffer);
      // setvbuf has to come before the first operation on the file.
      setvbuf(file, s.fReadBuffer.data(), _IOFBF, s.fReadBuffer.size());
    }
    s.fFile = file;
    s.fUnformatted = unformatted;
    return 0;
  }


  // The ostream has to outlive its use here, as only its address is kept. A null pointer just
  // closes the stream.
  void
  AttachStream(const int stream, ostream* const out)
  {
    CloseStream(stream);
    if (out)
      Streams()[stream].fOut = out;
  }


  void
  CloseStream(const int stream)
  {
    if (Stream* const s = Find(stream))
      s->Close();
  }


  // Unlike CloseStream, this reports whether buffered data reached the file. A flush error takes
  // precedence over one from fclose. An attached ostream gives EBADF and stays attached.
  int
  CloseWrittenStream(const int stream)
  {
    Stream* const s = Find(stream);
    if (!s || !s->fFile)
      return EBADF;
    errno = 0;
    const bool flushed = fflush(s->fFile) == 0;
    const int flushError = flushed ? 0 : ErrorNumber();
    errno = 0;
    const bool closed = fclose(s->fFile) == 0;
    const int closeError = closed ? 0 : ErrorNumber();
    // Cleared first, or Close would call fclose on the same file again.
    s->fFile = nullptr;
    s->Close();
    return flushError ? flushError : closeError;
  }


  bool
  IsStreamOpen(const int stream)
  {
    const Stream* const s = Find(stream);
    return s && (s->fFile || s->fOut);
  }


  int
  WriteLine(const int stream, const string& line)
  {
    Stream* const s = Find(stream);
    if (s && s->fFile) {
      if (const int error = WriteBytes(s->fFile, line.data(), line.size()))
        return error;
      return WriteBytes(s->fFile, "\n", 1);
    }
    if (ostream* const out = OutputOf(stream, s)) {
      out->write(line.data(), line.size()).put('\n');
      return out->good() ? 0 : EIO;
    }
    // A log that is not open swallows its lines, while another unopened stream is an error.
    return stream == kLogStream ? 0 : EBADF;
  }


  int
  FlushStream(const int stream)
  {
    Stream* const s = Find(stream);
    if (s && s->fFile) {
      errno = 0;
      return fflush(s->fFile) == 0 ? 0 : ErrorNumber();
    }
    if (ostream* const out = OutputOf(stream, s))
      return out->flush().good() ? 0 : EIO;
    return 0;
  }


  // The characters belong to the stream's own buffer and are valid only until the next line is
  // read from it. The newline is left out, and a last line without one is still returned, so an
  // empty line gives 0 with length 0.
  int
  ReadLine(const int stream, const char*& chars, long& length)
  {
    Stream* const s = Find(stream);
    if (!s || !s->fFile)
      return EBADF;
    errno = 0;
    ssize_t n = getline(&s->fLine, &s->fLineCapacity, s->fFile);
    // getline returns a negative count for both cases; ferror tells a read error from the end of
    // the file.
    if (n < 0)
      return ferror(s->fFile) ? ErrorNumber() : -1;
    if (n > 0 && s->fLine[n - 1] == '\n')
      --n;
    chars = s->fLine;
    length = n;
    return 0;
  }


  int
  ReadLine(const int stream, string& line)
  {
    const char* chars = nullptr;
    long length = 0;
    const int status = ReadLine(stream, chars, length);
    if (status == 0)
      line.assign(chars, length);
    return status;
  }


  long long
  StreamOffset(const int stream)
  {
    Stream* const s = Find(stream);
    if (!s || !s->fFile)
      return -1;
    return ftello(s->fFile);
  }


  int
  SeekStream(const int stream, const long long offset)
  {
    Stream* const s = Find(stream);
    if (!s || !s->fFile)
      return EBADF;
    errno = 0;
    // A negative offset is refused before fseeko runs; errno is still 0 then, so the result is
    // EIO.
    if (offset < 0 || fseeko(s->fFile, off_t(offset), SEEK_SET) != 0)
      return ErrorNumber();
    // fseeko drops only the end-of-file mark. The error mark has to go too, as the readers test it
    // with ferror.
    clearerr(s->fFile);
    return 0;
  }


  // The data are framed by their byte count, stored as 4 bytes in the machine's order before and
  // after them: a record of 10 bytes takes 18 in the file.
  int
  WriteRecord(const int stream, const void* const data, const int size)
  {
    Stream* const s = Find(stream);
    if (!s || !s->fFile || size < 0)
      return EBADF;
    const int32_t marker = size;
    if (const int error = WriteBytes(s->fFile, &marker, sizeof marker))
      return error;
    if (const int error = WriteBytes(s->fFile, data, size))
      return error;
    return WriteBytes(s->fFile, &marker, sizeof marker);
  }


  int
  ReadRecord(const int stream, string& record)
  {
    Stream* const s = Find(stream);
    if (!s || !s->fFile)
      return EBADF;
    int32_t head = 0;
    errno = 0;
    const size_t got = fread(&head, 1, sizeof head, s->fFile);
    // Only a file that ends exactly between two records gives -1; a count cut short is an error.
    if (got == 0 && feof(s->fFile))
      return -1;
    // A record longer than what is left of the file is a damaged one; the
    // limit keeps a damaged count from making a huge buffer.
    if (got != sizeof head || head < 0 || head > (1 << 24))
      return ferror(s->fFile) ? ErrorNumber() : EIO;
    record.resize(head);
    // The start value cannot equal a valid head, which is at least 0. After an error here the
    // record has already been resized and may hold partial data.
    int32_t tail = -1;
    if ((head && fread(&record[0], 1, head, s->fFile) != size_t(head)) ||
        fread(&tail, 1, sizeof tail, s->fFile) != sizeof tail || tail != head)
      return ferror(s->fFile) ? ErrorNumber() : EIO;
    return 0;
  }

}
