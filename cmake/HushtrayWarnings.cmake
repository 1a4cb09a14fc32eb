# Compiler warnings shared by every target of the project.
add_library(hushtray_warnings INTERFACE)
target_compile_options(hushtray_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-qual -Wformat=2 -Wimplicit-fallthrough -Wmissing-declarations)
if(HUSHTRAY_WERROR)
    target_compile_options(hushtray_warnings INTERFACE -Werror)
endif()
