#include <utl/CoordinateTransformer.h>

#include <utl/CoordinateSystemException.h>

namespace utl {

  namespace {

    // The common ancestor of two systems; the tree has a single root, so
    // there always is one.
    const CoordinateTransformer*
    CommonAncestor(const CoordinateTransformer* a, const CoordinateTransformer* b)
    {
      while (a->GetDepth() > b->GetDepth())
        a = a->GetReference().get();
      while (b->GetDepth() > a->GetDepth())
        b = b->GetReference().get();
      while (a != b) {
        a = a->GetReference().get();
        b = b->GetReference().get();
      }
      return a;
    }

  }

  CoordinateTransformer::CoordinateTransformer() :
    fToReference(Transformation::Identity),
    fFromReference(Transformation::Identity),
    fDepth(0)
  { }


  CoordinateTransformer::CoordinateTransformer(const CoordinateSystemPtr& reference,
                                               const Transformation& toReference) :
    fReference(reference),
    fToReference(toReference),
    fFromReference(toReference.inverse()),
    fDepth(reference->GetDepth() + 1)
  { }


  const CoordinateSystemPtr&
  CoordinateTransformer::GetRootCoordinateSystem()
  {
    // Never destroyed: objects destroyed at exit may still make points.
    static const CoordinateSystemPtr* const root = new CoordinateSystemPtr(new CoordinateTransformer);
    return *root;
  }


  CoordinateSystemPtr
  CoordinateTransformer::Create(const CoordinateSystemPtr& reference,
                                const Transformation& toReference)
  {
    CoordinateSystemValid(reference);
    return CoordinateSystemPtr(new CoordinateTransformer(reference, toReference));
  }


  Transformation
  CoordinateTransformer::GetTransformation(const CoordinateTransformer& from,
                                           const CoordinateTransformer& to)
  {
    const CoordinateTransformer* const ancestor = CommonAncestor(&from, &to);
    Transformation up = Transformation::Identity;
    for (const CoordinateTransformer* s = &from; s != ancestor; s = s->GetReference().get())
      up = s->fToReference * up;
    Transformation down = Transformation::Identity;
    for (const CoordinateTransformer* s = &to; s != ancestor; s = s->GetReference().get())
      down = down * s->fFromReference;
    return down * up;
  }


  namespace {

    template<class T>
    T
    TransformAny(const T& v, const CoordinateTransformer& from, const CoordinateTransformer& to)
    {
      if (&from == &to)
        return v;
      const CoordinateTransformer* const ancestor = CommonAncestor(&from, &to);
      T result = v;
      for (const CoordinateTransformer* s = &from; s != ancestor; s = s->GetReference().get())
        result = s->GetTransformationToReference() * result;
      if (&to == ancestor)
        return result;
      // The maps down from the ancestor must be applied from the top, so the
      // map down is composed first; chains are short. Going through the
      // nearest common ancestor rather than the root keeps the precision of
      // systems that lie far from the Earth's centre.
      return CoordinateTransformer::GetTransformation(*ancestor, to) * result;
    }

  }


  HepGeom::Point3D<double>
  CoordinateTransformer::Transform(const HepGeom::Point3D<double>& p,
                                   const CoordinateTransformer& from,
                                   const CoordinateTransformer& to)
  { return TransformAny(p, from, to); }


  HepGeom::Vector3D<double>
  CoordinateTransformer::Transform(const HepGeom::Vector3D<double>& v,
                                   const CoordinateTransformer& from,
                                   const CoordinateTransformer& to)
  { return TransformAny(v, from, to); }


  HepGeom::Normal3D<double>
  CoordinateTransformer::Transform(const HepGeom::Normal3D<double>& n,
                                   const CoordinateTransformer& from,
                                   const CoordinateTransformer& to)
  { return TransformAny(n, from, to); }

}
