/*
 * Passes the request on to CoordinateTransformer::Create, which throws CoordinateSystemException
 * for an empty reference.
 */
#include <utl/DerivedCSPolicy.h>

#include <utl/CoordinateTransformer.h>

namespace utl {

  CoordinateSystemPtr
  DerivedCSPolicy::Create(const CoordinateSystemPtr& reference, const Transformation& toReference)
  {
    return CoordinateTransformer::Create(reference, toReference);
  }

}
