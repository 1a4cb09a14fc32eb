# hushtray_add_layer(<target> DIRS <dirs...> [SHARED])
#
# Builds one layer of the program as a library from the sources found in the
# given folders (relative to the calling CMakeLists.txt). Sources are globbed
# with CONFIGURE_DEPENDS so a new file is picked up by the next build.
function(hushtray_add_layer target)
    cmake_parse_arguments(L "SHARED" "" "DIRS" ${ARGN})
    set(sources "")
    foreach(dir IN LISTS L_DIRS)
        file(GLOB found CONFIGURE_DEPENDS
            "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp"
            "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
        list(APPEND sources ${found})
    endforeach()
    if(NOT sources)
        # A layer whose sources have not been written yet still links.
        set(stub "${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp")
        file(WRITE "${stub}" "// no sources yet\n")
        list(APPEND sources "${stub}")
    endif()
    if(L_SHARED)
        add_library(${target} SHARED ${sources})
    else()
        add_library(${target} STATIC ${sources})
    endif()
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC hushtray_version PRIVATE hushtray_warnings)
endfunction()
