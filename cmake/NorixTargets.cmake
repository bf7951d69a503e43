# Dependencies and the helper that makes one library per layer from the
# sources found in its folders.
find_package(ZLIB REQUIRED)
find_package(LibLZMA REQUIRED)
find_package(XercesC REQUIRED)
find_package(Boost REQUIRED COMPONENTS filesystem)
find_package(GTest REQUIRED)
find_library(LZ4_LIBRARY lz4 REQUIRED)
find_library(ZSTD_LIBRARY zstd REQUIRED)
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
