# Run by CPack after it has built the Debian package (CPACK_POST_BUILD_SCRIPTS). CPack adds postinst and postrm
# scripts that call ldconfig whenever a shared object lies below /usr/lib; ours is the click-sound module that
# the program loads by its path from the program folder, never through the library search path, so the
# package is rebuilt without those scripts.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    set(tree ${package}.tree)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE ${tree}/DEBIAN/postinst ${tree}/DEBIAN/postrm)
    execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build ${tree} ${package}
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()
