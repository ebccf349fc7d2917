# nlohmann/json.hpp is by far the heaviest header of the project. It is
# precompiled once per set of code-generation flags and reused:
#   - the core (no exceptions) precompiles it for itself, in both builds;
#   - the host, the tests and the tools (exceptions on) reuse the header that
#     tarvolen_json_pch precompiles with their flags.
# Only targets that link tarvolen_core may use it (they share its public flags).
file(WRITE ${CMAKE_BINARY_DIR}/json_pch/json_pch.cc "// Carries the precompiled JSON header.\n")
add_library(tarvolen_json_pch OBJECT ${CMAKE_BINARY_DIR}/json_pch/json_pch.cc)
target_link_libraries(tarvolen_json_pch PRIVATE tarvolen_core)
target_precompile_headers(tarvolen_json_pch PRIVATE <nlohmann/json.hpp>)

function(tarvolen_use_json_pch target)
  target_precompile_headers(${target} REUSE_FROM tarvolen_json_pch)
endfunction()
