# Dependencies and the helper that makes one library per layer from the
# sources found in its folders.
# zlib itself only for tests and benchmarks: the reference the layer's
# zlib blocks are checked and timed against.
find_package(ZLIB REQUIRED)
find_package(LibLZMA REQUIRED)
find_package(XercesC REQUIRED)
find_package(Boost REQUIRED COMPONENTS filesystem)
find_package(GTest REQUIRED)
find_library(LZ4_LIBRARY lz4 REQUIRED)
find_library(ZSTD_LIBRARY zstd REQUIRED)
# libdeflate compresses and decompresses ROOT's zlib blocks whole. Its own
# CMake package came with 1.15; older ones (Debian 12 has 1.14) have only
# the header and the library.
find_package(libdeflate CONFIG QUIET)
if(TARGET libdeflate::libdeflate_shared)
  set(LIBDEFLATE_TARGET libdeflate::libdeflate_shared)
else()
  find_path(LIBDEFLATE_INCLUDE_DIR libdeflate.h REQUIRED)
  find_library(LIBDEFLATE_LIBRARY deflate REQUIRED)
  add_library(norix_libdeflate INTERFACE)
  target_include_directories(norix_libdeflate INTERFACE "${LIBDEFLATE_INCLUDE_DIR}")
  target_link_libraries(norix_libdeflate INTERFACE "${LIBDEFLATE_LIBRARY}")
  set(LIBDEFLATE_TARGET norix_libdeflate)
endif()
find_library(CLHEP_LIBRARY CLHEP REQUIRED)
find_library(CMINPACK_LIBRARY cminpack REQUIRED)
find_path(CMINPACK_INCLUDE_DIR cminpack.h PATH_SUFFIXES cminpack-1 REQUIRED)

# norix_layer(NAME DIRS d1 d2 ... LIBS l1 ... INCLUDES i1 ...)
# Builds a shared library from every .cc below the given folders. Shared, so
# that the static registrations of persisted classes run when it is loaded.
function(norix_layer name)
  cmake_parse_arguments(L "" "" "DIRS;LIBS;INCLUDES" ${ARGN})
  set(sources)
  foreach(d ${L_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         "${CMAKE_SOURCE_DIR}/${d}/*.cc" "${CMAKE_SOURCE_DIR}/${d}/*.c")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(stub "${CMAKE_BINARY_DIR}/${name}_empty.cc")
    file(WRITE "${stub}" "// ${name} has no sources yet\n")
    set(sources "${stub}")
  endif()
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${L_INCLUDES})
  target_link_libraries(${name} PUBLIC ${L_LIBS})
endfunction()
