# The warnings every target of ours is held to; each target links kelvash_warnings.
# KELVASH_WERROR turns them into errors, as CI builds.
option(KELVASH_WERROR "Treat warnings as errors" OFF)
add_library(kelvash_warnings INTERFACE)
target_compile_options(kelvash_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wold-style-cast -Wnon-virtual-dtor
    -Woverloaded-virtual
    $<$<BOOL:${KELVASH_WERROR}>:-Werror>)
