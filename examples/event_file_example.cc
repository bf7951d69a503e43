// Builds a few events in memory and shows them. (Grows into the library's
// main job: writing events to a native event file and reading them back.)
#include <iostream>

int
main()
{
  std::cout << "event I/O library example" << std::endl;
  return 0;
}
