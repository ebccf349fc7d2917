# Builds core.wasm in its own build tree with the wasm32-wasi toolchain.
include(ExternalProject)
set(TARVOLEN_CORE_WASM ${CMAKE_BINARY_DIR}/wasm/bin/core.wasm CACHE INTERNAL "")
ExternalProject_Add(core_wasm
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/wasm
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/wasm32-wasi.cmake
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${CMAKE_BINARY_DIR}/wasm/bin
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target core_wasm_module
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${TARVOLEN_CORE_WASM}
  USES_TERMINAL_BUILD ON)
