#include <EventIO/Aires/AiresParticleListLink.h>

#include <io/AiresShowerFileParticleIterator.h>

#include <utl/IOFailureException.h>

#include <deque>

namespace io {

  namespace {

    // Never destroyed, and reachable for the life of the process: a list
    // held by a static object may still be walked at exit.
    std::deque<AiresParticleListLink>&
    Links()
    {
      static std::deque<AiresParticleListLink>* const links = new std::deque<AiresParticleListLink>;
      return *links;
    }

  }


  AiresParticleListLink*
  AiresParticleListLink::Make(AiresShowerFileParticleIterator& iterator)
  {
    // a deque keeps its elements in place as it grows
    return &Links().emplace_back(iterator);
  }


  void
  AiresParticleListLink::Cut()
  {
    fIterator = nullptr;
    // the coordinate system need not be kept alive by a dead link
    SetExternalShowerCoordinateSystem(utl::CoordinateSystemPtr());
  }


  // (inline: asked at every particle)
  inline
  AiresShowerFileParticleIterator&
  AiresParticleListLink::Target()
    const
  {
    if (!fIterator)
      throw utl::IOFailureException("The ground particles of an AIRES shower cannot be walked after its file "
                                    "has read another shower or was closed.");
    return *fIterator;
  }


  utl::Particle*
  AiresParticleListLink::GetOneParticle()
  {
    return Target().GetOneParticle();
  }


  void
  AiresParticleListLink::Rewind()
  {
    AiresShowerFileParticleIterator& iterator = Target();
    iterator.SetExternalShowerCoordinateSystem(GetExternalShowerCoordinateSystem());
    iterator.Rewind();
  }


  utl::CoordinateSystemPtr
  AiresParticleListLink::ComputeExternalShowerCoordinateSystem(const utl::CoordinateSystemPtr& cs)
  {
    return Target().ComputeExternalShowerCoordinateSystem(cs);
  }

}
