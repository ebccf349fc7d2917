# The presentation bundle: builds the UI with Vite (carrying the built core.wasm),
# compresses every output file into a generated C++ table, and offers it as the
# `tarvolen_bundle` library that the app and the dev server link.
find_program(TARVOLEN_NPM npm REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(BROTLI REQUIRED IMPORTED_TARGET libbrotlienc libbrotlidec)

if(NOT TARVOLEN_WASM)
  message(FATAL_ERROR "TARVOLEN_APP needs TARVOLEN_WASM: the UI bundle carries core.wasm")
endif()

get_filename_component(TARVOLEN_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(TARVOLEN_UI_DIR ${TARVOLEN_ROOT}/ui)
set(TARVOLEN_UI_DIST ${CMAKE_BINARY_DIR}/ui-dist)
set(TARVOLEN_BUNDLE_CC ${CMAKE_BINARY_DIR}/generated/bundle_data.cc)

file(GLOB_RECURSE TARVOLEN_UI_SOURCES CONFIGURE_DEPENDS
  ${TARVOLEN_UI_DIR}/src/*
  ${TARVOLEN_UI_DIR}/public/*)
list(FILTER TARVOLEN_UI_SOURCES EXCLUDE REGEX "\\.test\\.tsx?$")
list(APPEND TARVOLEN_UI_SOURCES
  ${TARVOLEN_UI_DIR}/index.html
  ${TARVOLEN_UI_DIR}/vite.config.ts
  ${TARVOLEN_UI_DIR}/tsconfig.json
  ${TARVOLEN_UI_DIR}/package.json
  ${TARVOLEN_UI_DIR}/package-lock.json)

add_custom_command(
  OUTPUT ${TARVOLEN_UI_DIST}/index.html
  COMMAND ${CMAKE_COMMAND} -E env
          TARVOLEN_CORE_WASM=${TARVOLEN_CORE_WASM}
          TARVOLEN_UI_OUT=${TARVOLEN_UI_DIST}
          ${TARVOLEN_NPM} run --silent build
  WORKING_DIRECTORY ${TARVOLEN_UI_DIR}
  DEPENDS ${TARVOLEN_UI_SOURCES} ${TARVOLEN_CORE_WASM} core_wasm
  COMMENT "Building the UI bundle"
  VERBATIM USES_TERMINAL)

add_executable(tarvolen-embed ${TARVOLEN_ROOT}/tools/embed/embed_main.cc)
target_link_libraries(tarvolen-embed PRIVATE PkgConfig::BROTLI)
set_target_properties(tarvolen-embed PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

add_custom_command(
  OUTPUT ${TARVOLEN_BUNDLE_CC}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND tarvolen-embed ${TARVOLEN_UI_DIST} ${TARVOLEN_BUNDLE_CC}
  DEPENDS ${TARVOLEN_UI_DIST}/index.html tarvolen-embed
  COMMENT "Compressing the UI bundle into the executable table"
  VERBATIM)

add_library(tarvolen_bundle STATIC ${TARVOLEN_ROOT}/tools/embed/bundle.cc ${TARVOLEN_BUNDLE_CC})
target_include_directories(tarvolen_bundle PUBLIC ${TARVOLEN_ROOT})
target_link_libraries(tarvolen_bundle PUBLIC PkgConfig::BROTLI)
target_compile_options(tarvolen_bundle PRIVATE -Wall -Wextra)
