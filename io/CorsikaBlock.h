#ifndef _io_CorsikaBlock_h_
#define _io_CorsikaBlock_h_

// The sub-blocks of a CORSIKA particle file. A file is a sequence of Fortran
// records of 21 sub-blocks each; a sub-block is a fixed number of 32-bit
// floats, 312 in the thinned layout and 273 in the unthinned one. The first
// word of a control sub-block holds four ASCII characters ("RUNH", "EVTH",
// "EVTE", "RUNE"); every other sub-block holds particle (or Cherenkov)
// records. The views below are read in place of the raw words, so their
// sizes are checked against the format at compile time.

namespace io {

  namespace Corsika {

    /// One word of a sub-block, as CORSIKA writes it.
    typedef float RWORD;

    static_assert(sizeof(RWORD) == 4, "CORSIKA words are 32-bit floats");

    /// The four characters that mark a control sub-block.
    class BlockID {
    public:
      static const unsigned int kLength = 4;

      /// Compares at most four characters, stopping early at a zero character
      /// in either, so that a C string shorter than four can be given.
      bool
      Is(const char* const id)
        const
      {
        for (unsigned int i = 0; i < kLength; ++i) {
          if (fID[i] != id[i])
            return false;
          if (!id[i])
            return true;
        }
        return true;
      }

      /// Copies exactly four characters; any other length is refused.
      void SetID(const char* const id);

      char fID[kLength];
    };

    /// Fields that both layouts of a run header share (words 0 to 272).
    struct RunHeaderFields {
      BlockID fID;
      RWORD fRunNumber;
      RWORD fDateStart;
      RWORD fVersion;
      RWORD fObservationLevels;
      RWORD fObservationHeight[10];
      RWORD fSpectralSlope;
      RWORD fEMin;
      RWORD fEMax;
      RWORD fFlagEGS4;
      RWORD fFlagNKG;
      RWORD fCutoffHadrons;
      RWORD fCutoffMuons;
      RWORD fCutoffElectrons;
      RWORD fCutoffPhotons;
      RWORD fConstC[50];
      RWORD fConstUNUSED1[20];
      RWORD fConstCKA[40];
      RWORD fConstCETA[5];
      RWORD fConstCSTRBA[11];
      RWORD fConstUNUSED2[97];
      RWORD fConstXSCATT;
      RWORD fConstYSCATT;
      RWORD fConstHLAY[5];
      RWORD fConstAATM[5];
      RWORD fConstBATM[5];
      RWORD fConstCATM[5];
      RWORD fConstNFLAIN;
      RWORD fConstNFLDIF;
      RWORD fConstNFLPI;
      RWORD fConstNFLCHE;
    };

    /// Fields that both layouts of an event header share (words 0 to 167).
    struct EventHeaderFields {
      struct Seed {
        RWORD fSeed;
        RWORD fInitialCallsMod;
        RWORD fInitialCallsDiv;
      };

      BlockID fID;
      RWORD fEventNumber;
      RWORD fParticleId;
      RWORD fEnergy;
      RWORD fStartingAltitude;
      RWORD fFirstTarget;
      RWORD fZFirst;
      RWORD fPx;
      RWORD fPy;
      RWORD fPz;
      RWORD fTheta;
      RWORD fPhi;
      RWORD fRandomSequences;
      Seed fSeeds[10];
      RWORD fRunNumber;
      RWORD fDateStart;
      RWORD fVersion;
      RWORD fObservationLevels;
      RWORD fObservationHeight[10];
      RWORD fSpectralSlope;
      RWORD fEMin;
      RWORD fEMax;
      RWORD fCutoffHadrons;
      RWORD fCutoffMuons;
      RWORD fCutoffElectrons;
      RWORD fCutoffPhotons;
      RWORD fNFLAIN;
      RWORD fNFLDIF;
      RWORD fNFLPI0;
      RWORD fNFLPIF;
      RWORD fNFLCHE;
      RWORD fNFRAGM;
      RWORD fBx;
      RWORD fBz;
      RWORD fFlagEGS4;
      RWORD fFlagNKG;
      RWORD fFlagLowEnergyModel;
      RWORD fFlagHighEnergyModel;
      RWORD fFlagCerenkov;
      RWORD fFlagNeutrino;
      RWORD fFlagCurved;
      RWORD fFlagComputer;
      RWORD fThetaMin;
      RWORD fThetaMax;
      RWORD fPhiMin;
      RWORD fPhiMax;
      RWORD fCerenkovBunch;
      RWORD fCerenkovNumberX;
      RWORD fCerenkovNumberY;
      RWORD fCerenkovGridX;
      RWORD fCerenkovGridY;
      RWORD fCerenkovDetectorX;
      RWORD fCerenkovDetectorY;
      RWORD fCerenkovOutputFlag;
      RWORD fArrayRotation;
      RWORD fFlagMuonAdditionalInformation;
      RWORD fMultipleScatteringStep;
      RWORD fCerenkovBandwidthMin;
      RWORD fCerenkovBandwidthMax;
      RWORD fUsesOfCerenkovEvent;
      RWORD fCoreX[20];
      RWORD fCoreY[20];
      RWORD fFlagSIBYLL;
      RWORD fFlagSIBYLLCross;
      RWORD fFlagQGSJET;
      RWORD fFlagQGSJETCross;
      RWORD fFlagDPMJET;
      RWORD fFlagDPMJETCross;
      RWORD fFlagVENUSCross;
      RWORD fFlagMuonMultiple;
      RWORD fNKGRadialRange;
      RWORD fEFractionThinningH;
      RWORD fEFractionThinningEM;
      RWORD fWMaxHadronic;
      RWORD fWMaxEM;
      RWORD fRMaxThinning;
      RWORD fInnerAngle;
      RWORD fOuterAngle;
      RWORD fHighLowEnergyTransition;
      RWORD fSkimmingIncidence;
      RWORD fSkimmingAxisAltitude;
      RWORD fStartingHeight;
      RWORD fFlagCharm;
      RWORD fFlagEMAdditionalInformation;
      RWORD fUnused[7];
      RWORD fCurvedObsLevel;
    };

    /// Fields that both layouts of a run trailer share (words 0 to 2).
    struct RunTrailerFields {
      BlockID fID;
      RWORD fRunNumber;
      RWORD fEventsProcessed;
    };

    /// Fields that both layouts of an event trailer share (words 0 to 265).
    struct EventTrailerFields {
      BlockID fID;
      RWORD fEventNumber;
      RWORD fPhotons;
      RWORD fElectrons;
      RWORD fHadrons;
      RWORD fMuons;
      RWORD fParticles;
      RWORD fLateral1X[21];
      RWORD fLateral1Y[21];
      RWORD fLateral1XY[21];
      RWORD fLateral1YX[21];
      RWORD fLateral2X[21];
      RWORD fLateral2Y[21];
      RWORD fLateral2XY[21];
      RWORD fLateral2YX[21];
      RWORD fElectronNumber[10];
      RWORD fAge[10];
      RWORD fDistances[10];
      RWORD fLocalAge1[10];
      RWORD fLevelHeightMass[10];
      RWORD fLevelHeightDistance[10];
      RWORD fDistanceBinsAge[10];
      RWORD fLocalAge2[10];
      RWORD fLongitudinalPar[6];
      RWORD fChi2;
      RWORD fWeightedPhotons;
      RWORD fWeightedElectrons;
      RWORD fWeightedHadrons;
      RWORD fWeightedMuons;
    };

    /// Words of a particle record that both layouts share.
    struct ParticleFields {
      RWORD fDescription;
      RWORD fPx;
      RWORD fPy;
      RWORD fPz;
      RWORD fX;
      RWORD fY;
      RWORD fTorZ;
    };

    /// Words of a Cherenkov bunch that both layouts share.
    struct CherenkovFields {
      RWORD fPhotonsInBunch;
      RWORD fX;
      RWORD fY;
      RWORD fU;
      RWORD fV;
      RWORD fT;
      RWORD fProductionHeight;
    };

    /// Views of a thinned sub-block: 312 words, the extra 39 being pad words
    /// and the weight of each particle.
    struct ThinnedLayout {
      static const unsigned int kPaddingForThinning = 39;

      struct RunHeader : RunHeaderFields { RWORD fPad[39]; };
      struct EventHeader : EventHeaderFields { RWORD fPad[144]; };
      struct RunTrailer : RunTrailerFields { RWORD fPad[309]; };
      struct EventTrailer : EventTrailerFields { RWORD fPad[46]; };
      struct ParticleData : ParticleFields { RWORD fWeight; };
      struct CherenkovData : CherenkovFields { RWORD fWeight; };

      static double GetWeight(const ParticleData& p) { return p.fWeight; }
    };

    /// Views of an unthinned sub-block: 273 words, no weights.
    struct UnthinnedLayout {
      static const unsigned int kPaddingForThinning = 0;

      struct RunHeader : RunHeaderFields { };
      struct EventHeader : EventHeaderFields { RWORD fPad[105]; };
      struct RunTrailer : RunTrailerFields { RWORD fPad[270]; };
      struct EventTrailer : EventTrailerFields {
        RWORD fNumberEMFromPreshower;
        RWORD fPad[6];
      };
      struct ParticleData : ParticleFields { };
      struct CherenkovData : CherenkovFields { };

      static double GetWeight(const ParticleData&) { return 1; }
    };

    /// One sub-block of the given layout, seen through the view of its kind.
    template<class Layout>
    class BasicBlock {
    public:
      typedef Corsika::BlockID BlockID;
      typedef Layout LayoutType;

      static const unsigned int kMaxObservationLevels = 10;
      static const unsigned int kParticlesInBlock = 39;
      static const unsigned int kPaddingForThinning = Layout::kPaddingForThinning;
      static const unsigned int kWords = 273 + kPaddingForThinning;

      typedef typename Layout::RunHeader RunHeader;
      typedef typename Layout::EventHeader EventHeader;
      typedef typename Layout::RunTrailer RunTrailer;
      typedef typename Layout::EventTrailer EventTrailer;
      typedef typename Layout::ParticleData ParticleData;
      typedef typename Layout::CherenkovData CherenkovData;

      struct ParticleBlock { ParticleData fParticle[kParticlesInBlock]; };
      struct CherenkovBlock { CherenkovData fParticle[kParticlesInBlock]; };

      union SubBlock {
        RunHeader fRunHeader;
        RunTrailer fRunTrailer;
        EventHeader fEventHeader;
        EventTrailer fEventTrailer;
        ParticleBlock fParticleBlock;
        CherenkovBlock fCherenkovBlock;
      };

      bool IsRunHeader() const { return GetID().Is("RUNH"); }
      bool IsRunTrailer() const { return GetID().Is("RUNE"); }
      bool IsEventHeader() const { return GetID().Is("EVTH"); }
      bool IsEventTrailer() const { return GetID().Is("EVTE"); }
      bool
      IsControl()
        const
      {
        return IsRunHeader() || IsRunTrailer() || IsEventHeader() || IsEventTrailer();
      }

      const RunHeader& AsRunHeader() const { return fSubBlock.fRunHeader; }
      const RunTrailer& AsRunTrailer() const { return fSubBlock.fRunTrailer; }
      const EventHeader& AsEventHeader() const { return fSubBlock.fEventHeader; }
      const EventTrailer& AsEventTrailer() const { return fSubBlock.fEventTrailer; }
      const ParticleBlock& AsParticleBlock() const { return fSubBlock.fParticleBlock; }
      const CherenkovBlock& AsCherenkovBlock() const { return fSubBlock.fCherenkovBlock; }

      /// The first four bytes, whatever the kind of the sub-block.
      const BlockID& GetID() const { return fSubBlock.fRunHeader.fID; }

      SubBlock fSubBlock;
    };

    typedef BasicBlock<ThinnedLayout> Block;
    typedef BasicBlock<UnthinnedLayout> BlockUnthinned;

    static_assert(sizeof(RunHeaderFields) == 273 * 4, "run header words");
    static_assert(sizeof(EventHeaderFields) == 168 * 4, "event header words");
    static_assert(sizeof(EventTrailerFields) == 266 * 4, "event trailer words");
    static_assert(sizeof(Block::RunHeader) == 1248 && sizeof(Block::EventHeader) == 1248 &&
                  sizeof(Block::RunTrailer) == 1248 && sizeof(Block::EventTrailer) == 1248 &&
                  sizeof(Block::ParticleBlock) == 1248 && sizeof(Block::CherenkovBlock) == 1248 &&
                  sizeof(Block) == 1248, "thinned sub-blocks are 1248 bytes");
    static_assert(sizeof(BlockUnthinned::RunHeader) == 1092 &&
                  sizeof(BlockUnthinned::EventHeader) == 1092 &&
                  sizeof(BlockUnthinned::RunTrailer) == 1092 &&
                  sizeof(BlockUnthinned::EventTrailer) == 1092 &&
                  sizeof(BlockUnthinned::ParticleBlock) == 1092 &&
                  sizeof(BlockUnthinned::CherenkovBlock) == 1092 &&
                  sizeof(BlockUnthinned) == 1092, "unthinned sub-blocks are 1092 bytes");

  }

}

#endif
