# The two helpers every folder uses: one adds a subsystem library, one adds a test.

set(SNV_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)

function(snv_set_warnings target)
    target_compile_options(${target} PRIVATE ${SNV_WARNING_FLAGS})
    if(SNV_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# snv_add_library(name SOURCES a.cpp b.cpp LINKS Qt6::Core other)
# Logic libraries link Qt Core (and Network where needed) only: the link line is the architecture check.
function(snv_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    snv_set_warnings(${name})
endfunction()

# snv_add_program(name SOURCES main.cpp LINKS libs): an executable placed in build/bin beside the data.
function(snv_add_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SNV_BIN_DIR})
    snv_set_warnings(${name})
endfunction()

# snv_sources_mention(result regex source...): whether a source, or a header of its own folder that it includes,
# matches `regex`.
function(snv_sources_mention result regex)
    set(found FALSE)
    foreach(source ${ARGN})
        get_filename_component(path ${source} ABSOLUTE)
        get_filename_component(folder ${path} DIRECTORY)
        file(READ ${path} text)
        string(REGEX MATCHALL "#include \"[^\"]+\"" includes "${text}")
        foreach(include ${includes})
            string(REGEX REPLACE "#include \"([^\"]+)\"" "\\1" header "${include}")
            if(EXISTS ${folder}/${header})
                file(READ ${folder}/${header} included)
                string(APPEND text "${included}")
            endif()
        endforeach()
        if(text MATCHES "${regex}")
            set(found TRUE)
        endif()
    endforeach()
    set(${result} ${found} PARENT_SCOPE)
endfunction()

# snv_add_test(name SOURCES FooTest.cpp LINKS lib [DEPENDS target...])
# Every test runs offscreen with its own temporary HOME and XDG folders (cmake/run-test.sh).
function(snv_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;DEPENDS" ${ARGN})
    set(target test_${name})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LINKS} snv_test_support Qt6::Test)
    # Only tests that name the folders get them: a definition holding this clone's path makes ccache compile the
    # test again in every other clone.
    snv_sources_mention(mentioned "SNV_(BIN|SOURCE)_DIR" ${ARG_SOURCES})
    if(mentioned)
        target_compile_definitions(${target} PRIVATE SNV_BIN_DIR="${SNV_BIN_DIR}"
                                                     SNV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    endif()
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    snv_set_warnings(${target})
    if(ARG_DEPENDS)
        add_dependencies(${target} ${ARG_DEPENDS})
    endif()
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/cmake/run-test.sh $<TARGET_FILE:${target}>)
    set_tests_properties(${name} PROPERTIES TIMEOUT 120)
endfunction()
