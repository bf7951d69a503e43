/*
 * Reads showers from an AIRES ground-particle file into events. Opening a file looks up where each
 * field sits in a record, scans the records once to index each shower's first and last record, and
 * takes over the run's input data. Read then fills the simulated shower from the indexed records,
 * adds profiles from text tables lying beside the file, and attaches a link to a particle iterator
 * that fetches ground particles later. The library channel is shared with those iterators, so
 * record reads position it first. The link must be cut before its iterator goes.
 */
#include <io/AiresShowerFile.h>
#include <io/AiresShowerFileParticleIterator.h>
#include <io/AiresUtilities.h>
#include <io/AiresWrapper.h>

#include <EventIO/Aires/AiresParticleListLink.h>

#include <evt/Event.h>
#include <evt/GaisserHillas2Parameter.h>
#include <evt/GaisserHillas4Parameter.h>
#include <evt/ShowerSimData.h>

#include <utl/CoordinateTransformer.h>
#include <utl/ErrorLogger.h>
#include <utl/IOFailureException.h>
#include <utl/Particle.h>
#include <utl/ShowerParticleList.h>
#include <utl/TabulatedFunction.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

using namespace std;

namespace io {

  namespace {

    const double kDegree = 0.017453292519943295;
    const double kGeV = 1e9;
    const double kGram = 6.241509744511525e33;
    // The factor that DepthUnits applies to 1 g/cm2, so dividing by it brings a framework depth
    // back to g/cm2.
    const double kGramPerSquareCentimeter = 6.241509744511525e37;
    // 1e9 eV / (6.241509744511525e37): GeV per g/cm2 in the framework's units
    const double kGeVPerGramPerSquareCentimeter = 1.6021764620000003e-29;
    // Just above 1, so that an inner cut of 1 m still passes the test in CountMuons.
    const double kSmallestMuonCountCut = 1.001;

    // the room of a record's field lists
    const int kFieldRoom = 99;
    // These type numbers go to the library in searches and are compared with the types it reports
    // for records.
    const int kParticleRecord = 0;
    const int kBeginningOfShower = 1;
    const int kEndOfShower = 2;
    // the library's data types of a field
    const int kIntegerField = 1;
    const int kRealField = 3;

    // The fit of the charged profile takes at most this many of its points.
    const int kMostFitPoints = 2000;

    const char* const kReadOnlyText = "AIRES data file can only be opened in read-only mode!";
    const char* const kWriteText = "Attempt to write AIRES data file!";
    const char* const kHeaderReadText = "Error attempting to retrieve header for shower from AIRES data file.";


    /// g/cm2 in the framework's depth unit
    double DepthUnits(const double gramsPerSquareCentimetre) { return kGram * gramsPerSquareCentimetre / 1e-4; }


    /// The shower number as the names of per-shower tables write it.
    string
    ShowerDigits(const int number)
    {
      // Up to 9999 the number is padded to four digits, above that to six: 7 gives "0007" and
      // 12345 gives "012345".
      char digits[16];
      snprintf(digits, sizeof(digits), number > 9999 ? "%06d" : "%04d", number);
      return digits;
    }


    /// The whole of word as a finite number, else false.
    bool
    ReadNumber(const string& word, double& value)
    {
      char* end = nullptr;
      // strtod stops at the first character it cannot use, so "12abc" leaves end on the 'a' and is
      // refused. It also accepts "nan" and "inf", and turns an overflow into infinity; isfinite
      // refuses these.
      value = strtod(word.c_str(), &end);
      return end != word.c_str() && *end == '\0' && isfinite(value);
    }


    /// The rows of a profile table: free-format numbers after the leading
    /// comment lines, up to the next comment line, columns numbers per row, the first an observing-level
    /// number, the second a vertical depth, the third the value. An empty
    /// problem means every row was read.
    struct TableRows {
      // fDepth and fValue grow together, one entry per complete row, and fLastLevel belongs to the
      // last of them.
      vector<double> fDepth;
      vector<double> fValue;
      int fLastLevel = 0;
      string fProblem;
    };

    // Numbers are taken word by word, and column is kept when a new line is fetched, so a row may
    // be spread over several lines. At least three columns are needed, because row[2] is read.
    TableRows
    ReadTableRows(istream& in, const int columns, const int rows)
    {
      TableRows t;
      string line;
      bool data = false;
      istringstream words;
      string word;
      vector<double> row(columns);
      int column = 0;
      while (int(t.fValue.size()) < rows) {
        // The stream starts empty, so the first pass fails here and fetches a line; later a line
        // is fetched whenever the current one is used up.
        if (!(words >> word)) {
          if (!getline(in, line))
            break;
          // comments before the rows are the table's head, after them its end
          const bool comment = !line.empty() && line[0] == '#';
          if (comment && !data)
            continue;
          if (comment)
            break;
          data = true;
          // Running out of words sets the stream's end and fail flags, which str() does not reset.
          // Without clear() no word of the new line could be read.
          words.clear();
          words.str(line);
          continue;
        }
        if (!ReadNumber(word, row[column])) {
          t.fProblem = "holds \"" + word + "\" in row " + to_string(t.fValue.size() + 1) + ", which is no number";
          return t;
        }
        if (++column < columns)
          continue;
        column = 0;
        const double level = row[0];
        // The bound keeps the conversion to int below within range, as a 32-bit int ends near
        // 2.1e9.
        if (level != floor(level) || fabs(level) > 1e9) {
          t.fProblem = "has no observing-level number in row " + to_string(t.fValue.size() + 1);
          return t;
        }
        t.fLastLevel = int(level);
        t.fDepth.push_back(row[1]);
        t.fValue.push_back(row[2]);
      }
      // Reached with too few rows when the file or its data block ended early. An incomplete last
      // row is not counted.
      if (int(t.fValue.size()) < rows)
        t.fProblem = "has " + to_string(t.fValue.size()) + " of its " + to_string(rows) + " rows";
      return t;
    }

  }


  // --- construction and the index -------------------------------------------

  AiresShowerFile::AiresShowerFile() :
    fParticleListLink(nullptr)
  {
    Init();
    // With an empty index this is the end position, at which Read answers eEOF.
    fCurrentShowerLocation = fDataLocations.end();
  }


  // The mode argument is ignored and the file is opened for reading. Init has to run before Open,
  // because Open looks at fIsOpen to decide whether an earlier file must be closed.
  AiresShowerFile::AiresShowerFile(const string& filename, const Mode /*mode*/) :
    VEventFile(filename, eRead),
    fParticleListLink(nullptr)
  {
    Init();
    fCurrentShowerLocation = fDataLocations.end();
    Open(filename, eRead);
  }


  AiresShowerFile::~AiresShowerFile()
  {
    // a destructor must not let an exception out
    try {
      Close();
    } catch (const exception& e) {
      LOG_ERROR("Closing " + fFilename + " failed: " + e.what());
    }
    // Close returns early when no file is open and may also throw, so the link is cut here once
    // more. After a complete Close this does nothing.
    DropParticleIterator();
  }


  // Sets the scalar state and the table suffixes only. The shower index, the iterator and its link
  // are not touched, so an open file has to go through Close first.
  void
  AiresShowerFile::Init()
  {
    fIsOpen = false;
    fChannel = 0;
    fVerbosity = 0;
    fReturnCode = -1;
    fInitLevel = 0;
    fCodsys = 0;
    fIrc = 0;
    fSkipHeader = 0;
    // The library is asked for decimal logarithms. Read raises 10 to the primary's energy field,
    // and the particle iterator decodes distance and energy the same way, so a change here must be
    // made in both places.
    fLogBase = 10;
    fAltType = false;
    fGroundParticleCodeIndex = fLogRIndex = fLogEIndex = fThetaIndex = fUxIndex = fUyIndex = fTimeIndex =
      fWeightIndex = 0;
    fPrimaryCodeIndex = fShowerNumberIndex = fPrimaryLogEIndex = fPrimaryZenithIndex = fPrimaryAzimuthIndex =
      fPrimaryThinningIndex = fFirstInteractionDepthIndex = fInjectionAltitudeIndex = fGlobalTimeShiftIndex = 0;
    fTotalParticlesInShowerIndex = fNumberGroundParticlesIndex = fLongFitReturnCodeIndex = fShowerMaxIndex =
      fTotalChargedParticlesIndex = 0;
    fNumberDiffPrimaries = fPrimaryEnergyDist = fZenithDist = fAzimuthDist = fNumObsLvls = fAtmosphereModel =
      fFirstShowerNumber = fShowerPrimaryCode = 0;
    fMinPrimaryEnergy = fMaxPrimaryEnergy = fEnergyExponent = fMinZenith = fMaxZenith = fMinAzimuth =
      fMaxAzimuth = fThinningParameter = fInjectionAltitude = fInjectionDepth = fGroundAltitude = fGroundDepth =
      fSiteLatitude = fSiteLongitude = fShowerPrimaryWeight = 0;
    fGeomagneticFieldStrength = fGeomagneticFieldInclination = fGeomagneticFieldDeclination = 0;
    fMinRadiusCut = fMaxRadiusCut = 0;
    fill(begin(fNumRecords), end(fNumRecords), 0);
    fCurrentShowerNumber = -1;
    fChargeTableAppendix = ".t1291";
    fdEdXTableAppendix = ".t7991";
    fGammaTableAppendix = ".t1001";
    fElectronTableAppendix = ".t1205";
    fMuonTableAppendix = ".t1207";
  }


  // An open file is closed and the state reset before the mode is checked, so a refused mode still
  // leaves the earlier file closed. If the library gives no channel, no exception is raised here:
  // the object counts as open with an empty index, and Read answers eEOF.
  void
  AiresShowerFile::Open(const string& filename, const Mode mode)
  {
    if (fIsOpen) {
      Close();
      Init();
    }
    if (mode != eRead) {
      LOG_FATAL(kReadOnlyText);
      throw utl::IOFailureException(kReadOnlyText);
    }
    DefaultOpen(filename, mode);
    fDataLocations.clear();
    fCurrentShowerLocation = fDataLocations.end();

    OpenChannel();
    // A file the library could not open has no channel here: the number it
    // left may be free or another file's, and is not to be touched.
    if (fChannel) {
      // The field indices come first, because the scan uses fShowerNumberIndex to find the number
      // of each shower.
      try {
        SetRecordIndices();
        SetRecordInformation();
        TakeInputData();
      } catch (...) {
        fDataLocations.clear();
        // fIsOpen is still false here, so a later Close would return at once and leave the channel
        // taken. It has to be given back before the exception goes on.
        ReleaseChannel();
        throw;
      }
      // This value lives outside the object, so it follows the file opened last. A file without a
      // channel leaves it as it was.
      Aires::kMagneticFieldDeclination = fGeomagneticFieldDeclination;
    }
    fCurrentShowerLocation = fDataLocations.begin();
    fIsOpen = true;
  }


  // The library wants directory and name apart: "/data/run.grd" becomes "/data" and "run.grd". For
  // a file directly under the root the part before the slash would be empty, hence the special
  // case "/". Afterwards fChannel is nonzero only if the file may be read through it.
  void
  AiresShowerFile::OpenChannel()
  {
    const string::size_type slash = fFilename.rfind('/');
    const string directory = slash == 0 ? "/" : fFilename.substr(0, slash);
    const string name = fFilename.substr(slash + 1);
    AiresWrapper::ciorinit(&fInitLevel, &fCodsys, &fVerbosity, &fIrc);
    try {
      AiresWrapper::opencrofilec(directory.c_str(), name.c_str(), &fSkipHeader, &fLogBase, &fVerbosity,
                                 &fChannel, &fReturnCode);
    } catch (...) {
      fChannel = 0;
      throw;
    }
    // Return codes below 2 keep the channel; from 2 on the file counts as not opened.
    if (fReturnCode >= 2)
      fChannel = 0;
  }


  // Zero marks "no channel", so a second call does nothing and cannot close a number that has
  // since gone to another file.
  void
  AiresShowerFile::ReleaseChannel()
  {
    if (!fChannel)
      return;
    AiresWrapper::cioclose1(&fChannel);
    fChannel = 0;
  }


  // Asks the library for the position of each field by its name and stores it through a pointer to
  // member. To use a further field, add a row with its kind; with kind 0 nothing is checked, and
  // the stored index may lie outside the record.
  void
  AiresShowerFile::SetRecordIndices()
  {
    // kind 0: looked up but not used
    struct Field {
      int fType;
      const char* fName;
      int AiresShowerFile::* fIndex;
      int fKind;
    };
    static const Field fields[] = {
      { kParticleRecord, "Particle code", &AiresShowerFile::fGroundParticleCodeIndex, kIntegerField },
      { kParticleRecord, "Distance from the core", &AiresShowerFile::fLogRIndex, kRealField },
      { kParticleRecord, "Energy", &AiresShowerFile::fLogEIndex, kRealField },
      { kParticleRecord, "Ground plane polar angle", &AiresShowerFile::fThetaIndex, kRealField },
      { kParticleRecord, "Direction of motion (x component)", &AiresShowerFile::fUxIndex, kRealField },
      { kParticleRecord, "Direction of motion (y component)", &AiresShowerFile::fUyIndex, kRealField },
      { kParticleRecord, "Arrival time delay", &AiresShowerFile::fTimeIndex, kRealField },
      { kParticleRecord, "Particle weight", &AiresShowerFile::fWeightIndex, kRealField },
      { kBeginningOfShower, "Primary particle code", &AiresShowerFile::fPrimaryCodeIndex, kIntegerField },
      { kBeginningOfShower, "Shower number", &AiresShowerFile::fShowerNumberIndex, kIntegerField },
      { kBeginningOfShower, "Primary energy", &AiresShowerFile::fPrimaryLogEIndex, kRealField },
      { kBeginningOfShower, "Primary zenith angle", &AiresShowerFile::fPrimaryZenithIndex, kRealField },
      { kBeginningOfShower, "Primary azimuth angle", &AiresShowerFile::fPrimaryAzimuthIndex, kRealField },
      { kBeginningOfShower, "Thinning energy", &AiresShowerFile::fPrimaryThinningIndex, 0 },
      { kBeginningOfShower, "First interaction depth", &AiresShowerFile::fFirstInteractionDepthIndex, kRealField },
      { kBeginningOfShower, "Central injection altitude", &AiresShowerFile::fInjectionAltitudeIndex, 0 },
      { kBeginningOfShower, "Global time shift", &AiresShowerFile::fGlobalTimeShiftIndex, 0 },
      { kEndOfShower, "Total number of shower particles", &AiresShowerFile::fTotalParticlesInShowerIndex, 0 },
      { kEndOfShower, "Number of particles reaching ground", &AiresShowerFile::fNumberGroundParticlesIndex, 0 },
      { kEndOfShower, "Xmax fit return code", &AiresShowerFile::fLongFitReturnCodeIndex, kIntegerField },
      { kEndOfShower, "Shower maximum depth", &AiresShowerFile::fShowerMaxIndex, kRealField },
      { kEndOfShower, "Total charged particles at shower maximum", &AiresShowerFile::fTotalChargedParticlesIndex,
        kRealField }
    };
    for (const Field& f : fields) {
      // The library call takes a pointer to a changeable int, so it gets a copy instead of the
      // constant table's entry.
      int type = f.fType;
      int datype = 0;
      const int index = AiresWrapper::crofieldindex(&fChannel, &type, f.fName, &fVerbosity, &datype, &fReturnCode);
      // The library counts fields from 1, the arrays start at 0: position 1 is stored as 0.
      this->*f.fIndex = index - 1;
      // a field the reader uses must be there, of its kind, within the
      // room of a read: else its values would come from elsewhere
      if (f.fKind && (datype != f.fKind || index < 1 || index > kFieldRoom)) {
        ostringstream msg;
        msg << "AIRES data file " << fFilename << " cannot be read: its records of type " << f.fType
            << " have no " << (f.fKind == kIntegerField ? "integer" : "real") << " field \"" << f.fName << "\".";
        LOG_ERROR(msg);
        throw utl::IOFailureException(msg.str());
      }
    }
  }


  // Builds the index from shower number to the record numbers of the shower's beginning and end.
  // With a beginning at record 1, particles in 2 to 9 and an end at 10, the entry is (1, 10); the
  // particle iterator then starts at 2 and stops before 10.
  void
  AiresShowerFile::SetRecordInformation()
  {
    int types = 0;
    int counts[AiresWrapper::kRecordTypes] = { };
    AiresWrapper::croreccount(&fChannel, &fVerbosity, &types, counts, &fReturnCode);
    copy(counts, counts + 5, fNumRecords);
    AiresWrapper::crorewind(&fChannel, &fVerbosity, &fReturnCode);
    fDataLocations.clear();

    int ints[kFieldRoom] = { };
    double reals[kFieldRoom] = { };
    int wanted = kBeginningOfShower;
    int code = 0;
    int type = 0;
    bool atBeginning = AiresWrapper::crorecfind(&fChannel, &wanted, &fVerbosity, &code, &fIrc);
    while (atBeginning) {
      const int beginning = AiresWrapper::crorecnumber(&fChannel, &fVerbosity, &fIrc);
      // The search has already reached this record; it is fetched to learn the shower number,
      // which is the key of the index.
      if (!AiresWrapper::regetcrorecord(&fChannel, ints, reals, &fAltType, &fVerbosity, &fReturnCode, kFieldRoom,
                                        kFieldRoom)) {
        LOG_ERROR("Invalid read from AIRES data file.");
        // One unreadable beginning record discards the whole index. No exception is raised, so
        // Open completes with no showers to read.
        fDataLocations.clear();
        AiresWrapper::crorewind(&fChannel, &fVerbosity, &fReturnCode);
        return;
      }
      // A shower ends at its end record. One whose file ends, is damaged or
      // begins the next shower before that has no end (0): its particles
      // would be another shower's.
      int end = 0;
      atBeginning = false;
      while (AiresWrapper::getcrorectype(&fChannel, &fVerbosity, &code, &type))
        if (type == kEndOfShower || type == kBeginningOfShower) {
          // If the next shower begins before this one ended, the scan already stands on its
          // beginning record. The outer loop then goes on from there without a search, which could
          // step over it.
          atBeginning = type == kBeginningOfShower;
          if (!atBeginning)
            end = AiresWrapper::crorecnumber(&fChannel, &fVerbosity, &fIrc);
          break;
        }
      // If a shower number occurs twice in the file, the later shower replaces the earlier one.
      fDataLocations[ints[fShowerNumberIndex]] = make_pair(beginning, end);
      if (end)
        atBeginning = AiresWrapper::crorecfind(&fChannel, &wanted, &fVerbosity, &code, &fIrc);
    }
    AiresWrapper::crorewind(&fChannel, &fVerbosity, &fReturnCode);
  }


  // Copies the run's input data from the library, whose array positions are fixed. Energies are
  // converted from GeV, angles from degrees and depths from g/cm2; the other values are stored as
  // delivered.
  void
  AiresShowerFile::TakeInputData()
  {
    int ints[AiresWrapper::kInputIntegers] = { };
    double reals[AiresWrapper::kInputReals] = { };
    int codes[AiresWrapper::kMaxPrimaries] = { };
    double weights[AiresWrapper::kMaxPrimaries] = { };
    AiresWrapper::croinputdata0(ints, reals, codes, weights);
    fNumberDiffPrimaries = ints[0];
    fPrimaryEnergyDist = ints[4];
    fZenithDist = ints[5];
    fAzimuthDist = ints[6];
    // Also the exact number of rows that ReadProfileTable demands, and the divisor for the depth
    // step of the energy deposit.
    fNumObsLvls = ints[7];
    fAtmosphereModel = ints[8];
    fFirstShowerNumber = ints[14];
    fMinPrimaryEnergy = reals[0] * kGeV;
    fMaxPrimaryEnergy = reals[1] * kGeV;
    fEnergyExponent = reals[2];
    fMinZenith = reals[3] * kDegree;
    fMaxZenith = reals[4] * kDegree;
    fMinAzimuth = reals[5] * kDegree;
    fMaxAzimuth = reals[6] * kDegree;
    fThinningParameter = reals[7];
    fInjectionAltitude = reals[8];
    fInjectionDepth = DepthUnits(reals[9]);
    fGroundAltitude = reals[10];
    fGroundDepth = DepthUnits(reals[11]);
    fSiteLatitude = reals[19] * kDegree;
    fSiteLongitude = reals[20] * kDegree;
    fGeomagneticFieldStrength = reals[21];
    fGeomagneticFieldInclination = reals[22] * kDegree;
    fGeomagneticFieldDeclination = reals[23] * kDegree;
    fMinRadiusCut = reals[35];
    fMaxRadiusCut = reals[36];
    // Just the first primary is kept; fNumberDiffPrimaries tells how many the run has.
    fShowerPrimaryCode = codes[0];
    fShowerPrimaryWeight = weights[0];
  }


  // Particle lists in events may outlive the file. Their link is cut before the channel is
  // released, so walking them afterwards raises an exception instead of using a closed channel.
  void
  AiresShowerFile::Close()
  {
    if (!fIsOpen)
      return;
    DropParticleIterator();
    ReleaseChannel();
    AiresWrapper::ciorshutdown();
    fIsOpen = false;
    fDataLocations.clear();
    fCurrentShowerLocation = fDataLocations.end();
  }


  void
  AiresShowerFile::Write(const evt::Event& /*event*/)
  {
    LOG_ERROR(kWriteText);
    throw utl::IOFailureException(kWriteText);
  }


  Status
  AiresShowerFile::FindEvent(const unsigned int showerNumber)
  {
    // Negative keys are skipped, since converted to unsigned, -1 would match a request for
    // 4294967295. If nothing matches, the position stays where it was.
    for (auto it = fDataLocations.begin(); it != fDataLocations.end(); ++it)
      if (it->first >= 0 && unsigned(it->first) == showerNumber) {
        fCurrentShowerLocation = it;
        return eSuccess;
      }
    return eFail;
  }


  // The position counts from 0 in the order of the index and is not a shower number. A position
  // out of range leaves the current one unchanged.
  Status
  AiresShowerFile::GotoPosition(const unsigned int position)
  {
    if (position >= fDataLocations.size())
      return eFail;
    fCurrentShowerLocation = next(fDataLocations.begin(), position);
    return eSuccess;
  }


  int
  AiresShowerFile::GetNEvents()
  {
    return int(fDataLocations.size());
  }


  // --- reading a shower -----------------------------------------------------

  Status
  AiresShowerFile::Read(evt::Event& event)
  {
    if (!fIsOpen || fCurrentShowerLocation == fDataLocations.end())
      return eEOF;
    // A shower that cannot be read would fail again: the next Read goes on
    // with the next one, so that a reading loop always ends.
    const DataLocationsType::value_type& location = *fCurrentShowerLocation++;
    const int beginning = location.second.first;
    const int end = location.second.second;
    if (!end) {
      ostringstream msg;
      msg << "AIRES shower " << location.first << " of " << fFilename
          << " has no end-of-shower record: the file ends or is damaged before it.";
      LOG_ERROR(msg);
      return eFail;
    }

    int beginInts[kFieldRoom];
    double beginReals[kFieldRoom];
    int endInts[kFieldRoom];
    double endReals[kFieldRoom];
    // Both records are read before the event is touched. A failure therefore leaves the event
    // unchanged, and the particle list of the shower read before can still be walked.
    if (!ReadRecord(beginning, kBeginningOfShower, beginInts, beginReals) ||
        !ReadRecord(end, kEndOfShower, endInts, endReals))
      return eFail;

    if (!event.HasSimShower())
      event.MakeSimShower();
    evt::ShowerSimData& shower = event.GetSimShower();

    char task[AiresWrapper::kTaskNameRoom] = { };
    char date[AiresWrapper::kDateRoom] = { };
    int taskLength = 0;
    int taskVersion = 0;
    AiresWrapper::crotaskidc(task, &taskLength, &taskVersion, date);
    // The reported length is limited to between 0 and the text actually in the buffer: a length of
    // 8 with the text "run1" gives 4 characters.
    shower.SetShowerRunId(string(task, min<size_t>(max(taskLength, 0), strlen(task))));

    // Kept in degrees, because ReadLongitudinalProfiles does the conversion itself.
    const double zenith = beginReals[fPrimaryZenithIndex];
    const int number = beginInts[fShowerNumberIndex];
    ReadLongitudinalProfiles(shower, zenith, number);

    shower.SetPrimaryParticle(Aires::AiresToPDG(beginInts[fPrimaryCodeIndex]));
    // The field holds the decimal logarithm of the energy in GeV: 9 gives 1e9 GeV, which is 1e18
    // eV.
    shower.SetEnergy(pow(10., beginReals[fPrimaryLogEIndex]) * kGeV);
    shower.SetXFirst(DepthUnits(beginReals[fFirstInteractionDepthIndex]));
    shower.SetAzimuth(Aires::AiresAzimuthToNorix(beginReals[fPrimaryAzimuthIndex] * kDegree));
    shower.SetZenith(zenith * kDegree);
    shower.SetMinRadiusCut(fMinRadiusCut);
    shower.SetMaxRadiusCut(fMaxRadiusCut);
    shower.SetShowerNumber(number);

    // A fallback for when the profiles gave no Gaisser-Hillas parameters. It must come after
    // ReadLongitudinalProfiles: set earlier, these two parameters would keep out the fuller fit
    // made there.
    if (!shower.HasGHParameters() && endInts[fLongFitReturnCodeIndex] == 0) {
      evt::GaisserHillas2Parameter gh;
      gh.SetXMax(DepthUnits(endReals[fShowerMaxIndex]), 0);
      gh.SetNMax(endReals[fTotalChargedParticlesIndex], 0, false);
      shower.MakeGHParameters(gh);
    }

    ReplaceParticleIterator(location);
    CountMuons(shower, location);
    if (!shower.HasGroundParticles())
      shower.MakeGroundParticles();
    // The list gets the link, not the iterator, so it holds a valid pointer even after the
    // iterator is deleted.
    shower.GetGroundParticles().SetFileInterface(fParticleListLink);
    return eSuccess;
  }


  // Reads one record into arrays that must have room for kFieldRoom entries each, and accepts it
  // only if it is of the expected type.
  bool
  AiresShowerFile::ReadRecord(const int recordNumber, const int expectedType, int* const ints,
                              double* const reals)
  {
    // A read takes the record after the current position, so to get record 10 the channel is
    // placed at 9.
    int before = recordNumber - 1;
    if (!AiresWrapper::crogotorec(&fChannel, &before, &fVerbosity, &fIrc)) {
      LOG_ERROR("Error in positioning with AIRES data file.");
      return false;
    }
    // Fields that the record does not fill then read as zero instead of leftovers.
    fill(ints, ints + kFieldRoom, 0);
    fill(reals, reals + kFieldRoom, 0.);
    // After a successful read fReturnCode holds the record's type, and fAltType tells that it is
    // not a particle record. Both are checked, as particle records have type 0 too.
    if (!AiresWrapper::getcrorecord(&fChannel, ints, reals, &fAltType, &fVerbosity, &fReturnCode, kFieldRoom,
                                    kFieldRoom) ||
        !fAltType || fReturnCode != expectedType) {
      LOG_ERROR(kHeaderReadText);
      return false;
    }
    return true;
  }


  // The former iterator is dropped first, so lists from an earlier Read raise an exception from
  // now on.
  void
  AiresShowerFile::ReplaceParticleIterator(const DataLocationsType::value_type& location)
  {
    DropParticleIterator();
    fParticleIterator.reset(new AiresShowerFileParticleIterator(*this, location.second.first,
                                                                location.second.second));
    fParticleListLink = AiresParticleListLink::Make(*fParticleIterator);
  }


  void
  AiresShowerFile::DropParticleIterator()
  {
    if (fParticleListLink) {
      // The link is cut while its iterator still exists; the other way round it would point to
      // freed memory in between. The link object itself stays, since lists may still hold it.
      fParticleListLink->Cut();
      fParticleListLink = nullptr;
    }
    fParticleIterator.reset();
  }


  // Sums the weights of the muons at ground when the inner radius cut is small enough: a cut of 1
  // m is counted, one of 50 m is not. The negated comparison also returns for a cut that is not a
  // number.
  void
  AiresShowerFile::CountMuons(evt::ShowerSimData& shower, const DataLocationsType::value_type& location)
  {
    if (!(fMinRadiusCut <= kSmallestMuonCountCut))
      return;
    ostringstream msg;
    msg << "Inner radius cut r = " << fMinRadiusCut
        << " m is small [max: 1 meter]: computing total number of muons at ground level";
    LOG_INFO(msg);
    // An iterator of its own, so the walk handed to the shower's particle list is not used up.
    AiresShowerFileParticleIterator particles(*this, location.second.first, location.second.second);
    // Decoding needs a coordinate system to place particles. Type and weight do not depend on it,
    // so the root system will do.
    particles.SetExternalShowerCoordinateSystem(utl::CoordinateTransformer::GetRootCoordinateSystem());
    // Required before the first particle: a new iterator is not valid and would throw.
    particles.Rewind();
    double muons = 0;
    // The particle may be refilled by the next call, so its values are used at once. Both muon
    // charges count, and weights of 10 and 2.5 add up to 12.5 muons.
    while (const utl::Particle* const p = particles.GetOneParticle())
      if (abs(p->GetType()) == utl::Particle::eMuon)
        muons += p->GetWeight();
    shower.SetMuonNumber(muons);
  }


  // --- longitudinal profiles ------------------------------------------------

  void
  AiresShowerFile::ReadLongitudinalProfiles(evt::ShowerSimData& shower, const double zenith,
                                            const int showerNumber)
  {
    const double cosZenith = cos(zenith * kDegree);
    // The slant depth between observing levels in g/cm2. For a ground depth of 1000 g/cm2, 100
    // levels and a zenith of 60 degrees it is 1000 / 100 / 0.5 = 20.
    const double step = fGroundDepth / kGramPerSquareCentimeter / fNumObsLvls / cosZenith;

    const string::size_type slash = fFilename.rfind('/');
    const string last = fFilename.substr(slash + 1);
    // The name is cut at its first dot: "/data/run.grd" gives "/data/run", and for shower 7 the
    // tables start with "/data/run_s0007".
    const string runBase = fFilename.substr(0, slash) + "/" + last.substr(0, last.find('.'));
    const string showerBase = runBase + "_s" + ShowerDigits(showerNumber);

    struct Table {
      const string& fSuffix;
      const char* fLogText;
      evt::ShowerSimData::ProfileType fType;
      double fValueFactor;
    };
    // Energy deposit comes as an amount per level, so it is divided by the step: 40 GeV over 20
    // g/cm2 become 2 GeV per g/cm2. The other tables are taken as they are.
    const Table tables[] = {
      { fChargeTableAppendix, "Reading profile from: ", evt::ShowerSimData::eCharged, 1 },
      { fdEdXTableAppendix, "Reading energy deposit from: ", evt::ShowerSimData::eEnergyDeposit,
        kGeVPerGramPerSquareCentimeter / step },
      { fGammaTableAppendix, "Reading gamma profile from: ", evt::ShowerSimData::ePhoton, 1 },
      { fElectronTableAppendix, "Reading electron profile from: ", evt::ShowerSimData::eElectron, 1 },
      { fMuonTableAppendix, "Reading muon profile from: ", evt::ShowerSimData::eMuon, 1 }
    };

    // the charged table decides the layout of all five
    bool perShower = false;
    // If neither charged table exists, the run's base name is used, and the other four tables are
    // still tried under it.
    bool chargedFound = true;
    ifstream probe((showerBase + fChargeTableAppendix).c_str());
    if (probe.is_open())
      perShower = true;
    else {
      probe.open((runBase + fChargeTableAppendix).c_str());
      chargedFound = probe.is_open();
    }
    probe.close();
    const string& base = perShower ? showerBase : runBase;

    utl::TabulatedFunction profile(1, 0.001);
    for (const Table& table : tables) {
      const bool charged = table.fType == evt::ShowerSimData::eCharged;
      const string name = base + table.fSuffix;
      if (charged && !chargedFound) {
        LOG_INFO("Unable to find Aires charge profile file ( neither " + showerBase + fChargeTableAppendix +
                 " nor " + runBase + fChargeTableAppendix + ")");
        continue;
      }
      LOG_INFO(table.fLogText + name);
      int lastLevel = 0;
      ifstream in(name.c_str());
      if (!in.is_open()) {
        if (table.fType == evt::ShowerSimData::eEnergyDeposit)
          LOG_INFO("Unable to find Aires energy deposit profile file (neither " + showerBase + fdEdXTableAppendix +
                   " nor " + runBase + fdEdXTableAppendix + ")");
        continue;
      }
      // A table that is missing or unusable costs just its own profile; the loop goes on with the
      // next.
      if (!ReadProfileTable(in, name, perShower, cosZenith, table.fValueFactor, profile, lastLevel))
        continue;
      // A profile the shower already has is kept, but the fit below still uses the table just
      // read.
      if (!shower.HasLongitudinalProfile(table.fType))
        shower.MakeLongitudinalProfile(profile, table.fType);
      if (charged)
        FitGaisserHillas(shower, profile, lastLevel);
    }
  }


  // Fills profile from one table and returns false if the table is incomplete or malformed;
  // profile is then empty and lastLevel unchanged.
  bool
  AiresShowerFile::ReadProfileTable(istream& in, const string& name, const bool perShower,
                                    const double cosZenith, const double valueFactor,
                                    utl::TabulatedFunction& profile, int& lastLevel)
  {
    profile.Clear();
    // Tables of a single shower have three columns, those of the run seven; only the first three
    // are used in either case.
    const TableRows rows = ReadTableRows(in, perShower ? 3 : 7, fNumObsLvls);
    if (!rows.fProblem.empty()) {
      LOG_WARNING("AIRES profile table " + name + " " + rows.fProblem + ": the profile is left out.");
      return false;
    }
    // Vertical depth becomes slant depth along the shower axis: at 60 degrees, 500 g/cm2 becomes
    // 1000 g/cm2.
    for (size_t i = 0; i < rows.fValue.size(); ++i)
      profile.PushBack(DepthUnits(rows.fDepth[i] / cosZenith), rows.fValue[i] * valueFactor);
    lastLevel = rows.fLastLevel;
    return true;
  }


  void
  AiresShowerFile::FitGaisserHillas(evt::ShowerSimData& shower, const utl::TabulatedFunction& profile,
                                    const int lastLevel)
  {
    // The last level number comes from the file and may exceed the points read, or be negative.
    // Both limits are needed to keep the loop below inside the profile.
    int n = min({ lastLevel, kMostFitPoints, int(profile.GetNPoints()) });
    n = max(n, 0);
    // (never empty: the call layer takes no null arrays)
    vector<double> depths(max(n, 1), 0.);
    vector<double> values(max(n, 1), 0.);
    vector<double> weights(max(n, 1), 1.);
    for (int i = 0; i < n; ++i) {
      // Back to g/cm2 for the library; its results are converted the other way below.
      depths[i] = profile[i].X() / kGramPerSquareCentimeter;
      values[i] = profile[i].Y();
    }
    int first = 1;
    int last = n - 1;
    int weighting = 2;
    double minNMax = 0;
    double nMaxRatio = 100;
    int firstUsed = 0;
    int lastUsed = 0;
    double nMax = 0;
    double xMax = 0;
    double xZero = 0;
    double lambda = 0;
    double sum = 0;
    int rc = 0;
    AiresWrapper::fitghf(&first, &last, depths.data(), values.data(), weights.data(), &weighting, &minNMax,
                         &nMaxRatio, &firstUsed, &lastUsed, &nMax, &xMax, &xZero, &lambda, &sum, &rc);
    // Without a fit, Read may still take two parameters from the end-of-shower record.
    if (rc != 0) {
      LOG_WARNING("Aires fit for the Gaisser-Hillas function failed! \n"
                  "GHParameters object from simulated shower will \n"
                  "NOT be made.\n");
      return;
    }
    const int ndof = lastUsed - firstUsed - 4;
    evt::GaisserHillas4Parameter gh;
    gh.SetXMax(xMax * kGramPerSquareCentimeter, 0);
    gh.SetNMax(nMax, 0, false);
    gh.SetXZero(xZero * kGramPerSquareCentimeter, 0);
    // The library's sum is treated as a value per degree of freedom: with ndof 100 and a sum of
    // 1.2, the chi square stored is 120.
    gh.SetChiSquare(ndof * sum, ndof);
    // Parameters already in the shower are kept, even though the fit has been made.
    if (!shower.HasGHParameters())
      shower.MakeGHParameters(gh);
  }

}
