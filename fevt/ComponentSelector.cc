/*
 * Answers for eyes, telescopes and pixels alike by handing the component's status to Accepts, so
 * one predicate type serves every filtered iteration.
 */
#include <fevt/ComponentSelector.h>

#include <fevt/Eye.h>
#include <fevt/Pixel.h>
#include <fevt/Telescope.h>

namespace fevt {

  bool ComponentSelector::operator()(const Eye& eye) const { return Accepts(eye.GetStatus()); }
  bool ComponentSelector::operator()(const Telescope& telescope) const { return Accepts(telescope.GetStatus()); }
  bool ComponentSelector::operator()(const Pixel& pixel) const { return Accepts(pixel.GetStatus()); }

}
