# `cmake --install` (and the Debian package) lays the program out as the build does in build/bin: the
# executables, their loadable module and the data folders together in one program folder, which the program
# finds from its own resolved executable. bin/ only holds relative links into it, so a start from PATH still
# resolves to the program folder, and the whole tree can be moved to another prefix.
include(GNUInstallDirs)

# Not CMAKE_INSTALL_LIBDIR: under /usr that is the multiarch library folder, and the program folder is the
# program's own, not a library search path.
set(SNV_INSTALL_PROGRAMDIR "lib/snipvault" CACHE STRING "The program folder, relative to the install prefix")

install(TARGETS SNV SnvOff RUNTIME DESTINATION ${SNV_INSTALL_PROGRAMDIR})
install(TARGETS snv_update_network LIBRARY DESTINATION ${SNV_INSTALL_PROGRAMDIR})
if(TARGET snv_click_sound)
    install(TARGETS snv_click_sound LIBRARY DESTINATION ${SNV_INSTALL_PROGRAMDIR})
endif()

# The links are made here and installed as links (install(FILES) keeps a symbolic link as it is).
file(RELATIVE_PATH SNV_LINK_TARGET_DIR /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${SNV_INSTALL_PROGRAMDIR})
foreach(program SNV SnvOff)
    set(link ${CMAKE_BINARY_DIR}/install-links/${program})
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-links)
    file(CREATE_LINK ${SNV_LINK_TARGET_DIR}/${program} ${link} SYMBOLIC)
    install(FILES ${link} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()
