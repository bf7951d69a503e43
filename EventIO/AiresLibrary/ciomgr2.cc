/*
 * Opens compressed files for reading on a fixed set of channels and closes them again. opencrofile
 * makes sure that the tables exist, takes the lowest free channel, builds the path, opens the
 * stream and passes it to ReadHeader. That checks the first line and then runs ciogetheaders,
 * cioinit2 and LayoutIsSound in this order. A channel is marked open only after every check has
 * passed, so a refused file leaves it free. Failures after the choice of channel go through
 * OpenFailure, which closes the stream and sets irc.
 */
#include <io/AiresLibrary/ciomgr2.h>
#include <io/AiresLibrary/FreeFormat.h>
#include <io/AiresLibrary/absfnset.h>
#include <io/AiresLibrary/ciodecode.h>
#include <io/AiresLibrary/ciomgr0.h>
#include <io/AiresLibrary/errinit.h>
#include <io/AiresLibrary/omsgmgr.h>
#include <io/AiresLibrary/startstop.h>
#include <io/AiresLibrary/streams.h>
#include <io/AiresLibrary/stringutils.h>
#include <io/AiresLibrary/versioncheck.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>

using namespace std;

namespace aires {

  namespace {

    // Columns 1 to 116 hold the marker, version, extension and numbers, 117 to 341 the 225 digits,
    // 342 to 347 the range ends and 348 to 379 the special characters.
    const int kFirstLineWidth = 379;
    const int kNameFieldLength = 200;
    const int kFullPathLength = 180;
    const int kInvalidHeader = 10;
    const int kInvalidAlphabet = 12;
    const int kNoFreeChannel = 20;
    // Equals 10000 + kEndOfFile, the same form as other read failures.
    const int kNoFirstLine = 9999;
    const int kEndOfFile = -1;


    /// The first 65 characters of the file name, as reports show it.
    CField
    ReportName(const CField& filename)
    {
      return filename.Sub(1, 65);
    }


    /// Tables built and at least one particle coding selected since.
    bool
    SystemReady()
    {
      const int marker = cio0_c.readymarker;
      // Only whole steps above kTablesBuilt count as ready; any other marker value makes
      // opencrofile initialize again.
      return marker >= kSystemReady && (marker - kTablesBuilt) % (kSystemReady - kTablesBuilt) == 0;
    }


    /// The text of a field without its leading blanks, into a field of
    /// kNameFieldLength characters; false when it does not fit.
    bool
    CopyName(const CField& text, const Field& field, int& length)
    {
      int first = 1;
      while (first <= text.Length() && !IsNonBlank(text(first)))
        ++first;
      const CField name = text.Sub(first, text.UsedLength());
      // field and length are left unchanged when the name is too long.
      if (name.Length() > field.Length())
        return false;
      field.Assign(name);
      length = name.Length();
      return true;
    }


    // What a failed open leaves behind and reports; the state is settled
    // before the report, which may be fatal.
    class OpenFailure {
    public:
      // channel and irc are held by reference, so each method below sets the variables of the
      // caller directly.
      OpenFailure(const CField& filename, const int stream, const int vrb, int& channel, int& irc) :
        fName(ReportName(filename)), fStream(stream), fVrb(vrb), fChannel(channel), fIrc(irc) { }

      /// The file could not be opened or its path not be built.
      void
      NotOpened(const int status)
      {
        Unopened(status);
        if (fVrb > 0)
          errprint(0, "$CI1", max(fVrb, 3), "opencrofile", "System return code is listed:", 1, &status, 0,
                   nullptr, fName);
      }

      /// The home directory of a "~/" path is not known.
      void
      NoHome()
      {
        Unopened(ENOENT);
        if (fVrb > 0)
          errprint(0, "*", max(fVrb, 3), "opencrofile", "Cannot determine HOME directory.", 0, nullptr, 0,
                   nullptr, fName);
      }

      /// A read failed; irc already holds 10000 + status.
      void
      ReadFailed()
      {
        CloseStream(fStream);
        fChannel = -1;
        // irc itself is kept; only the report shows the bare status, so 10005 is listed as 5.
        const int status = fIrc - 10000;
        if (fVrb > 0)
          errprint(0, "$CI3", max(fVrb, 3), "opencrofile", "System return code is listed:", 1, &status, 0,
                   nullptr, fName);
      }

      void
      NoFirstLine()
      {
        CloseStream(fStream);
        fIrc = kNoFirstLine;
        fChannel = -1;
        if (fVrb > 0)
          errprint(0, "$CI3", max(fVrb, 3), "opencrofile", "Premature end of file.", 0, nullptr, 0, nullptr,
                   fName);
      }

      void
      InvalidHeader()
      {
        // Makes no channel current, but leaves the channel number as it is, unlike the methods for
        // open and read failures.
        cio20_c.headerchannel = -1;
        cio20_c.inputchannel = -1;
        CloseStream(fStream);
        fIrc = kInvalidHeader;
        if (fVrb > 0)
          errprint(0, "*", max(fVrb, 3), "opencrofile", "Missing or invalid compressed file header data.", 0,
                   nullptr, 0, nullptr, fName);
      }

      /// Any other refusal: the stream closed, irc set, then the report.
      void
      Refused(const int code, const CField& message, const CField& text, const CField& datum)
      {
        // The channel number and cio20_c are not changed here, so irc alone tells the caller of
        // the refusal.
        CloseStream(fStream);
        fIrc = code;
        if (fVrb > 0)
          errprint(0, message, max(fVrb, 3), "opencrofile", text, 0, nullptr, 0, nullptr, datum);
      }

    private:
      void
      Unopened(const int status)
      {
        CloseStream(fStream);
        fIrc = 10000 + status;
        // -2 marks a file that could not be opened; -1 is used for read failures and when no
        // channel is free.
        fChannel = -2;
      }

      CField fName;
      int fStream;
      int fVrb;
      int& fChannel;
      int& fIrc;
    };


    // Steps from the opened stream on; returns with irc and channel set.
    void
    ReadHeader(const CField& filename, const int header1, const int logbase, const int vrb,
               const int c, const CField& fullpath, int& channel, int& irc)
    {
      const int stream = c + kChannelStreamBase;
      OpenFailure failure(filename, stream, vrb, channel, irc);
      string first;
      const int status = ReadLine(stream, first);
      if (status == kEndOfFile)
        return failure.NoFirstLine();
      if (status != 0) {
        irc = 10000 + status;
        return failure.ReadFailed();
      }
      // A shorter line is padded with blanks and a longer one cut, so that every column range used
      // below exists.
      first.resize(kFirstLineWidth, ' ');
      const CField line(first);

      const int ch = c - 1;
      int rc = 0;
      cioinitr(line.Sub(117, 341), line.Sub(342, 347), line.Sub(348, 379), cio2_c0.defaultdigits[ch],
               cio2_c0.identitytransl[ch], cio2_c0.digitvalue[ch], cio2_c0.transl[ch], vrb, rc);
      if (rc != 0)
        return failure.Refused(kInvalidAlphabet, "$CI9", "File:", ReportName(filename));
      cio2_c0.digitchars[ch].F().Assign(line.Sub(117, 341));
      cio2_c0.rangechars[ch].F().Assign(line.Sub(342, 347));
      cio2_c0.specialchars[ch].F().Assign(line.Sub(348, 379));
      // The channel may have served another file before, whose digits must not remain marked.
      fill(begin(cio2_c0.indigits[ch]), end(cio2_c0.indigits[ch]), 0);
      for (int v = 1; v <= kDigits; ++v)
        cio2_c0.indigits[ch][static_cast<unsigned char>(line(v + 116))] = 1;
      // Joins the digit value and the mark for characters outside the alphabet in one word, so a
      // single lookup gives both. Without the mark such a character would pass as the digit of
      // value 0.
      for (int k = 0; k < 256; ++k)
        cio2_c0.digitentry[ch][k] = uint32_t(cio2_c0.digitvalue[ch][k]) |
          (cio2_c0.indigits[ch][k] ? 0 : kOutsideAlphabet);

      cio20_c.activechannel = c;
      // Comes after the translation table of this channel is filled and the channel made active.
      // The 116 characters end just before the alphabets, and the fields taken from them are read
      // only after this call.
      restring(Field(&first[0], 116));
      cio2file_c1.extension[ch].F().Assign(line.Sub(69, 80));
      // Any nonzero start would do: columns that hold no integer must fail the test for zero
      // below.
      int zero = -999999;
      if (!FreeFormat(line.Sub(33, 44)).Int(zero))
        zero = -999999;
      if (line.Sub(1, 32) != "--- AIRES cdf ---" || zero != 0)
        return failure.InvalidHeader();

      Text<24> version(line.Sub(45, 68));
      int versionLength = 0;
      strim(-1, version, versionLength);
      int number = 0;
      int check = 0;
      versioncheck(version.F().Sub(1, versionLength), number, check);
      cio2file_c1.fileversion[ch] = number;
      const CField versionText = version.F().Sub(1, versionLength);
      // A check above 100 gives 360 and one of 11 to 100 gives 350. From 1 to 10, a version number
      // below 1000004 is refused with 300 + check, so 3 gives 303, while a higher one is opened
      // with irc 1 in place of 0.
      if (check > 100)
        return failure.Refused(360, "$DF1", ReportName(filename), versionText);
      if (check > 10)
        return failure.Refused(350, "$DF2", ReportName(filename), versionText);
      if (check > 0 && number < 1000004)
        return failure.Refused(300 + check, "$CI1", "Incompatibility with current Aires version.", " ");
      const int opened = check > 0 ? 1 : 0;

      int values[3] = { };
      // The second number must be the highest digit value, 224.
      if (!FreeFormat(line.Sub(81, 116)).Ints(values, 3) || values[1] != kDigits - 1)
        return failure.InvalidHeader();

      ciogetheaders(channel, stream, header1, rc);
      // An end of file inside the header arrives as 9999, is not caught here and ends as an
      // invalid header below.
      if (rc > 9999) {
        cio20_c.headerchannel = -1;
        cio20_c.inputchannel = -1;
        irc = rc;
        return failure.ReadFailed();
      }
      if (rc != 0)
        return failure.InvalidHeader();
      cioinit2(c, logbase);
      if (!LayoutIsSound(c))
        return failure.InvalidHeader();

      // The stream stands just behind the header now, so this offset is where the data begin.
      cio20_c.datastart[ch] = StreamOffset(stream);
      cio20_c.headerchannel = c;
      cio20_c.inputchannel = c;
      cio20_c.channelopen[ch] = 1;
      cio20_c.recordcount[ch] = 0;
      cio2file_c1.fullpath[ch].F().Assign(fullpath.Sub(1, kFullPathLength));
      cio20_c.linepos[ch] = cio2file_c2.linelimit[ch][0];
      cio20_c.recordstart[ch] = cio2file_c2.linelimit[ch][0];
      irc = opened;
      if (vrb == 1)
        errprint(0, "*", 1, "opencrofile", "AIRES compressed data file successfully opened:", 0, nullptr, 0,
                 nullptr, ReportName(filename));
    }

  }


  // inilevel selects how much is redone: 0 or less everything, 1 the tables and the particle
  // coding, 2 or more only the coding. At every level all channels are closed, even if the coding
  // fails, so files opened earlier must be opened again.
  void
  ciorinit(const int& inilevel, const int& codsys, const int& vrb, int& irc)
  {
    main_c1.pgmcode = 3001;
    if (inilevel <= 0) {
      clearerrmess();
      errinit();
      basicstart0();
    }
    if (inilevel <= 1)
      cioinit0();
    ciosetpclecoding(codsys, vrb, irc);
    if (irc == 0 && vrb == 1)
      errprint(0, "*", 1, "ciorinit", "Compressed i/o system successfully initialized.", 0, nullptr, 0,
               nullptr, " ");
    cioclose();
    cio20_c.inputchannel = -1;
  }


  void
  opencrofile(const CField& wdir, const CField& filename, const int& header1, const int& logbase,
              const int& vrb, int& channel, int& irc)
  {
    int scratch = 0;
    if (!SystemReady()) {
      // With the tables in place only the default coding is selected. Otherwise the full
      // initialization runs, which closes all channels. The return code of either call is dropped.
      if (cio0_c.readymarker == kTablesBuilt)
        ciosetpclecoding(-1, -1, scratch);
      else
        ciorinit(-1, -1, -1, scratch);
    }

    const int* const open = cio20_c.channelopen;
    // Without a free entry find returns the end, which makes c equal to kChannels + 1. With
    // channels 1 and 2 open, c is 3.
    const int c = int(find(open, open + kChannels, 0) - open) + 1;
    if (c > kChannels) {
      irc = kNoFreeChannel;
      channel = -1;
      if (vrb > 0)
        errprint(0, "$CI1", max(vrb, 3), "opencrofile", "All the available i/o channels are already in use.",
                 0, nullptr, 0, nullptr, " ");
      return;
    }
    channel = c;
    const int stream = c + kChannelStreamBase;
    OpenFailure failure(filename, stream, vrb, channel, irc);

    // A name cut to its field would name another file: it is refused.
    int dirlen = 0;
    int namelen = 0;
    if (!CopyName(wdir, cio0_buf.directory, dirlen) || !CopyName(filename, cio0_buf.filename, namelen))
      return failure.NotOpened(ENAMETOOLONG);
    // Has room for a directory and a name that both fill their 200 characters.
    Text<2 * kNameFieldLength> fullname;
    int fulllen = 0;
    int rc = 0;
    absfnset(cio0_buf.directory, dirlen, cio0_buf.filename.F().Sub(1, namelen), namelen, fullname, fulllen, rc);
    if (rc == 1)
      return failure.NoHome();
    if (rc != 0)
      return failure.NotOpened(ENAMETOOLONG);

    const CField fullpath = fullname.F().Sub(1, fulllen);
    const int status = OpenStream(stream, fullpath, O_RDONLY);
    if (status != 0)
      return failure.NotOpened(status);

    // A fatal report on the way leaves no file open behind a free channel
    // and no half-read header current.
    try {
      ReadHeader(filename, header1, logbase, vrb, c, fullpath, channel, irc);
    } catch (...) {
      CloseStream(stream);
      cio20_c.channelopen[c - 1] = 0;
      cio20_c.headerchannel = -1;
      cio20_c.inputchannel = -1;
      throw;
    }
  }


  // Frees the channel for the next opencrofile. headerchannel is reset whichever channel it named,
  // and a number out of range does nothing.
  void
  cioclose1(const int& channel)
  {
    if (channel < 1 || channel > kChannels)
      return;
    CloseStream(channel + kChannelStreamBase);
    cio20_c.channelopen[channel - 1] = 0;
    cio20_c.headerchannel = -1;
  }


  // Goes through all channels, including those not marked open. inputchannel keeps its value here;
  // ciorinit resets it after the call.
  void
  cioclose()
  {
    for (int c = 1; c <= kChannels; ++c) {
      CloseStream(c + kChannelStreamBase);
      cio20_c.channelopen[c - 1] = 0;
    }
    cio20_c.headerchannel = -1;
  }


  // Closes every channel before the scratch files are removed.
  void
  ciorshutdown()
  {
    cioclose();
    RemoveScratchFiles();
  }

}
